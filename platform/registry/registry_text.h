#pragma once

#include "platform/registry/registry.h"

#include <map>

namespace platform {

struct LessIgnoringCase {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const;
};

using RegistryValues = std::map<std::u16string, RegistryValue, LessIgnoringCase>;
using RegistryKeys = std::map<std::u16string, RegistryValues, LessIgnoringCase>;

/// Reads the registry's text. A line that makes no sense is passed over.
[[nodiscard]] RegistryKeys parse_registry(std::string_view text);

[[nodiscard]] std::string format_registry(const RegistryKeys& keys);

/// The registry's text with the keys that it holds. A person writes in it too, so a change goes
/// into the text in place: every line that the reader passes over (a comment, a value it can't
/// read) stays as it is, where it stood.
class RegistryText {
public:
    explicit RegistryText(std::string text = {});

    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] const RegistryKeys& keys() const { return keys_; }

    /// False, with nothing changed, when the text can't express the change.
    bool add_key(std::u16string_view key);
    bool set_value(std::u16string_view key, std::u16string_view name, const RegistryValue& value);

private:
    std::string text_;
    RegistryKeys keys_;
};

} // namespace platform
