#include "platform/files/file.h"

#include "platform/device/device.h"
#include "platform/files/draft.h"
#include "platform/files/storage.h"
#include "platform/text/unicode.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform {
namespace {

// Not blocking, or opening a pipe that is named like a recording would wait for ever.
constexpr int common_flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

int flags_for(OpenMode mode)
{
    if (mode == OpenMode::Read)
        return O_RDONLY;
    return O_CREAT | (mode == OpenMode::ReadWrite ? O_RDWR : O_WRONLY);
}

/// True also on a file system that has no locks.
bool try_lock(const Descriptor& file, int kind)
{
    return flock(file.get(), kind | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

ReportOnce report_unreadable;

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

} // namespace

std::optional<File> File::open(std::u16string_view path, OpenMode mode)
{
    const auto host = host_path(path);
    return host ? open_host(*host, mode) : std::nullopt;
}

std::optional<File> File::open_host(const std::filesystem::path& path, OpenMode mode)
{
    // A limit on file size is to fail the write, like a full disk, instead of ending the process.
    [[maybe_unused]] static const auto previous = std::signal(SIGXFSZ, SIG_IGN);

    Descriptor descriptor(::open(path.c_str(), flags_for(mode) | common_flags, new_file_mode));
    struct stat status {};
    if (!descriptor || fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    if (mode != OpenMode::Read && !try_lock(descriptor, LOCK_EX))
        return std::nullopt;

    // Emptied only now that it is known to be nobody else's.
    File file(std::move(descriptor), status.st_nlink > 0);
    if (mode == OpenMode::Create && !file.resize(0))
        return std::nullopt;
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
    const Descriptor file(open(path.c_str(), O_RDONLY | common_flags));
    return file && !try_lock(file, LOCK_SH);
}

KeptFile read_kept_file(std::u16string_view path, std::int64_t largest)
{
    const auto host = host_path(path);
    struct stat status {};
    if (!host || (lstat(host->c_str(), &status) != 0 && errno == ENOENT)) {
        report_unreadable.mended(path);
        return {};
    }

    const auto file = File::open_host(*host, OpenMode::Read);
    const std::int64_t size = file ? file->size() : 0;
    if (file && size <= largest) {
        KeptFile kept{KeptFile::State::Read, std::string(size, '\0')};
        std::byte beyond{};
        if (file->read_at(0, std::as_writable_bytes(std::span(kept.content))) ==
                kept.content.size() &&
            file->read_at(size, std::span(&beyond, 1)) == 0) {
            report_unreadable.mended(path);
            return kept;
        }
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

    auto draft = Draft::create(*target);
    return draft &&
           draft->file().write_at(0, std::as_bytes(std::span(content))) == content.size() &&
           draft->file().flush() && !draft->name_replacing();
}

} // namespace platform
