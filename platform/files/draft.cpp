#include "platform/files/draft.h"

#include "platform/files/storage.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// A fresh name is taken only when someone has guessed 64 random bits, so a few tries are plenty.
constexpr int fresh_name_tries = 8;

constexpr std::string_view draft_prefix = ".draft-";
constexpr size_t draft_digits = 16;

std::error_code last_error()
{
    return {errno, std::generic_category()};
}

fs::path fresh_name(const fs::path& target)
{
    std::uint64_t number = 0;
    if (getrandom(&number, sizeof number, 0) != sizeof number)
        number = std::chrono::steady_clock::now().time_since_epoch().count();
    char digits[draft_digits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
    return target.parent_path() / (std::string(draft_prefix) + digits);
}

bool is_draft_name(std::string_view name)
{
    return name.size() == draft_prefix.size() + draft_digits && name.starts_with(draft_prefix) &&
           name.substr(draft_prefix.size()).find_first_not_of("0123456789abcdef") ==
               std::string_view::npos;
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
    std::error_code error;
    auto file = File::create_host(target.parent_path(), error, Naming::Nameless);
    fs::path name;
    for (int tries = 0; !file && tries < fresh_name_tries; ++tries) {
        name = fresh_name(target);
        file = File::create_host(name, error);
        if (!file && error != std::errc::file_exists)
            return std::nullopt;
    }
    if (!file)
        return std::nullopt;
    // A nameless draft has no name until it is named, and its name stays empty.
    return Draft(std::move(*file), target, std::move(name));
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
    if (name_.empty()) {
        std::error_code error;
        if (linkat(AT_FDCWD, entry_of(file_.descriptor_).c_str(), AT_FDCWD, target_.c_str(),
                   AT_SYMLINK_FOLLOW) != 0)
            error = last_error();
        is_done_ = !error;
        return error;
    }
    return name_checked(Taking::NewName);
}

std::error_code Draft::name_replacing()
{
    if (name_.empty()) {
        if (const std::error_code error = give_name())
            return error;
    }
    return name_checked(Taking::Replacing);
}

std::error_code Draft::name_checked(Taking taking)
{
    const auto rename_to_target = [this, taking](const fs::path& from) {
        if (taking == Taking::NewName)
            return rename_without_replacing(from, target_);
        return rename(from.c_str(), target_.c_str()) == 0 ? std::error_code() : last_error();
    };
    // Something may be swapped in under the draft's name between a look and the rename, and then
    // take the target's name. So the file itself, whatever its name now holds, is given a second,
    // fresh name to be renamed from, and what came to the target is looked at.
    for (int tries = 0; tries < fresh_name_tries; ++tries) {
        const fs::path second = fresh_name(target_);
        if (linkat(AT_FDCWD, entry_of(file_.descriptor_).c_str(), AT_FDCWD, second.c_str(),
                   AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            if (errno != EPERM && errno != EOPNOTSUPP)
                return last_error();
            // A file system without hard links has no links to swap in either.
            if (!is_named_as_made())
                return make_error_code(std::errc::no_such_file_or_directory);
            const std::error_code error = rename_to_target(name_);
            is_done_ = !error;
            return error;
        }
        if (const std::error_code error = rename_to_target(second)) {
            unlink(second.c_str());
            return error;
        }
        if (is_this_file(target_)) {
            if (is_named_as_made())
                unlink(name_.c_str());
            is_done_ = true;
            return {};
        }
        // It was never the user's: a new name was free, and a replaced file was to go anyway.
        // Replacing it again is worth a try; a new name must be free for the next.
        if (taking == Taking::NewName || tries + 1 == fresh_name_tries)
            unlink(target_.c_str());
    }
    return make_error_code(std::errc::file_exists);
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
    return is_this_file(name_);
}

bool Draft::is_this_file(const fs::path& name) const
{
    struct stat named {};
    struct stat made {};
    return lstat(name.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
           fstat(file_.descriptor_.get(), &made) == 0 && is_same_file(named, made);
}

std::error_code rename_without_replacing(const fs::path& from, const fs::path& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL)
        return last_error();

    // Some file systems can't promise it. A look and a rename would replace whatever came to the
    // name between the two, but a hard link is never made in place of anything.
    if (link(from.c_str(), to.c_str()) != 0) {
        const bool can_link = errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS;
        return can_link ? last_error() : make_error_code(std::errc::operation_not_supported);
    }
    if (unlink(from.c_str()) == 0)
        return {};
    const std::error_code error = last_error();
    unlink(to.c_str());
    return error;
}

std::error_code rename_changing_case(const fs::path& from, const fs::path& to)
{
    std::error_code error = rename_without_replacing(from, to);
    if (error != std::errc::file_exists && error != std::errc::operation_not_supported)
        return error;

    // Here the new spelling names a file already, which may only be this one.
    struct stat source {};
    struct stat named {};
    if (lstat(from.c_str(), &source) != 0 || lstat(to.c_str(), &named) != 0 ||
        !is_same_file(source, named))
        return error;
    return rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : last_error();
}

void remove_drafts(const fs::path& folder)
{
    std::vector<fs::path> drafts;
    std::error_code error;
    size_t looked_at = 0;
    for (fs::directory_iterator entry(folder, error), end;
         entry != end && looked_at < most_folder_entries; entry.increment(error), ++looked_at) {
        if (is_draft_name(entry->path().filename().native()))
            drafts.push_back(entry->path());
    }
    for (const fs::path& draft : drafts) {
        // Removing a name never touches what a link leads to; the look keeps links and folders
        // of the name, which are nobody's drafts, where they are.
        if (fs::symlink_status(draft, error).type() == fs::file_type::regular &&
            !is_being_written(draft))
            unlink(draft.c_str());
    }
}

} // namespace platform
