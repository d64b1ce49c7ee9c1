#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

// All paths here are device paths. Any thread may call.

namespace platform {

struct FileStatus {
    std::int64_t size = 0;
    /// The birth time, or the modification time where the file system keeps none.
    std::chrono::system_clock::time_point created;
};

struct FolderEntry {
    std::u16string name;
    bool is_folder = false;
    bool is_card = false;
};

/// Nothing when there is no such file or folder.
[[nodiscard]] std::optional<FileStatus> GetFileAttributesEx(std::u16string_view path);

/// What a folder holds, ordered by name. Host files whose names the device can't spell are left
/// out.
[[nodiscard]] std::vector<FolderEntry> list_folder(std::u16string_view path);

/// The same, unless the folder holds more than `most` entries: then nothing, once that many have
/// been looked at.
[[nodiscard]] std::optional<std::vector<FolderEntry>> list_folder(std::u16string_view path,
                                                                  std::size_t most);

/// Matches ignoring case. In the mask, '*' stands for any run of characters and '?' for one.
[[nodiscard]] bool matches_mask(std::u16string_view name, std::u16string_view mask);

/// The bytes that may still be written into a folder; nothing when that can't be told.
[[nodiscard]] std::optional<std::uint64_t> GetDiskFreeSpaceEx(std::u16string_view folder);

/// Makes one folder; its parent must exist.
bool CreateDirectory(std::u16string_view path);

/// Fails for a file that is open for writing.
bool DeleteFile(std::u16string_view path);

/// Never replaces a file, and fails for one that is open for writing. Between file systems the
/// source goes only once its copy is safely written. A change of case alone is a move too.
std::error_code MoveFile(std::u16string_view from, std::u16string_view to);

} // namespace platform
