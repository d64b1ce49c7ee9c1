#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A key's path begins with HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_USERS or HKEY_CURRENT_USER;
// on any other, every operation fails. The empty name is the key's default value. Reading and
// writing both make a key that is missing, and it stays in the registry.

namespace liba {

inline constexpr std::u16string_view program_registry_key = u"HKEY_CURRENT_USER\\Software\\BRELVIK";

bool registry_write_string(std::u16string_view key, std::u16string_view name,
                           std::u16string_view text);

/// False, with `out` unchanged, when there is no such text.
bool registry_read_string(std::u16string_view key, std::u16string_view name, std::u16string& out);

/// True also when there is no such number: `out` then keeps the default that the caller put there.
/// False only when the key is missing and can't be made.
bool registry_read_dword(std::u16string_view key, std::u16string_view name, std::uint32_t& out);

[[nodiscard]] std::vector<std::u16string> registry_sub_keys(std::u16string_view key);

} // namespace liba
