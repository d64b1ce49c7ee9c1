#include "ui/graphics/image_finder.h"

#include "base/diagnostics/log.h"
#include "base/files/binary.h"
#include "base/files/path.h"
#include "platform/drawing/image_codec.h"
#include "ui/graphics/decoders/bmp_reader.h"
#include "ui/graphics/decoders/raw_png_decoder.h"

#include <optional>
#include <vector>

namespace skinner {
namespace {

using Bytes = std::vector<std::byte>;

std::optional<Bytes> read_file(std::u16string_view path)
{
    os::File file(path, os::File::Mode::Read);
    return liba::read_whole(file);
}

platform::Bitmap load_zipped_image(std::u16string_view name, const Bytes& entry,
                                   platform::PixelBudget& budget)
{
    auto image = read_bmp(entry, budget);
    if (!image)
        return {};
    liba::log() << "load_zipped_image: " << name << " - " << image->pixel_bytes << "\n";
    return std::move(image->bitmap);
}

/// Decodes the entry that is selected. Our own reader takes the kinds of BMP that the system's
/// decoder turns down.
platform::Bitmap decode_zip_image(liba::ZipFile& archive, std::u16string_view name,
                                  platform::PixelBudget& budget)
{
    const Bytes entry = liba::read_whole(archive).value_or(Bytes{});
    platform::Bitmap image = platform::DecompressImage(entry, budget);
    if (image.is_empty())
        image = load_zipped_image(name, entry, budget);
    return image;
}

/// Nothing when the file is there but can't be read.
std::optional<platform::Bitmap> decode_png_file(std::u16string_view path,
                                                platform::PixelBudget& budget)
{
    const auto file = read_file(path);
    if (!file)
        return std::nullopt;

    LumoRawPngDecoder decoder(budget);
    decoder.decode(*file);
    return decoder.take_output();
}

platform::Bitmap decode_image_file(std::u16string_view path, platform::PixelBudget& budget)
{
    return platform::DecompressImage(read_file(path).value_or(Bytes{}), budget);
}

} // namespace

ImageFinder::ImageFinder(std::u16string_view skin_path, platform::PixelBudget& budget)
    : archive_(skin_path)
    , folder_(liba::path_folder(skin_path))
    , budget_(budget)
{}

platform::Bitmap ImageFinder::find_image(const std::u16string& name)
{
    for (const auto* extension : {u".gif", u".bmp"}) {
        if (archive_.find(name + extension))
            return decode_zip_image(archive_, name + extension, budget_);
    }

    const std::u16string path = liba::join_path(folder_, name);
    auto image = decode_png_file(path + u".png", budget_);
    if (!image)
        return {};
    for (const auto* extension : {u".bmp", u".gif", u".jpg"}) {
        if (image->is_empty())
            image = decode_image_file(path + extension, budget_);
    }
    return std::move(*image);
}

} // namespace skinner
