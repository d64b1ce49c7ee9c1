/*
 * Writes the input to the scratch device and has it read as a language file, as registry text, as
 * XML settings and as contacts. It counts as understood if one of them finds what it looks for, so
 * the names asked for here must also occur in the seeds. Registry text must besides survive being
 * written and read again.
 */
#include "base/contacts.h"
#include "base/settings/xml.h"
#include "base/text/string_translator.h"
#include "platform/registry/registry_text.h"
#include "platform/text/unicode.h"
#include "targets/target.h"

#include <algorithm>

// Every file is read as each of the four kinds.

namespace fuzz {
namespace {

// `load_contacts` is given no path, so the file has to bear the name it looks for.
constexpr std::string_view file_name = "contacts.vcf";
constexpr std::u16string_view device_path = u"\\contacts.vcf";

bool read_as_language()
{
    // The empty fallback tells a missing entry from a found one.
    return !liba::StringTranslator(device_path).translate(u"Menu_Play", u"").empty();
}

bool read_as_registry(std::string_view file)
{
    // Setting one value writes all the others anew.
    const platform::RegistryKeys keys = platform::parse_registry(file);
    require(platform::parse_registry(platform::format_registry(keys)) == keys,
            "the registry reads back as it was written");
    return !keys.empty();
}

bool read_as_settings()
{
    const liba::XmlNode settings = liba::xml_child(liba::xml_load(device_path), u"Settings");
    int whole = 0;
    double fraction = 0;
    bool flag = false;
    // One text goes through both number parsers; what they make of it isn't checked.
    liba::xml_get_attribute(settings, u"A", whole);
    liba::xml_get_attribute(settings, u"A", fraction);
    liba::xml_get_attribute(settings, u"B", flag);
    return liba::xml_attribute_text(settings, u"A").has_value();
}

bool read_as_contacts()
{
    // The cards hold 555 010-0123 and +1-555-010-0123, so the lookup has to see past punctuation
    // and a missing country code.
    return !liba::load_contacts().caller_name(u"+15550100123").empty();
}

bool read(test::ScratchDevice& device, std::string_view file)
{
    test::write_file(device.path(file_name), file);
    // An array rather than `||`, so that all four run even after one has succeeded.
    const std::array understood{read_as_language(), read_as_registry(file), read_as_settings(),
                                read_as_contacts()};
    return std::ranges::count(understood, true) > 0;
}

std::string in_utf16(std::string_view text)
{
    // The byte order is the machine's: on a little-endian one, "A" becomes FF FE 41 00.
    const std::u16string wide = u"\uFEFF" + platform::from_utf8(text);
    return {reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(char16_t)};
}

Files make_seeds(const test::ScratchDevice& /*device*/)
{
    const std::string language = "// Deutsch\r\nMenu_Play\tAbspielen\r\nPrefix=  Übung \n";
    const std::string settings = "<?xml version='1.0'?><Settings A=' -12.5e+3' B='True'/>";
    return {
        language,
        in_utf16(language),
        settings,
        in_utf16(settings),
        "; A note\n[HKEY_CURRENT_USER\\Software]\nLog = 1\n@ = \"a \"quoted\" text\"\n",
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FC=\r\n"
        "ller;Ada\r\nTEL;CELL:555 010-0123\r\nEND:VCARD\r\n",
        "BEGIN:VCARD\nVERSION:4.0\nFN:Ada\n Byron\nORG:Looms\\, Ltd;Cards\n"
        "item1.TEL;TYPE=\"a:b\";VALUE=uri:tel:+1-555-010-0123\nEND:VCARD\n",
    };
}

} // namespace

const Target text_target{"text", read, make_seeds};

} // namespace fuzz
