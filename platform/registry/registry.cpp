#include "platform/registry/registry.h"

#include "platform/device/device.h"
#include "platform/files/file.h"
#include "platform/files/storage.h"
#include "platform/registry/registry_text.h"
#include "platform/text/unicode.h"

#include <sys/stat.h>

#include <chrono>
#include <mutex>

namespace platform {
namespace {

using Clock = std::chrono::system_clock;

constexpr std::u16string_view file_name = u"registry.txt";

/// A registry holds a few keys, and one that a person keeps by hand some kilobytes; this is a
/// hundred times that. A larger file is a stray one: its keys could take twenty times its size in
/// memory, and reading them again after each change would hold the program up.
constexpr std::int64_t largest_registry_file = 256 << 10;

ReportOnce report_not_kept;
ReportOnce report_too_large;

/// How the file spells its text: a person may save it from any editor. UTF-16 is told by its
/// byte-order mark, or else by the zero byte beside the first character; anything else is UTF-8.
enum class Encoding { Utf8, Utf16LE, Utf16BE };

Encoding encoding_of(std::string_view bytes)
{
    if (bytes.size() < 2)
        return Encoding::Utf8;
    if (bytes.starts_with("\xFF\xFE") || (bytes[0] != '\0' && bytes[1] == '\0'))
        return Encoding::Utf16LE;
    if (bytes.starts_with("\xFE\xFF") || (bytes[0] == '\0' && bytes[1] != '\0'))
        return Encoding::Utf16BE;
    return Encoding::Utf8;
}

/// The registry's text as UTF-8, its byte-order mark too.
std::string decode(std::string_view bytes, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return std::string(bytes);
    const int low = encoding == Encoding::Utf16LE ? 0 : 1;
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i + low]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1 - low]) << 8);
    }
    return to_utf8(units);
}

std::string encode(std::string_view text, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return std::string(text);
    const int low = encoding == Encoding::Utf16LE ? 0 : 1;
    const std::u16string units = from_utf8(text);
    std::string bytes(units.size() * 2, '\0');
    for (size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i + low] = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i + 1 - low] = static_cast<char>(units[i] >> 8);
    }
    return bytes;
}

/// Tells one state of the registry's file from another without reading it.
struct Stamp {
    std::string path;
    ino_t inode = 0; ///< 0 when there is no file.
    off_t size = 0;
    Clock::time_point changed;

    bool operator==(const Stamp&) const = default;
};

Stamp current_stamp()
{
    std::string path = device().folder.native() + '/' + to_utf8(file_name);
    struct stat status {};
    stat(path.c_str(), &status);
    return {std::move(path), status.st_ino, status.st_size,
            Clock::from_time_t(status.st_ctim.tv_sec) +
                std::chrono::nanoseconds(status.st_ctim.tv_nsec)};
}

RegistryKeys factory_keys()
{
    RegistryKeys keys;
    if (device().edition != Edition::PocketPC)
        return keys;
    for (int number = 1; number <= hardware_button_count; ++number) {
        keys[hardware_button_key(number)] = {
            {u"", u""}, {u"Name", from_utf8("Button " + std::to_string(number))}};
    }
    return keys;
}

/// The keys as the file has them now, locked for as long as this object lives.
class OpenRegistry {
public:
    OpenRegistry()
    {
        Stamp stamp = current_stamp();
        if (stamp == cache_.stamp && cache_.is_settled)
            return;
        cache_.is_settled = abs(Clock::now() - stamp.changed) > file_time_step;
        const bool is_same_device = stamp.path == cache_.stamp.path;
        cache_.stamp = std::move(stamp);

        KeptFile file = read_kept_file(file_name, largest_registry_file);
        cache_.may_write = file.may_rewrite();
        if (file.state == KeptFile::State::Read) {
            cache_.encoding = encoding_of(file.content);
            cache_.registry = RegistryText(decode(file.content, cache_.encoding));
            cache_.may_write = is_kept_as_it_is(file.content);
        } else if (file.state == KeptFile::State::Missing) {
            cache_.encoding = Encoding::Utf8;
            cache_.registry = RegistryText(format_registry(factory_keys()));
            if (!cache_.registry.keys().empty())
                replace_file(file_name, cache_.registry.text());
        } else if (!is_same_device) {
            cache_.registry = RegistryText();
        }
        // Else a file that can't be read whole leaves the program with the keys that it had.
    }

    [[nodiscard]] const RegistryKeys& keys() const { return cache_.registry.keys(); }

    /// Makes the change, in the file first. False, with nothing changed, when the file can't be
    /// written or the text can't express the change.
    template <typename Change>
    bool change(Change make_change)
    {
        if (!cache_.may_write)
            return false;
        std::string old = cache_.registry.text();
        if (!make_change(cache_.registry))
            return false;
        if (cache_.registry.text() == old)
            return true;
        const std::string bytes = encode(cache_.registry.text(), cache_.encoding);
        if (std::ssize(bytes) > largest_registry_file) {
            // The file would no longer be read, and every key in it would be lost to the program.
            report_too_large(file_name, to_utf8(file_name) + " would grow past " +
                                            std::to_string(largest_registry_file) +
                                            " bytes, so no more is saved in it");
        } else if (replace_file(file_name, bytes)) {
            report_too_large.mended(file_name);
            return true;
        }
        cache_.registry = RegistryText(std::move(old));
        return false;
    }

private:
    /// Whether the file's text comes back as it was when it is written again: half of a UTF-16
    /// character, or a surrogate without its pair, would not.
    [[nodiscard]] bool is_kept_as_it_is(std::string_view bytes) const
    {
        if (encode(cache_.registry.text(), cache_.encoding) == bytes) {
            report_not_kept.mended(file_name);
            return true;
        }
        report_not_kept(file_name, to_utf8(file_name) +
                                       " holds text that could not be written back as it is, so "
                                       "it is left as it is and nothing is saved in it");
        return false;
    }

    struct Cache {
        std::mutex mutex;
        Encoding encoding = Encoding::Utf8;
        RegistryText registry;
        Stamp stamp;
        bool is_settled = false; ///< A later change is sure to alter the stamp.
        bool may_write = true;   ///< False while the file can't be read whole.
    };

    /// Never destroyed: the log asks for its switch until the very end of the process.
    static Cache& shared_cache()
    {
        static auto* const cache = new Cache;
        return *cache;
    }

    Cache& cache_ = shared_cache();
    std::scoped_lock<std::mutex> lock_{cache_.mutex};
};

} // namespace

std::u16string hardware_button_key(int number)
{
    return std::u16string(hardware_buttons_key) + from_utf8("\\40C" + std::to_string(number));
}

bool RegCreateKey(std::u16string_view key)
{
    OpenRegistry registry;
    return registry.keys().contains(key) ||
           registry.change([key](RegistryText& text) { return text.add_key(key); });
}

std::optional<RegistryValue> RegQueryValue(std::u16string_view key, std::u16string_view name)
{
    const OpenRegistry registry;
    const auto values = registry.keys().find(key);
    if (values == registry.keys().end())
        return std::nullopt;
    const auto value = values->second.find(name);
    if (value == values->second.end())
        return std::nullopt;
    return value->second;
}

bool RegSetValue(std::u16string_view key, std::u16string_view name, const RegistryValue& value)
{
    OpenRegistry registry;
    return registry.change([&](RegistryText& text) { return text.set_value(key, name, value); });
}

std::vector<std::u16string> RegEnumKeys(std::u16string_view key)
{
    const std::u16string prefix = std::u16string(key) + u'\\';
    const OpenRegistry registry;
    RegistryKeys children;
    for (const auto& [path, values] : registry.keys()) {
        if (equal_ignoring_case(path.substr(0, prefix.size()), prefix)) {
            const std::u16string below = path.substr(prefix.size());
            children.try_emplace(below.substr(0, below.find(u'\\')));
        }
    }

    std::vector<std::u16string> names;
    names.reserve(children.size());
    for (const auto& [name, values] : children)
        names.push_back(name);
    return names;
}

} // namespace platform
