#pragma once

#include "platform/files/storage.h"

#include <optional>
#include <set>
#include <string>

namespace os {

enum class Recurse { No, Yes };

/// Receives the full paths that walks find. Returning false ends the walk of that folder.
///
/// The walks that one finder is given go through each real folder once, however many paths and
/// links lead there: a link back up ends at once, and nothing is reported twice. They give up
/// after looking for `max_folder_looks` folders, whether these were there or not.
class Finder {
public:
    virtual ~Finder() = default;

    virtual bool on_file(const std::u16string& /*path*/) { return true; }
    virtual bool on_directory(const std::u16string& /*path*/) { return true; }

    [[nodiscard]] size_t folders_walked() const { return walked_.size(); }

private:
    friend void walk_folder(Finder& finder, std::u16string_view folder,
                            std::u16string_view file_mask, std::u16string_view folder_mask,
                            Recurse recurse);

    std::set<platform::FileIdentity> walked_;
    size_t looks_ = 0;
    bool has_given_up_ = false;
};

/// A device with a few cards has a few dozen store and call folders. Each look reads a folder, so
/// thousands of cards, or a chain or a tree of folders made to be walked without end, are given up
/// after a bounded number of reads rather than holding a command up.
inline constexpr size_t max_folder_looks = 4096;

/// Reports the folder's matching files, then each matching folder, followed by what that holds if
/// the walk recurses. A folder that does not exist, or that the finder has walked, holds nothing.
void walk_folder(Finder& finder, std::u16string_view folder, std::u16string_view file_mask,
                 std::u16string_view folder_mask, Recurse recurse);

/// Reports the root of each storage card, except one that holds My Documents.
void find_drives(Finder& finder);

/// Changes whenever a card may have come or gone. Nothing when that can't be told.
[[nodiscard]] std::optional<platform::FolderStamp> drives_stamp();

/// The bytes that may still be written into a folder; 0 when that can't be told.
[[nodiscard]] double free_space(std::u16string_view folder);

/// These two do what they can, and leave it to the caller to look at the result.
void create_directories(std::u16string_view path);
void remove_file(std::u16string_view path);

} // namespace os
