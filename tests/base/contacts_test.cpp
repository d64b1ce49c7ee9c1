#include "base/contacts.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>

namespace liba {
namespace {

constexpr std::string_view exported =
    // An old phone: quoted-printable with a soft break, and bare parameters.
    "BEGIN:VCARD\r\nVERSION:2.1\r\n"
    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BC=\r\nller;J=C3=BCrgen;;;\r\n"
    "TEL;CELL:030 555-0101\r\nPHOTO;ENCODING=BASE64:AAAA\r\n BBB=\r\n\r\nEND:VCARD\r\n"
    // A mail program: folded inside a character, with groups, escapes and many numbers.
    "BEGIN:VCARD\nVERSION:3.0\nN:Lovelace;Zo\xC3\n \xAB;;;\nORG:Engines\\, Ltd;Sales\n"
    "TEL:1\nTEL:2\nTEL:3\nitem1.TEL;type=HOME:(020) 555 0102\nEND:VCARD\n"
    "begin:vcard\nVERSION:4.0\nFN:Plumber\n"
    "TEL;VALUE=uri;LABEL=\"a:b\":tel:+1-418-555-0103;ext=12\nend:vcard\n"
    "BEGIN:VCARD\nFN:Acme\nN:;;;;\nORG:Acme\nTEL:112\nTEL:\nEND:VCARD\n"
    "BEGIN:VCARD\nFN:Second\nTEL:5550101\nEND:VCARD\n"
    "BEGIN:VCARD\nN:Caf\xE9;\nTEL:5550104\nEND:VCARD\n";

TEST(Contacts, FindsCallersByTheirLastSevenDigits)
{
    const test::ScratchDevice device;
    test::write_file(device.path("contacts.vcf"), exported);
    const auto contacts = load_contacts();

    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"+49 (30) 555-0101", u"Jürgen Müller"},
        {u"+44205550102", u"Zoë Lovelace, Engines, Ltd"},
        {u"5550103", u"Plumber"},
        {u"112", u"Acme"},
        {u"5550104", u"Café"},
        {u"0112", u""},
        {u"550101", u""},
        {u"Private", u""},
    };
    for (const auto& [number, name] : cases)
        EXPECT_EQ(caller_name(number, contacts), name);
}

TEST(Contacts, ADamagedFileGivesFewer)
{
    const test::ScratchDevice device;
    EXPECT_TRUE(load_contacts().empty());

    size_t previous = 0;
    for (size_t length = 0; length <= exported.size(); ++length) {
        test::write_file(device.path("contacts.vcf"), exported.substr(0, length));
        const size_t count = load_contacts().size();
        ASSERT_GE(count, previous);
        previous = count;
    }
    EXPECT_EQ(previous, 6);
}

} // namespace
} // namespace liba
