/*
 * Looks into the device's folders and changes them: calls that take a device path have `host_path`
 * turn it into a host path, then ask the host's file system. Deleting and moving consult
 * `is_being_written` first, because Linux itself would unlink or rename a file that is still open.
 * A move tries a rename that replaces nothing, and copies through a `Draft` only when the two
 * paths lie on different file systems. Nothing is remembered between calls.
 */
#include "platform/files/folders.h"

#include "platform/device/device.h"
#include "platform/files/draft.h"
#include "platform/files/file.h"
#include "platform/files/storage.h"
#include "platform/text/unicode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr size_t copy_chunk_size = 256 << 10;

// Later calls may overwrite errno, so this is read straight after the failed one, before any
// cleanup.
std::error_code last_error()
{
    return {errno, std::generic_category()};
}

/// Copies the file into the draft, and makes sure that the copy would survive a power cut.
bool copy_durably(const fs::path& from, Draft& copy)
{
    const auto source = File::open_host(from, OpenMode::Read);
    if (!source)
        return false;

    std::vector<std::byte> chunk(copy_chunk_size);
    std::int64_t offset = 0;
    // A count of 0 means the end or an error alike; the comparison with the size below tells them
    // apart. A file of 600,000 bytes goes in pieces of 262,144, 262,144 and 75,712.
    while (const size_t count = source->read_at(offset, chunk)) {
        if (copy.file().write_at(offset, std::span(chunk).first(count)) != count)
            return false;
        offset += static_cast<std::int64_t>(count);
    }
    // After the last write, which would set the time anew, and before the flush.
    copy.file().take_modification_time(*source);
    return offset == source->size() && copy.file().flush();
}

// A new name is kept in its folder, so flushing the file alone doesn't make the name survive a
// power cut.
void flush_folder(const fs::path& folder)
{
    if (const Descriptor descriptor{open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)})
        fsync(descriptor.get());
}

std::error_code move_between_file_systems(const fs::path& from, const fs::path& to)
{
    // The copy gets its real name only when it is whole, so a crash leaves no half recording. A
    // card is anyone's, so the copy is a draft that nothing planted there can stand for. On a card
    // that has no nameless files, an earlier move that was killed may have left its draft.
    remove_drafts(to.parent_path());
    auto draft = Draft::create(to);
    if (!draft || !copy_durably(from, *draft))
        return make_error_code(std::errc::io_error);
    std::error_code error = draft->name_as_new();
    if (error)
        return error;
    flush_folder(to.parent_path());
    // The source goes last, when the copy and its name have been flushed. If it can't be removed,
    // the copy is taken back, so that a failed move doesn't leave two files.
    if (unlink(from.c_str()) != 0) {
        error = last_error();
        unlink(to.c_str());
    }
    return error;
}

// Two hard links are the same file under different names, so the spelling is compared as well as
// the identity.
bool differ_in_case_only(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error) &&
           equal_ignoring_case(from_utf8(a.native()), from_utf8(b.native()));
}

} // namespace

std::optional<FileStatus> GetFileAttributesEx(std::u16string_view path)
{
    const auto host = host_path(path);
    struct statx status {};
    // An empty path would resolve to the root of the device, so it is turned away here.
    if (path.empty() || !host ||
        statx(AT_FDCWD, host->c_str(), 0, STATX_SIZE | STATX_BTIME | STATX_MTIME, &status) != 0)
        return std::nullopt;

    // A file system without birth times leaves the bit out or reports zero.
    const bool has_birth_time = (status.stx_mask & STATX_BTIME) && status.stx_btime.tv_sec != 0;
    const statx_timestamp time = has_birth_time ? status.stx_btime : status.stx_mtime;
    return FileStatus{static_cast<std::int64_t>(status.stx_size),
                      std::chrono::system_clock::from_time_t(time.tv_sec) +
                          std::chrono::nanoseconds(time.tv_nsec)};
}

std::vector<FolderEntry> list_folder(std::u16string_view path)
{
    return list_folder(path, std::numeric_limits<std::size_t>::max())
        .value_or(std::vector<FolderEntry>());
}

std::optional<std::vector<FolderEntry>> list_folder(std::u16string_view path, std::size_t most)
{
    std::vector<FolderEntry> entries;
    const auto folder = host_path(path);
    // A path that isn't allowed gives an empty list; nothing at all is the answer for too many
    // entries.
    if (!folder)
        return entries;

    const bool is_root = *folder == device().folder;
    std::error_code error;
    std::size_t looked_at = 0;
    for (fs::directory_iterator entry(*folder, error); entry != end(entry);
         entry.increment(error)) {
        // Counted before names are filtered, so entries that are left out count too: with `most`
        // at 2, the third entry ends the look.
        if (++looked_at > most)
            return std::nullopt;
        const std::string stored_name = entry->path().filename();
        std::u16string name = from_utf8(stored_name);
        // A name that doesn't survive the way to UTF-16 and back, such as one in broken UTF-8,
        // couldn't be found again by its device path.
        if (!std::ranges::all_of(name, is_name_character) || to_utf8(name) != stored_name)
            continue;
        std::error_code dangling;
        const bool is_folder = entry->is_directory(dangling);
        const bool is_card = is_root && is_folder && is_card_name(name);
        if (!dangling)
            entries.push_back({std::move(name), is_folder, is_card});
    }
    // By UTF-16 code unit, so "B" comes before "a".
    std::ranges::sort(entries, {}, &FolderEntry::name);
    return entries;
}

bool matches_mask(std::u16string_view name, std::u16string_view mask)
{
    if (mask.empty())
        return name.empty();
    if (mask.front() == u'*') {
        // A star either stands for nothing and is dropped, or takes one character and stays. For
        // "a.wav" and "*.wav" it takes the "a", is then dropped, and ".wav" matches character by
        // character.
        return mask.size() == 1 || matches_mask(name, mask.substr(1)) ||
               (!name.empty() && matches_mask(name.substr(1), mask));
    }
    return !name.empty() &&
           (mask.front() == u'?' || to_lower(mask.front()) == to_lower(name.front())) &&
           matches_mask(name.substr(1), mask.substr(1));
}

std::optional<std::uint64_t> GetDiskFreeSpaceEx(std::u16string_view folder)
{
    const auto host = host_path(folder);
    if (!host)
        return std::nullopt;
    std::error_code error;
    const fs::space_info space = fs::space(*host, error);
    // `available` leaves out the blocks that the file system reserves for root, which `free` would
    // count.
    return error ? std::nullopt : std::optional(space.available);
}

bool CreateDirectory(std::u16string_view path)
{
    const auto host = host_path(path);
    // The umask narrows the mode. A folder that exists already, in whatever case, makes this fail.
    return host && mkdir(host->c_str(), 0777) == 0;
}

bool DeleteFile(std::u16string_view path)
{
    const auto host = host_path(path);
    return host && !is_being_written(*host) && unlink(host->c_str()) == 0;
}

std::error_code MoveFile(std::u16string_view from, std::u16string_view to)
{
    const auto source = host_path(from);
    const auto target = host_path(to);
    if (!source || !target)
        return make_error_code(std::errc::invalid_argument);
    if (is_being_written(*source))
        return make_error_code(std::errc::device_or_resource_busy);

    // Must come before the plain rename: `host_path` gives the stored spelling for both paths, so
    // the target would seem taken. The new spelling is therefore cut from `to` itself:
    // "\Music\A.wav" gives "A.wav".
    if (differ_in_case_only(*source, *target)) {
        const auto new_spelling = to.substr(to.find_last_of(u"\\/") + 1);
        return rename_changing_case(*source, target->parent_path() / to_utf8(new_spelling));
    }
    const std::error_code error = rename_without_replacing(*source, *target);
    return error == std::errc::cross_device_link ? move_between_file_systems(*source, *target)
                                                 : error;
}

} // namespace platform
