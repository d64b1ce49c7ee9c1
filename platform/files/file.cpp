#include "platform/files/file.h"

#include "platform/device/device.h"
#include "platform/files/draft.h"
#include "platform/files/storage.h"
#include "platform/text/unicode.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Not waiting, or opening a pipe that is named like a recording would wait for ever; nor taking a
// terminal.
constexpr int common_flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

/// An append finds the file gone after it was seen, or there after it was missing, only while
/// someone else makes and deletes it in a loop; it gives up after so many looks.
constexpr int most_append_tries = 4;

/// The kernel's own limits on the list of a file's extended attribute names and on one value.
constexpr size_t most_attribute_bytes = 64 << 10;

std::error_code last_error()
{
    return {errno, std::generic_category()};
}

/// True also on a file system that has no locks.
bool try_lock(const Descriptor& file, int kind)
{
    return flock(file.get(), kind | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

ReportOnce report_unreadable;

/// Reads and writes wait again, as on any file, now that it is known to be a regular one.
bool stop_not_waiting(const Descriptor& file)
{
    const int flags = fcntl(file.get(), F_GETFL);
    return flags >= 0 && fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) == 0;
}

/// Repeats a pread or pwrite until all of `bytes` is done or it gets no further.
template <typename Transfer, typename Byte>
size_t transfer_all(Transfer transfer, const Descriptor& file, off_t offset, std::span<Byte> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const auto rest = bytes.subspan(done);
        const ssize_t count =
            transfer(file.get(), rest.data(), rest.size(), offset + static_cast<off_t>(done));
        if (count > 0)
            done += count;
        else if (count == 0 || errno != EINTR)
            break;
    }
    return done;
}

int flags_for(OpenMode mode)
{
    if (mode == OpenMode::Read)
        return O_RDONLY;
    return O_NOFOLLOW | (mode == OpenMode::Append ? O_WRONLY : O_RDWR);
}

void copy_extended_attributes(const Descriptor& from, const Descriptor& to)
{
    std::vector<char> names(most_attribute_bytes);
    const ssize_t size = flistxattr(from.get(), names.data(), names.size());
    std::vector<char> value(most_attribute_bytes);
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(&names[at])) + 1) {
        const ssize_t length = fgetxattr(from.get(), &names[at], value.data(), value.size());
        // Some, such as a security label, are the system's to give, and are left to it.
        if (length >= 0)
            fsetxattr(to.get(), &names[at], value.data(), length, 0);
    }
}

} // namespace

std::optional<File> File::adopt(Descriptor descriptor, bool is_read)
{
    struct stat status {};
    if (!descriptor || fstat(descriptor.get(), &status) != 0)
        return std::nullopt;
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    if (!stop_not_waiting(descriptor) || (!is_read && !try_lock(descriptor, LOCK_EX))) {
        errno = EBUSY;
        return std::nullopt;
    }
    return File(std::move(descriptor), status.st_nlink > 0);
}

std::optional<File> File::open(std::u16string_view path, OpenMode mode)
{
    const auto host = host_path(path);
    if (!host)
        errno = EINVAL;
    return host ? open_host(*host, mode) : std::nullopt;
}

std::optional<File> File::open_host(const std::filesystem::path& path, OpenMode mode)
{
    // A limit on file size is to fail the write, like a full disk, instead of ending the process.
    [[maybe_unused]] static const auto previous = std::signal(SIGXFSZ, SIG_IGN);

    const auto open_existing = [&path, mode] {
        return adopt(Descriptor(::open(path.c_str(), flags_for(mode) | common_flags)),
                     mode == OpenMode::Read);
    };
    std::error_code error;
    if (mode == OpenMode::Create)
        return create_host(path, error);
    if (mode != OpenMode::Append)
        return open_existing();
    for (int tries = 0; tries < most_append_tries; ++tries) {
        if (auto file = open_existing())
            return file;
        if (errno != ENOENT)
            return std::nullopt;
        if (auto file = create_host(path, error))
            return file;
        if (error != std::errc::file_exists)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<File> File::create_host(const std::filesystem::path& path, std::error_code& error,
                                      Naming naming)
{
    [[maybe_unused]] static const auto previous = std::signal(SIGXFSZ, SIG_IGN);

    // With O_EXCL, a link at the name fails the call even if it leads nowhere; O_NOFOLLOW says so
    // again, and keeps a nameless file from being made in a folder that is a link.
    constexpr int flags = O_RDWR | O_NOFOLLOW | common_flags;
    Descriptor descriptor(naming == Naming::Nameless
                              ? ::open(path.c_str(), O_TMPFILE | flags, new_file_mode)
                              : ::open(path.c_str(), O_CREAT | O_EXCL | flags, new_file_mode));
    auto file = adopt(std::move(descriptor), false);
    error = file ? std::error_code() : last_error();
    return file;
}

size_t File::read_at(std::int64_t offset, std::span<std::byte> buffer) const
{
    return transfer_all(pread, descriptor_, offset, buffer);
}

size_t File::write_at(std::int64_t offset, std::span<const std::byte> bytes)
{
    // The host would take it all, and a recording would go on for hours into nothing.
    return is_gone() ? 0 : transfer_all(pwrite, descriptor_, offset, bytes);
}

std::int64_t File::size() const
{
    struct stat status {};
    return fstat(descriptor_.get(), &status) == 0 ? status.st_size : 0;
}

bool File::resize(std::int64_t size)
{
    return ftruncate(descriptor_.get(), size) == 0;
}

void File::take_modification_time(const File& source)
{
    struct stat status {};
    if (fstat(source.descriptor_.get(), &status) != 0)
        return;
    const timespec times[] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT}, status.st_mtim};
    futimens(descriptor_.get(), times);
}

void File::take_attributes(const File& source)
{
    struct stat status {};
    if (fstat(source.descriptor_.get(), &status) != 0)
        return;
    copy_extended_attributes(source.descriptor_, descriptor_);
    // Only the superuser may give a file away; anyone may give it a group of their own.
    if (fchown(descriptor_.get(), status.st_uid, status.st_gid) != 0)
        fchown(descriptor_.get(), static_cast<uid_t>(-1), status.st_gid);
    // Last, since a change of owner clears the set-user and set-group bits.
    fchmod(descriptor_.get(), status.st_mode & 07777);
}

bool File::flush()
{
    return fdatasync(descriptor_.get()) == 0;
}

bool File::is_gone() const
{
    struct stat status {};
    return has_link_count_ && fstat(descriptor_.get(), &status) == 0 && status.st_nlink == 0;
}

bool is_being_written(const std::filesystem::path& path)
{
    const auto file = File::open_host(path, OpenMode::Read);
    return file && !try_lock(file->descriptor_, LOCK_SH);
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path, std::int64_t largest)
{
    const auto file = File::open_host(path, OpenMode::Read);
    const std::int64_t size = file ? file->size() : 0;
    if (!file || size > largest)
        return std::nullopt;
    std::string content(size, '\0');
    std::byte beyond{};
    if (file->read_at(0, std::as_writable_bytes(std::span(content))) != content.size() ||
        file->read_at(size, std::span(&beyond, 1)) != 0)
        return std::nullopt;
    return content;
}

KeptFile read_kept_file(std::u16string_view path, std::int64_t largest)
{
    const auto host = host_path(path);
    struct stat status {};
    if (!host || (lstat(host->c_str(), &status) != 0 && errno == ENOENT)) {
        report_unreadable.mended(path);
        return {};
    }

    if (auto content = read_whole_file(*host, largest)) {
        report_unreadable.mended(path);
        return {KeptFile::State::Read, std::move(*content)};
    }
    report_unreadable(path, to_utf8(path) + " can't be read whole (it may hold at most " +
                                std::to_string(largest) +
                                " bytes), so it is left as it is and nothing is saved in it");
    return {KeptFile::State::Unreadable, {}};
}

bool replace_file(std::u16string_view path, std::string_view content)
{
    const auto target = host_path(path);
    if (!target)
        return false;
    // Settings are saved far more often than they change, and a flush takes a while.
    if (const auto old = File::open_host(*target, OpenMode::Read);
        old && old->size() == static_cast<std::int64_t>(content.size())) {
        std::string held(content.size(), '\0');
        if (old->read_at(0, std::as_writable_bytes(std::span(held))) == held.size() &&
            held == content)
            return true;
    }
    return replace_host_file(*target, content);
}

bool replace_host_file(const std::filesystem::path& path, std::string_view content)
{
    struct stat status {};
    const bool is_there = lstat(path.c_str(), &status) == 0;
    if (is_there && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        errno = EINVAL;
        return false;
    }

    auto draft = Draft::create(path);
    if (!draft || draft->file().write_at(0, std::as_bytes(std::span(content))) != content.size())
        return false;
    // What a link leads to is no part of the file that takes its place.
    if (is_there && S_ISREG(status.st_mode)) {
        if (const auto old = File::open_host(path, OpenMode::Read))
            draft->file().take_attributes(*old);
    }
    return draft->file().flush() && !draft->name_replacing();
}

} // namespace platform
