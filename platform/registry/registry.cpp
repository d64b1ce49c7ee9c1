#include "platform/registry/registry.h"

#include "platform/device/device.h"
#include "platform/files/file.h"
#include "platform/registry/registry_text.h"
#include "platform/text/unicode.h"

#include <sys/stat.h>

#include <chrono>
#include <mutex>

namespace platform {
namespace {

using Clock = std::chrono::system_clock;

constexpr std::u16string_view file_name = u"registry.txt";

/// Two changes of a file that lie closer together than this may get the same time.
constexpr std::chrono::milliseconds file_time_step{20};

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
        if (stamp.inode != 0) {
            cache_.keys = parse_registry(read_whole_file(file_name).value_or(""));
        } else {
            cache_.keys = factory_keys();
            if (!cache_.keys.empty())
                replace_file(file_name, format_registry(cache_.keys));
        }
        cache_.stamp = std::move(stamp);
    }

    [[nodiscard]] const RegistryKeys& keys() const { return cache_.keys; }

    /// Makes `changed` the registry, in the file first. False, with nothing changed, when the file
    /// can't be written or can't express it.
    bool replace(RegistryKeys changed)
    {
        const std::string text = format_registry(changed);
        if (parse_registry(text) != changed || !replace_file(file_name, text))
            return false;
        cache_.keys = std::move(changed);
        return true;
    }

private:
    struct Cache {
        std::mutex mutex;
        RegistryKeys keys;
        Stamp stamp;
        bool is_settled = false; ///< A later change is sure to alter the stamp.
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
    if (registry.keys().contains(key))
        return true;
    RegistryKeys changed = registry.keys();
    changed.try_emplace(std::u16string(key));
    return registry.replace(std::move(changed));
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
    RegistryKeys changed = registry.keys();
    changed[std::u16string(key)][std::u16string(name)] = value;
    return registry.replace(std::move(changed));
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
