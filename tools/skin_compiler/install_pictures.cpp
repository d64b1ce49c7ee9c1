#include "skin_compiler/skin_compiler.h"
#include "skin_compiler/source.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace skin_compiler {

namespace fs = std::filesystem;

namespace {

constexpr int max_scale = 4;
constexpr int channels = 4;
constexpr stbi_uc opaque = 255;

/// Returns what went wrong, if anything did.
std::string install(const fs::path& source, const fs::path& folder, platform::Size extent)
{
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc[], decltype(&stbi_image_free)> pixels(
        stbi_load(source.c_str(), &width, &height, nullptr, channels), stbi_image_free);
    if (!pixels)
        return "can't read " + source.string();
    if (width < extent.width || height < extent.height) {
        return source.string() + " is smaller than " + std::to_string(extent.width) + " x " +
               std::to_string(extent.height);
    }

    std::vector<stbi_uc> alpha(static_cast<std::size_t>(width) * height);
    for (std::size_t pixel = 0; pixel < alpha.size(); ++pixel)
        alpha[pixel] = std::exchange(pixels[pixel * channels + channels - 1], opaque);

    const auto write = [&](const fs::path& path, const stbi_uc* data, int count) {
        return stbi_write_png(path.c_str(), width, height, count, data, 0) != 0;
    };
    const fs::path companion = folder / (source.stem().string() + "_8.png");
    std::error_code ignored;
    fs::remove(companion, ignored);
    const bool is_opaque = std::ranges::count(alpha, opaque) == std::ssize(alpha);
    const bool written = write(folder / source.filename(), pixels.get(), channels) &&
                         (is_opaque || write(companion, alpha.data(), 1));
    return written ? "" : "can't write into " + folder.string();
}

} // namespace

std::string install_pictures(const std::vector<PictureFile>& pictures, const fs::path& from,
                             const fs::path& to)
{
    if (fs::weakly_canonical(from / "") == fs::weakly_canonical(to / ""))
        return from.string() + ": the skin must go into another folder than its pictures\n";

    Mistakes mistakes;
    for (const PictureFile& picture : pictures) {
        for (int scale = 1; scale <= max_scale; ++scale) {
            const std::string suffix = scale == 1 ? "" : "_x" + std::to_string(scale);
            const fs::path source = from / (picture.name + suffix + ".png");
            if (scale > 1 && !fs::exists(source))
                continue;
            if (const auto problem = install(source, to, picture.extent * scale); !problem.empty())
                mistakes.add(picture.place, problem);
        }
    }
    return mistakes.lines();
}

} // namespace skin_compiler
