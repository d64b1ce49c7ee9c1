#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The text of a menu entry or a button, taken apart.
struct Caption {
    explicit Caption(std::u16string_view text);

    [[nodiscard]] bool has_mnemonic(char16_t character) const;

    std::u16string label;
    std::u16string accelerator;
    size_t mnemonic = std::u16string::npos; ///< An index into `label`.
};

} // namespace platform
