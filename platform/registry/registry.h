#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The registry is the text file "\registry.txt", which a person may edit at any time: a change is
// seen at the next call. A key is named by its whole path, the default value by the empty name, and
// case does not matter in either. Any thread may call.

namespace platform {

using RegistryValue = std::variant<std::uint32_t, std::u16string>;

/// Under this key each hardware button has a key, whose default value is the command line it runs.
inline constexpr std::u16string_view hardware_buttons_key =
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shell\\Keys";
inline constexpr int hardware_button_count = 4;

/// The key of the hardware button with this number, counted from 1.
[[nodiscard]] std::u16string hardware_button_key(int number);

/// Makes the key, in the file too, when it is missing. False when it is missing and the file can't
/// be written.
bool RegCreateKey(std::u16string_view key);

[[nodiscard]] std::optional<RegistryValue> RegQueryValue(std::u16string_view key,
                                                         std::u16string_view name);

/// False, with nothing changed, when the file can't be written or can't express the value.
bool RegSetValue(std::u16string_view key, std::u16string_view name, const RegistryValue& value);

/// The names of the keys directly below `key`.
[[nodiscard]] std::vector<std::u16string> RegEnumKeys(std::u16string_view key);

} // namespace platform
