#include "base/settings/registry.h"

#include "base/diagnostics/log.h"
#include "platform/registry/registry.h"

#include <algorithm>
#include <array>

namespace liba {
namespace {

constexpr std::array<std::u16string_view, 4> root_names{u"HKEY_CLASSES_ROOT", u"HKEY_LOCAL_MACHINE",
                                                        u"HKEY_USERS", u"HKEY_CURRENT_USER"};

/// The key as the system spells it, with a backslash after its root; nothing when it has no root.
std::optional<std::u16string> system_key(std::u16string_view path)
{
    const auto root = std::ranges::find_if(
        root_names, [path](std::u16string_view name) { return path.starts_with(name); });
    if (root == root_names.end())
        return std::nullopt;
    std::u16string key(path);
    if (key.size() > root->size())
        key[root->size()] = u'\\';
    return key;
}

enum class Reading { NoKey, NoValue, Value };

/// Opens the key as the system does for reading, which makes it when it is missing, and takes the
/// value into `out` when it is a `T`.
template <typename T>
Reading read_value(const std::u16string& key, std::u16string_view name, T& out)
{
    const auto value = platform::RegQueryValue(key, name);
    if (value && std::holds_alternative<T>(*value)) {
        out = std::get<T>(*value);
        return Reading::Value;
    }
    return value || platform::RegCreateKey(key) ? Reading::NoValue : Reading::NoKey;
}

} // namespace

bool registry_write_string(std::u16string_view key, std::u16string_view name,
                           std::u16string_view text)
{
    log() << "xxxxx 0\n";
    const auto path = system_key(key);
    if (!path)
        return false;
    log() << "xxxxx 1\n";
    const bool is_written = platform::RegSetValue(*path, name, std::u16string(text));
    log() << (is_written ? "xxxxx 3\n" : "xxxxx 2\n");
    return is_written;
}

bool registry_read_string(std::u16string_view key, std::u16string_view name, std::u16string& out)
{
    const auto path = system_key(key);
    return path && read_value(*path, name, out) == Reading::Value;
}

bool registry_read_dword(std::u16string_view key, std::u16string_view name, std::uint32_t& out)
{
    const auto path = system_key(key);
    return path && read_value(*path, name, out) != Reading::NoKey;
}

std::vector<std::u16string> registry_sub_keys(std::u16string_view key)
{
    const auto path = system_key(key);
    return path ? platform::RegEnumKeys(*path) : std::vector<std::u16string>();
}

} // namespace liba
