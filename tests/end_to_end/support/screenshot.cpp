/*
 * Finds words in a picture of the screen by drawing them afresh with the platform's own font and
 * looking for the same pattern of pixels. A search first collects the places where a row of the
 * screen changes, then draws the words in one height and weight after another and lays each
 * drawing over these places. Brightness is judged relative to the ground and to the strongest
 * pixel, so the colours needn't be known. The first fit ends the search.
 */
#include "support/screenshot.h"

#include "platform/drawing/font.h"
#include "platform/text/unicode.h"
#include "support/pixel_art.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace test {
namespace {

using namespace platform;

int brightness(const Bitmap& bitmap, Point point)
{
    return Color::rgb(bitmap.at(point)).green;
}

/// Words as one font draws them, white on black.
class Stencil {
public:
    Stencil(const LogicalFont& description, std::u16string_view words)
    {
        const Font font(description);
        // More than lies between two letters, and less than a space.
        const int margin = description.height / 5 + 1;
        picture_ = Bitmap({font.text_extent(words).width + 4 * margin, font.line_height()});
        font.draw(DeviceContext(picture_), {2 * margin, 0}, words, white);
        // The blank margin on both sides is part of the pattern, so a letter right beside the
        // words spoils the match: "Menu" is not found in "Menus".
        area_ = ink_of(picture_).inset(-margin, 0);

        for (Point point = area_.origin(); point.y < area_.bottom; ++point.y) {
            for (point.x = area_.left + 1; point.x < area_.right; ++point.x) {
                if (ink(point) > ink(darkest_))
                    darkest_ = point;
                // Ink with none to its left is a change on the screen too, so `edges_of` lists its
                // place wherever the words stand. The strongest such pixel is kept.
                if (ink(point) > ink(edge_) && ink(point - Point{1, 0}) == 0)
                    edge_ = point;
            }
        }
    }

    /// The place of the words, if they are there with the stencil's sharpest edge at `edge`.
    [[nodiscard]] std::optional<Rect> match(const Bitmap& screen, Point edge) const
    {
        constexpr int least_contrast = 24;
        constexpr int rounding = 3;
        const Point offset = edge - edge_;
        const Rect place = area_.moved(offset);
        // The margin must lie on the screen as well, which keeps the reads below within the
        // bitmap.
        if (place.intersected(screen.bounds()) != place)
            return std::nullopt;
        const int ground = brightness(screen, edge - Point{1, 0});
        const int contrast = brightness(screen, darkest_ + offset) - ground;
        if (std::abs(contrast) < least_contrast)
            return std::nullopt;

        for (Point point = area_.origin(); point.y < area_.bottom; ++point.y) {
            for (point.x = area_.left; point.x < area_.right; ++point.x) {
                // Black on white has a ground of 255 and a contrast of -255, so where the darkest
                // pixel has ink 255, one with ink 128 is expected at 127.
                const int expected = ground + contrast * ink(point) / ink(darkest_);
                if (std::abs(brightness(screen, point + offset) - expected) > rounding)
                    return std::nullopt;
            }
        }
        return place;
    }

private:
    [[nodiscard]] int ink(Point point) const { return brightness(picture_, point); }

    Bitmap picture_;
    Rect area_;
    Point darkest_;
    Point edge_; ///< Has no ink to its left.
};

/// The pixels that differ from their left neighbours.
std::vector<Point> edges_of(const Bitmap& screen)
{
    std::vector<Point> edges;
    for (int y = 0; y < screen.size().height; ++y) {
        const auto row = screen.row(y);
        for (int x = 1; x < std::ssize(row); ++x) {
            if (row[x] != row[x - 1])
                edges.push_back({x, y});
        }
    }
    return edges;
}

} // namespace

Screenshot::Screenshot(const std::filesystem::path& png_file)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_file(&image, png_file.c_str()))
        throw std::runtime_error(image.message);
    // Reading the header has filled in the size. The format must be set before the pixels are
    // read, as it decides their layout.
    image.format = PNG_FORMAT_BGRA;
    pixels_ = Bitmap({static_cast<int>(image.width), static_cast<int>(image.height)});
    if (!png_image_finish_read(&image, nullptr, pixels_.pixels().data(), 0, nullptr))
        throw std::runtime_error(image.message);
}

std::optional<Rect> Screenshot::find(std::string_view words) const
{
    constexpr int smallest = 9;
    constexpr int largest_text = 32;
    constexpr int largest_clock = 96;
    // A clock such as "0:00:00" has seven bytes, the second a colon, and is sought in larger sizes
    // too. Testing the length first ensures that `words[1]` exists.
    const int largest = words.size() == 7 && words[1] == ':' ? largest_clock : largest_text;

    const std::vector<Point> edges = edges_of(pixels_);
    for (int height = smallest; height <= largest; ++height) {
        for (const bool bold : {false, true}) {
            const Stencil stencil({.height = height, .bold = bold}, from_utf8(words));
            for (const Point edge : edges) {
                if (const auto place = stencil.match(pixels_, edge))
                    return place;
            }
        }
    }
    return std::nullopt;
}

bool Screenshot::is_black() const
{
    return ink_of(pixels_).is_empty();
}

} // namespace test
