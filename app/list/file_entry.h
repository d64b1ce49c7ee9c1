#pragma once

#include "app/list/sort_mode.h"
#include "base/time/date_time.h"

#include <cstdint>
#include <string>
#include <vector>

/// Where a recording lies, which decides its icon.
enum class LocationKind { MainMemory, StorageCard, Incoming, Outgoing };

/// The folders of a store that hold calls.
inline constexpr std::u16string_view incoming_folder = u"Incoming";
inline constexpr std::u16string_view outgoing_folder = u"Outgoing";

/// One recording, as it was when the entry was made.
struct FileEntry {
    FileEntry() = default;
    explicit FileEntry(std::u16string_view file_path);

    /// "Incoming" or "Outgoing" for a call, else empty.
    [[nodiscard]] std::u16string_view call_folder() const;

    std::u16string path;
    std::u16string name;
    std::u16string sort_name; ///< The name as `less_nocase` would compare it, worked out once.
    std::int64_t size = 0;
    liba::DateTime created;
    LocationKind location = LocationKind::StorageCard;
};

/// Adds the recordings in each of `folders` and in their call folders. A real folder that several
/// paths lead to is looked through once.
void find_recordings(const std::vector<std::u16string>& folders, std::vector<FileEntry>& entries);

void sort_entries(std::vector<FileEntry>& entries, SortMode mode);
