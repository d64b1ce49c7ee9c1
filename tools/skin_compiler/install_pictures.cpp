#include "platform/files/file.h"
#include "skin_compiler/skin_compiler.h"
#include "skin_compiler/source.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>

namespace skin_compiler {

namespace fs = std::filesystem;

namespace {

constexpr int max_scale = 4;
constexpr stbi_uc opaque = 255;

/// The most pixels that one image may have. The largest that ships, a skin's parts ready for a
/// scale of 2, has 576 x 400, and this is nine times that: 2048 x 1024. An image is decoded whole,
/// at 4 bytes a pixel and as much again on the way, and the header says how large it is before.
constexpr std::int64_t max_pixels = std::int64_t{1} << 21;

/// Twice what the most pixels hold unpacked, so that an image of as many, stored uncompressed and
/// with what it says of itself, is read; a larger file, or a pipe or a device, is no picture.
constexpr std::int64_t largest_picture_file = max_pixels * STBI_rgb_alpha * 2;

void append_to(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

} // namespace

std::string install_picture(const fs::path& source, const fs::path& folder, platform::Size extent)
{
    std::error_code ignored;
    const fs::path copy = folder / source.filename();
    if (fs::equivalent(source, copy, ignored))
        return source.string() + " must go into another folder than its own";

    const auto file = platform::read_whole_file(source, largest_picture_file);
    if (!file) {
        return "can't read " + source.string() + ": it must be a regular file of at most " +
               std::to_string(largest_picture_file) + " bytes";
    }
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file->data());
    const auto length = static_cast<int>(file->size());
    platform::Size size;
    if (stbi_info_from_memory(bytes, length, &size.width, &size.height, nullptr) != 0 &&
        std::int64_t{size.width} * size.height > max_pixels) {
        return source.string() + " is " + std::to_string(size.width) + " x " +
               std::to_string(size.height) + ", more than the " + std::to_string(max_pixels) +
               " pixels that an image of a skin may have";
    }
    const std::unique_ptr<stbi_uc[], decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes, length, &size.width, &size.height, nullptr, STBI_rgb_alpha),
        stbi_image_free);
    if (!pixels)
        return "can't read " + source.string();
    if (size.width < extent.width || size.height < extent.height) {
        return source.string() + " is smaller than " + std::to_string(extent.width) + " x " +
               std::to_string(extent.height);
    }

    const auto count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    std::vector<stbi_uc> colors;
    std::vector<stbi_uc> alpha;
    colors.reserve(count * STBI_rgb);
    alpha.reserve(count);
    for (int index = 0; index < size.width * size.height; ++index) {
        const stbi_uc* pixel = &pixels[index * STBI_rgb_alpha];
        colors.insert(colors.end(), pixel, pixel + STBI_rgb);
        alpha.push_back(pixel[STBI_rgb]);
    }

    // Drafted and named over the old one, so that a link at the name, which may lead to any of
    // the user's files, is replaced and never written through.
    const auto write = [size](const fs::path& path, const stbi_uc* data, int channels) {
        std::string encoded;
        return stbi_write_png_to_func(append_to, &encoded, size.width, size.height, channels, data,
                                      0) != 0 &&
               platform::replace_host_file(path, encoded);
    };
    const fs::path companion = folder / (source.stem().string() + "_8.png");
    fs::remove(companion, ignored);
    const bool is_opaque = std::ranges::count(alpha, opaque) == std::ssize(alpha);
    const bool written = write(copy, colors.data(), STBI_rgb) &&
                         (is_opaque || write(companion, alpha.data(), STBI_grey));
    return written ? "" : "can't write into " + folder.string();
}

std::string install_pictures(const std::vector<PictureFile>& pictures, const fs::path& from,
                             const fs::path& to)
{
    Mistakes mistakes;
    for (const PictureFile& picture : pictures) {
        for (int scale = 1; scale <= max_scale; ++scale) {
            const std::string suffix = scale == 1 ? "" : "_x" + std::to_string(scale);
            const fs::path source = from / (picture.name + suffix + ".png");
            if (scale > 1 && !fs::exists(source))
                continue;
            const std::string problem = install_picture(source, to, picture.extent * scale);
            if (!problem.empty())
                mistakes.add(picture.place, problem);
        }
    }
    return mistakes.lines();
}

} // namespace skin_compiler
