#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
    Finder();
    Finder(const Finder&) = delete;
    Finder& operator=(const Finder&) = delete;
    virtual ~Finder();

    virtual bool on_file(const std::u16string& /*path*/) { return true; }
    virtual bool on_directory(const std::u16string& /*path*/) { return true; }

private:
    friend void walk_folder(Finder& finder, std::u16string_view folder,
                            std::u16string_view file_mask, std::u16string_view folder_mask,
                            Recurse recurse);

    struct Walked;
    std::unique_ptr<Walked> walked_; ///< The folders walked, and the looks for folders.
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

/// Tells the top of the device as it was from every other state of it in which a card may have come
/// or gone.
struct DrivesStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t changed = 0; ///< Nanoseconds.

    bool operator==(const DrivesStamp&) const = default;
};

/// Nothing when that can't be told.
[[nodiscard]] std::optional<DrivesStamp> drives_stamp();

/// Removes what a save or a move of the program that was killed left in `folder`
/// (`platform::remove_drafts`).
void remove_drafts(std::u16string_view folder);

/// The bytes that may still be written into a folder; 0 when that can't be told.
[[nodiscard]] double free_space(std::u16string_view folder);

/// These two do what they can, and leave it to the caller to look at the result.
void create_directories(std::u16string_view path);
void remove_file(std::u16string_view path);

} // namespace os
