#include "ui/graphics/image_finder.h"

#include "base/diagnostics/log.h"
#include "base/files/binary.h"
#include "base/files/path.h"
#include "base/nocopy.h"
#include "platform/device/device.h"
#include "platform/drawing/image_codec.h"
#include "platform/files/folders.h"
#include "platform/text/unicode.h"
#include "ui/graphics/decoders/bmp_reader.h"
#include "ui/graphics/decoders/generic_png_decoder.h"
#include "ui/graphics/decoders/raw_png_decoder.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace skinner {
namespace {

using Bytes = std::vector<std::byte>;

std::optional<Size> size_in_header(std::span<const std::byte> beginning)
{
    if (const auto png = png_dimensions(beginning)) {
        constexpr std::uint32_t longest = std::numeric_limits<int>::max();
        return Size{static_cast<int>(std::min((*png)[0], longest)),
                    static_cast<int>(std::min((*png)[1], longest))};
    }
    return platform::image_size(beginning);
}

/// The bytes of a picture file, which hold their share of the budget while they are there.
class PictureFile : liba::Nocopy {
public:
    /// `copies` is how many a decoder holds at once, the file included.
    PictureFile(platform::PixelBudget& budget, std::size_t copies = 1)
        : budget_(budget)
        , copies_(copies)
    {}

    ~PictureFile() { budget_.give_back(held_); }

    /// False when the reader, which stands at its start, can't be read to its end. A file that the
    /// budget can't afford, or that is far larger than its pixels could need, is not read past its
    /// beginning, and holds no bytes.
    bool read(liba::ResourceReader& reader, std::u16string_view name)
    {
        const std::int64_t size = reader.size();
        if (size > liba::largest_binary_file)
            return false;
        const std::int64_t head = std::min(size, spare_bytes);
        if (!take(head))
            return true;
        if (!liba::read_exactly(reader, bytes_))
            return false;
        if (size == head)
            return true;
        if (!is_within_what_pixels_need(size, name) || !take(size)) {
            release();
            return true;
        }
        return liba::read_exactly(reader, std::span(bytes_).subspan(head));
    }

    [[nodiscard]] std::span<const std::byte> bytes() const { return bytes_; }

private:
    /// A picture file holds its pixels and may hold as much again, as a PNG of 16-bit colours and
    /// alpha does that is stored without compression; and besides them this much of what cameras
    /// and editors write beside their pictures, within which its header lies.
    static constexpr std::int64_t spare_bytes = 1 << 20;
    static constexpr std::int64_t most_bytes_per_pixel = 16;

    /// Room for `size` bytes, if the budget affords it.
    bool take(std::int64_t size)
    {
        const auto bytes = static_cast<std::size_t>(size);
        if (!budget_.take(copies_ * (bytes - bytes_.size())))
            return false;
        held_ = copies_ * bytes;
        bytes_.resize(bytes);
        return true;
    }

    void release()
    {
        budget_.give_back(std::exchange(held_, 0));
        bytes_ = {};
    }

    bool is_within_what_pixels_need(std::int64_t size, std::u16string_view name) const
    {
        const auto pixels = size_in_header(bytes_);
        if (pixels && size <= most_bytes_per_pixel * pixels->width * pixels->height + spare_bytes)
            return true;
        const std::string says = pixels ? std::to_string(pixels->width) + " x " +
                                              std::to_string(pixels->height) + " pixels"
                                        : "a picture that its beginning does not name";
        platform::report(platform::to_utf8(name) + " is not loaded: " + std::to_string(size) +
                         " bytes are far more than " + says + " could need");
        return false;
    }

    platform::PixelBudget& budget_;
    std::size_t copies_;
    std::size_t held_ = 0;
    Bytes bytes_;
};

platform::Bitmap load_zipped_image(std::u16string_view name, std::span<const std::byte> entry,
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
platform::Bitmap decode_zip_image(liba::ZipFile& archive, std::u16string_view skin_path,
                                  std::u16string_view name, platform::PixelBudget& budget)
{
    PictureFile entry(budget);
    const std::u16string entry_name = std::u16string(skin_path) + u": " + std::u16string(name);
    static_cast<void>(entry.read(archive, entry_name));
    platform::Bitmap image =
        platform::DecompressImage(entry.bytes(), budget, platform::to_utf8(entry_name));
    if (image.is_empty())
        image = load_zipped_image(name, entry.bytes(), budget);
    return image;
}

/// Nothing when the file is there but can't be read.
std::optional<platform::Bitmap> decode_png_file(std::u16string_view path,
                                                platform::PixelBudget& budget)
{
    // The decoder joins the data of the file's chunks in one more copy.
    PictureFile file(budget, 2);
    os::File reader(path, os::File::Mode::Read);
    if (!file.read(reader, liba::system_path(path)))
        return std::nullopt;

    LumoRawPngDecoder decoder(budget);
    decoder.decode(file.bytes());
    return decoder.take_output();
}

platform::Bitmap decode_image_file(std::u16string_view path, platform::PixelBudget& budget)
{
    PictureFile file(budget);
    os::File reader(path, os::File::Mode::Read);
    const std::u16string name = liba::system_path(path);
    static_cast<void>(file.read(reader, name));
    return platform::DecompressImage(file.bytes(), budget, platform::to_utf8(name));
}

std::u16string lower_case(std::u16string text)
{
    std::ranges::transform(text, text.begin(), platform::to_lower);
    return text;
}

} // namespace

ImageFinder::ImageFinder(std::u16string_view skin_path, platform::PixelBudget& budget)
    : path_(skin_path)
    , folder_(liba::path_folder(skin_path))
    , budget_(budget)
{}

liba::ZipFile& ImageFinder::archive()
{
    if (!archive_)
        archive_ = std::make_unique<liba::ZipFile>(path_);
    return *archive_;
}

bool ImageFinder::may_be_beside(std::u16string_view name)
{
    // A file that the folder doesn't hold is looked for through all that it holds, and a skin
    // looks for several companions of each picture that aren't there.
    if (!is_folder_listed_) {
        is_folder_listed_ = true;
        if (!folder_.empty()) {
            auto entries = platform::list_folder(liba::system_path(folder_), max_folder_entries);
            if (entries) {
                folder_names_.emplace();
                folder_names_->reserve(entries->size());
                for (platform::FolderEntry& entry : *entries)
                    folder_names_->push_back(lower_case(std::move(entry.name)));
                std::ranges::sort(*folder_names_);
            }
        }
    }
    const bool is_in_folder = name.find_first_of(u"\\/") == std::u16string_view::npos;
    return !folder_names_ || !is_in_folder ||
           std::ranges::binary_search(*folder_names_, lower_case(std::u16string(name)));
}

platform::Bitmap ImageFinder::find_image(const std::u16string& name)
{
    for (const auto* extension : {u".gif", u".bmp"}) {
        if (archive().find(name + extension))
            return decode_zip_image(*archive_, path_, name + extension, budget_);
    }

    const std::u16string path = liba::join_path(folder_, name);
    std::optional<platform::Bitmap> image;
    if (may_be_beside(name + u".png"))
        image = decode_png_file(path + u".png", budget_);
    else
        image.emplace();
    if (!image)
        return {};
    for (const auto* extension : {u".bmp", u".gif", u".jpg"}) {
        if (image->is_empty() && may_be_beside(name + extension))
            image = decode_image_file(path + extension, budget_);
    }
    return std::move(*image);
}

} // namespace skinner
