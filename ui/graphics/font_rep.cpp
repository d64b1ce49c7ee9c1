#include "ui/graphics/font_rep.h"

#include "base/diagnostics/log.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace skinner {
namespace {

int points_to_pixels(std::int64_t points)
{
    // Skins count on this resolution, whatever the screen's is.
    constexpr int dots_per_inch = 96;
    constexpr int points_per_inch = 72;
    constexpr std::int64_t limit = platform::Font::greatest_height;
    return static_cast<int>(std::clamp(points * dots_per_inch / points_per_inch, -limit, limit));
}

platform::LogicalFont describe(const FontKey& key)
{
    constexpr std::size_t longest_face = 31;

    std::u16string_view rest = key.description;
    int points = 0;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    for (int* number : {&points, &bold, &italic, &underline}) {
        if (!liba::parse_int(rest, *number))
            return {};
    }

    const int height = points_to_pixels(std::int64_t{points} * key.scale);
    liba::log() << "Creating font: {" << key.description << "}\n"
                << "height=" << points << " name.scale=" << key.scale << "}\n"
                << "dpiy=" << platform::Font::dots_per_inch << " log_font.lfHeight=" << -height
                << "}\n";
    return {height == 0 ? platform::LogicalFont{}.height : std::abs(height), bold != 0, italic != 0,
            underline != 0, std::u16string(liba::skip_spaces(rest).substr(0, longest_face))};
}

} // namespace

FontRep::FontRep(const FontKey& key)
    : font_(describe(key))
{
    if (!font_.has_face())
        liba::log() << "ERROR: FontRep::FontRep() Failed to create font\n";
}

} // namespace skinner
