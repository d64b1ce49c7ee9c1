#include "platform/drawing/image_codec.h"

#include "platform/device/device.h"
#include "platform/drawing/gif_check.h"
#include "platform/drawing/jpeg_check.h"
#include "platform/files/file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

struct Format {
    std::string_view signature;
    std::size_t most_pixels_per_byte; ///< At the best compression that the format allows.

    /// The most that the decoder holds at once for each pixel, with the bitmap that is made of its
    /// output. As measured, the decoder holds 4 bytes for a BMP, 9 for a GIF, and for a JPEG 16,
    /// which a progressive picture of four components needs.
    std::size_t bytes_per_pixel;

    bool has_holes; ///< Transparent pixels come out without a colour.
    bool (*is_safe_to_decode)(std::span<const stbi_uc> file) = [](auto) { return true; };
    std::string_view unsafe = {}; ///< Why a file is not safe to decode.
};

constexpr std::array formats{
    Format{"BM", 8, 4 + sizeof(Pixel), false},
    Format{"GIF8", 4096, 9 + sizeof(Pixel), true, is_safe_gif,
           "its codes would yield far more pixels than its frame has"},
    Format{"\xFF\xD8\xFF", 512, 16 + sizeof(Pixel), false, is_safe_jpeg,
           "it has far more scans than encoders write, or tables that its scans can't use"},
};

const Format* format_of(std::span<const std::byte> file)
{
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    const auto* format = std::ranges::find_if(
        formats, [text](const Format& known) { return text.starts_with(known.signature); });
    return format == formats.end() ? nullptr : format;
}

/// Whether the header promises a picture that the file could contain, and the budget affords it.
std::optional<Size> plausible_size(std::span<const std::byte> file, const Format& format,
                                   PixelBudget& budget)
{
    const auto size = image_size(file);
    if (!size || !Bitmap::can_have(*size) ||
        static_cast<std::size_t>(size->width) * size->height >
            file.size() * format.most_pixels_per_byte ||
        !budget.take(*size, format.bytes_per_pixel))
        return std::nullopt;
    return size;
}

} // namespace

std::optional<Size> image_size(std::span<const std::byte> beginning)
{
    Size size;
    if (!format_of(beginning) || beginning.size() > std::numeric_limits<int>::max() ||
        stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(beginning.data()),
                              static_cast<int>(beginning.size()), &size.width, &size.height,
                              nullptr) == 0 ||
        size.height == std::numeric_limits<int>::min())
        return std::nullopt;

    size.height = std::abs(size.height); // It is negative for a BMP that starts with its top row.
    return size;
}

Bitmap DecompressImage(std::span<const std::byte> file, PixelBudget& budget, std::string_view name)
{
    const Format* format = format_of(file);
    const std::span bytes(reinterpret_cast<const stbi_uc*>(file.data()), file.size());
    if (!format)
        return {};
    if (!format->is_safe_to_decode(bytes)) {
        if (!name.empty())
            report(std::string(name) + " is not loaded: " + std::string(format->unsafe));
        return {};
    }
    const auto promised = plausible_size(file, *format, budget);
    if (!promised)
        return {};

    Size size;
    int channels_in_file = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &size.width,
                              &size.height, &channels_in_file, STBI_rgb_alpha),
        stbi_image_free);
    if (!decoded) {
        budget.give_back(*promised, format->bytes_per_pixel);
        return {};
    }

    Bitmap bitmap(size);
    const stbi_uc* rgba = decoded.get();
    for (Pixel& pixel : bitmap.pixels()) {
        // White is what a mask needs beneath its transparent parts.
        const bool is_hole = format->has_holes && rgba[3] == 0;
        pixel = (is_hole ? white : Color{rgba[0], rgba[1], rgba[2]}).pixel();
        rgba += STBI_rgb_alpha;
    }
    // The decoder's memory goes as this returns, and only the bitmap is left.
    budget.give_back(*promised, format->bytes_per_pixel - sizeof(Pixel));
    return bitmap;
}

bool write_png(const Bitmap& bitmap, const std::filesystem::path& path)
{
    if (bitmap.is_empty())
        return false;

    static_assert(sizeof(Color) == STBI_rgb);
    std::vector<Color> colors(bitmap.pixels().size());
    std::ranges::transform(bitmap.pixels(), colors.begin(), Color::rgb);

    std::string encoded;
    const auto write = [](void* stream, void* data, int size) {
        static_cast<std::string*>(stream)->append(static_cast<const char*>(data), size);
    };
    // The path is anyone's who asks for a screenshot, and may hold a link or a pipe: the picture
    // takes the name only when it is whole, in place of a file or a link, never through them.
    return stbi_write_png_to_func(write, &encoded, bitmap.size().width, bitmap.size().height,
                                  STBI_rgb, colors.data(), 0) != 0 &&
           replace_host_file(path, encoded);
}

} // namespace platform
