#pragma once

#include "platform/drawing/device_context.h"

#include <string>
#include <string_view>

namespace platform {

class Typeface;

struct LogicalFont {
    int height = 12; ///< Of the em square, in pixels. A line is about a fifth taller.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::u16string face = u"Tahoma";
};

enum class HAlignment { Left, Center, Right };
enum class VAlignment { Top, Center, Bottom };

/// How much of the spare room goes before something that is aligned so: none, half or all of it.
[[nodiscard]] constexpr int room_before(int spare, auto alignment)
{
    return spare * static_cast<int>(alignment) / 2;
}

/// Measures and draws single lines of anti-aliased text. The desktop's closest face stands in for
/// one that it lacks, and its other faces supply missing characters. Fonts are cheap to make and to
/// copy, since equal ones share their glyphs. Any thread may call.
class Font {
public:
    static constexpr int dots_per_inch = 96;
    static constexpr int greatest_height = 1000;

    /// The height is brought within 1 to `greatest_height`.
    explicit Font(const LogicalFont& description = {});

    /// False on a desktop without any font, where text has no width and draws nothing.
    [[nodiscard]] bool has_face() const;

    [[nodiscard]] int line_height() const;

    /// The width of `text`, which is the sum of its characters' widths, and the line height.
    [[nodiscard]] Size text_extent(std::u16string_view text) const;

    /// Draws `text` with the top left corner of its line at `position`.
    void draw(const DeviceContext& dc, Point position, std::u16string_view text, Color color) const;

private:
    Typeface* typeface_;
    bool underline_;
};

/// Draws one line, aligned within `box` and clipped to it, over what is there.
void DrawText(const DeviceContext& dc, const Font& font, Color color, std::u16string_view text,
              const Rect& box, HAlignment horizontal = HAlignment::Left,
              VAlignment vertical = VAlignment::Center);

/// `text` itself if it is narrower than `width`. Otherwise its longest beginning that is narrower
/// with U+2026 after it, and that character, which is there even if nothing fits.
[[nodiscard]] std::u16string with_ellipsis(const Font& font, std::u16string_view text, int width);

} // namespace platform
