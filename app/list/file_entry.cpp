#include "app/list/file_entry.h"

#include "app/texts.h"
#include "base/files/file_info.h"
#include "base/files/file_system.h"
#include "base/files/path.h"

#include <algorithm>

namespace {

LocationKind location_of(std::u16string_view path)
{
    const std::u16string folder = liba::strip_trailing_separator(liba::path_folder(path));
    if (folder.ends_with(incoming_folder))
        return LocationKind::Incoming;
    if (folder.ends_with(outgoing_folder))
        return LocationKind::Outgoing;
    return liba::is_path_prefix(liba::expand_path(u"%my_documents%/"), path)
               ? LocationKind::MainMemory
               : LocationKind::StorageCard;
}

class RecordingFinder final : public os::Finder {
public:
    explicit RecordingFinder(std::vector<FileEntry>& entries)
        : entries_(entries)
    {}

    bool on_file(const std::u16string& path) override
    {
        if (is_audio_file(path))
            entries_.emplace_back(path);
        return true;
    }

    bool on_directory(const std::u16string& path) override
    {
        if (path.ends_with(incoming_folder) || path.ends_with(outgoing_folder))
            os::walk_folder(*this, path, u"*", u"*", os::Recurse::No);
        return true;
    }

private:
    std::vector<FileEntry>& entries_;
};

} // namespace

FileEntry::FileEntry(std::u16string_view file_path)
    : path(file_path)
    , name(liba::path_file_name(path))
    , sort_name(liba::normalize_path(name))
    , location(location_of(path))
{
    const os::FileInfo info(path);
    size = info.size();
    created = info.creation_time();
}

std::u16string_view FileEntry::call_folder() const
{
    if (location == LocationKind::Incoming)
        return incoming_folder;
    return location == LocationKind::Outgoing ? outgoing_folder : u"";
}

void find_recordings(const std::vector<std::u16string>& folders, std::vector<FileEntry>& entries)
{
    RecordingFinder finder(entries);
    for (const std::u16string& folder : folders)
        os::walk_folder(finder, folder, u"*", u"*", os::Recurse::No);
}

void sort_entries(std::vector<FileEntry>& entries, SortMode mode)
{
    // Stable, so that entries with equal keys don't swap places at every refresh.
    using std::ranges::stable_sort;
    switch (mode) {
    case SortMode::NameAscending:
        stable_sort(entries, std::less(), &FileEntry::sort_name);
        break;
    case SortMode::NameDescending:
        stable_sort(entries, std::greater(), &FileEntry::sort_name);
        break;
    case SortMode::OldestFirst:
        stable_sort(entries, std::less(), &FileEntry::created);
        break;
    case SortMode::NewestFirst:
        stable_sort(entries, std::greater(), &FileEntry::created);
        break;
    }
}
