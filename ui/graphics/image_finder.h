#pragma once

#include "base/files/zip_file.h"
#include "base/nocopy.h"
#include "platform/drawing/bitmap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace skinner {

/// Finds and decodes the images of one skin file. One finder serves all the pictures of a skin,
/// so that its archive and the folder beside it are each listed once, however many pictures it
/// looks for.
class ImageFinder : liba::Nocopy {
public:
    /// What the decoders take comes from `budget`, which must outlive the finder. The skin file is
    /// not opened before it is needed.
    ImageFinder(std::u16string_view skin_path, platform::PixelBudget& budget);

    /// The first of: `name`.gif and .bmp inside the skin, if that is a zip archive, then .png,
    /// .bmp, .gif and .jpg beside it. A broken file, one that the budget can't afford, and one far
    /// larger than its pixels could need are passed over, but such an entry of the archive, or a
    /// PNG file that can't be read, ends the search.
    /// Empty when nothing is found.
    [[nodiscard]] platform::Bitmap find_image(const std::u16string& name);

    /// The skin file as a zip archive, empty when it is none.
    [[nodiscard]] liba::ZipFile& archive();

    /// As it was given, macros and all.
    [[nodiscard]] const std::u16string& path() const { return path_; }
    [[nodiscard]] platform::PixelBudget& budget() const { return budget_; }

    /// A folder beside a skin holds its pictures and their companions, at most 2,048 files as its
    /// archive would, and the skins that ship hold five. The names of one that holds more than
    /// sixteen times that are not kept, and each file is looked for in it.
    static constexpr std::size_t max_folder_entries = 2048 * 16;

private:
    /// Whether the folder beside the skin may hold the file `name`, ignoring case.
    [[nodiscard]] bool may_be_beside(std::u16string_view name);

    std::unique_ptr<liba::ZipFile> archive_;
    bool is_folder_listed_ = false;
    std::optional<std::vector<std::u16string>> folder_names_; ///< Sorted, in lower case.
    std::u16string path_;
    std::u16string folder_;
    platform::PixelBudget& budget_;
};

} // namespace skinner
