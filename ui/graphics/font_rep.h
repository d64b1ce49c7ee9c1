#pragma once

#include "base/nocopy.h"
#include "platform/drawing/font.h"

#include <compare>
#include <string>

namespace skinner {

struct FontKey {
    std::u16string description;
    int scale = 1;

    // NOLINTNEXTLINE(modernize-use-nullptr): it objects to a 0 that the compiler writes.
    auto operator<=>(const FontKey&) const = default;
};

/// The system's font for one description at one screen scale.
class FontRep : liba::Nocopy {
public:
    /// A bad description gives the system's default font.
    explicit FontRep(const FontKey& key);

    [[nodiscard]] const platform::Font& font() const { return font_; }

private:
    platform::Font font_;
};

} // namespace skinner
