#include "platform/files/draft.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// A fresh name is taken only when someone has guessed 64 random bits, so a few tries are plenty.
constexpr int fresh_name_tries = 8;

// Not blocking, nor following a link, nor taking a terminal.
constexpr int draft_flags = O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;

std::error_code last_error()
{
    return {errno, std::generic_category()};
}

fs::path fresh_name(const fs::path& target)
{
    std::uint64_t number = 0;
    if (getrandom(&number, sizeof number, 0) != sizeof number)
        number = std::chrono::steady_clock::now().time_since_epoch().count();
    char name[32];
    std::snprintf(name, sizeof name, ".draft-%016llx", static_cast<unsigned long long>(number));
    return target.parent_path() / name;
}

/// The nameless file's own entry, which a link can name.
std::string entry_of(const Descriptor& file)
{
    return "/proc/self/fd/" + std::to_string(file.get());
}

bool is_same_file(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::optional<Draft> Draft::create(const fs::path& target)
{
    // Where the file system can't make a nameless file, or the folder is a link (as a card may be),
    // the draft has a name that nobody could know beforehand.
    const fs::path folder = target.parent_path();
    Descriptor descriptor(open(folder.c_str(), O_TMPFILE | draft_flags, new_file_mode));
    fs::path name;
    for (int tries = 0; !descriptor && tries < fresh_name_tries; ++tries) {
        name = fresh_name(target);
        descriptor = Descriptor(open(name.c_str(), O_CREAT | O_EXCL | draft_flags, new_file_mode));
        if (!descriptor && errno != EEXIST)
            return std::nullopt;
    }
    struct stat status {};
    if (!descriptor || fstat(descriptor.get(), &status) != 0)
        return std::nullopt;
    // A nameless draft has no link until it is named, and its name stays empty.
    return Draft(File(std::move(descriptor), status.st_nlink > 0), target, std::move(name));
}

Draft::Draft(Draft&& other) noexcept
    : file_(std::move(other.file_))
    , target_(std::move(other.target_))
    , name_(std::move(other.name_))
    , is_done_(std::exchange(other.is_done_, true))
{}

Draft::~Draft()
{
    if (!is_done_ && !name_.empty() && is_named_as_made())
        unlink(name_.c_str());
}

std::error_code Draft::name_as_new()
{
    std::error_code error;
    if (name_.empty()) {
        if (linkat(AT_FDCWD, entry_of(file_.descriptor_).c_str(), AT_FDCWD, target_.c_str(),
                   AT_SYMLINK_FOLLOW) != 0)
            error = last_error();
    } else {
        error = is_named_as_made() ? rename_without_replacing(name_, target_)
                                   : make_error_code(std::errc::no_such_file_or_directory);
    }
    is_done_ = !error;
    return error;
}

std::error_code Draft::name_replacing()
{
    std::error_code error = name_.empty() ? give_name() : std::error_code();
    if (!error && !is_named_as_made())
        error = make_error_code(std::errc::no_such_file_or_directory);
    if (!error && rename(name_.c_str(), target_.c_str()) != 0)
        error = last_error();
    is_done_ = !error;
    return error;
}

std::error_code Draft::give_name()
{
    for (int tries = 0; tries < fresh_name_tries; ++tries) {
        fs::path name = fresh_name(target_);
        if (linkat(AT_FDCWD, entry_of(file_.descriptor_).c_str(), AT_FDCWD, name.c_str(),
                   AT_SYMLINK_FOLLOW) == 0) {
            name_ = std::move(name);
            return {};
        }
        if (errno != EEXIST)
            return last_error();
    }
    return make_error_code(std::errc::file_exists);
}

bool Draft::is_named_as_made() const
{
    struct stat named {};
    struct stat made {};
    return lstat(name_.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
           fstat(file_.descriptor_.get(), &made) == 0 && is_same_file(named, made);
}

std::error_code rename_without_replacing(const fs::path& from, const fs::path& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL)
        return last_error();

    // Some file systems can't promise it, so look first.
    std::error_code error;
    if (fs::exists(fs::symlink_status(to, error)))
        return make_error_code(std::errc::file_exists);
    fs::rename(from, to, error);
    return error;
}

} // namespace platform
