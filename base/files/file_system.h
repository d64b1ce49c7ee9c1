#pragma once

#include <string>

namespace os {

/// Receives the full paths that a walk finds. Returning false ends the walk of that folder.
class Finder {
public:
    virtual ~Finder() = default;

    virtual bool on_file(const std::u16string& /*path*/) { return true; }
    virtual bool on_directory(const std::u16string& /*path*/) { return true; }
};

enum class Recurse { No, Yes };

/// Reports the folder's matching files, then each matching folder, followed by what that holds if
/// the walk recurses. A folder that does not exist holds nothing.
void walk_folder(Finder& finder, std::u16string_view folder, std::u16string_view file_mask,
                 std::u16string_view folder_mask, Recurse recurse);

/// Reports the root of each storage card, except one that holds My Documents.
void find_drives(Finder& finder);

/// The bytes that may still be written into a folder; 0 when that can't be told.
[[nodiscard]] double free_space(std::u16string_view folder);

/// These two do what they can, and leave it to the caller to look at the result.
void create_directories(std::u16string_view path);
void remove_file(std::u16string_view path);

} // namespace os
