#include "platform/files/storage.h"

#include "platform/device/device.h"
#include "platform/text/unicode.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::u16string_view, 3> standard_folders{u"My Documents", u"Windows/StartUp",
                                                              u"Program Files/Quillory"};

/// The names that lead from the root to `path`, with "." and ".." worked out.
std::optional<std::vector<std::u16string_view>> names_of(std::u16string_view path)
{
    std::vector<std::u16string_view> names;
    while (!path.empty()) {
        const auto name = path.substr(0, path.find_first_of(u"\\/"));
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        if (name == u"..") {
            if (names.empty())
                return std::nullopt;
            names.pop_back();
        } else if (!std::ranges::all_of(name, is_name_character)) {
            return std::nullopt;
        } else if (!name.empty() && name != u".") {
            names.push_back(name);
        }
    }
    return names;
}

bool is_stored(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

std::string child_of(const std::string& folder, std::u16string_view name)
{
    return folder + '/' + to_utf8(name);
}

/// Nothing when the folder holds nothing of that name.
std::optional<std::string> stored_child_of(const std::string& folder, std::u16string_view name)
{
    std::string as_given = child_of(folder, name);
    if (is_stored(as_given))
        return as_given;

    // Read plainly: a store on each of thousands of cards brings a look into each card, and the
    // listing says what each entry is called without a look at each.
    std::error_code error;
    size_t looked_at = 0;
    for (fs::directory_iterator entry(folder, error), end;
         entry != end && looked_at < most_folder_entries; entry.increment(error), ++looked_at) {
        if (equal_ignoring_case(from_utf8(entry->path().filename().native()), name))
            return entry->path().native();
    }
    return std::nullopt;
}

/// Where `path` lies on the host, and whether anything is stored there.
struct Resolved {
    std::string path;
    bool is_stored = false;
};

std::optional<Resolved> resolve(std::u16string_view path)
{
    const auto names = names_of(path);
    if (!names)
        return std::nullopt;

    // Nearly every path is spelled as it is stored, and one look confirms that.
    std::string result = device().folder;
    for (const auto name : *names)
        result = child_of(result, name);
    if (is_stored(result))
        return Resolved{std::move(result), true};

    // Below a name that nothing has there is nothing to look through: a store on a card that has
    // none yet must not cost a look into each folder of its path.
    result = device().folder;
    bool is_stored_so_far = true;
    for (const auto name : *names) {
        auto stored = is_stored_so_far ? stored_child_of(result, name) : std::nullopt;
        is_stored_so_far = stored.has_value();
        result = stored ? std::move(*stored) : child_of(result, name);
    }
    return Resolved{std::move(result), is_stored_so_far};
}

} // namespace

std::u16string_view SHGetSpecialFolderPath(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::Personal:
        return u"\\My Documents";
    case SpecialFolder::Windows:
        return u"\\Windows";
    case SpecialFolder::StartUp:
        return u"\\Windows\\StartUp";
    case SpecialFolder::Programs:
        return u"\\Windows\\Start Menu\\Programs";
    case SpecialFolder::StartMenu:
        return u"\\Windows\\Start Menu";
    case SpecialFolder::ProgramFiles:
        return u"\\Program Files";
    }
    return {};
}

std::u16string_view GetModuleFileName()
{
    return u"\\Program Files\\Quillory\\Quillory.exe";
}

bool is_name_character(char16_t character)
{
    constexpr std::u16string_view reserved = u"\\/<>:\"|?*";
    const bool is_control = character < u' ' || (character >= 0x7F && character <= 0x9F);
    return !is_control && reserved.find(character) == std::u16string_view::npos;
}

std::optional<fs::path> host_path(std::u16string_view path)
{
    auto resolved = resolve(path);
    if (!resolved)
        return std::nullopt;
    return std::move(resolved->path);
}

std::optional<FileIdentity> identity_of(std::u16string_view path)
{
    const auto resolved = resolve(path);
    struct stat status {};
    if (!resolved || !resolved->is_stored || stat(resolved->path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<FolderStamp> stamp_of(std::u16string_view folder)
{
    const auto host = host_path(folder);
    struct stat status {};
    if (!host || stat(host->c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;

    // The change time, which no one can set back as one can the modification time.
    using namespace std::chrono;
    const nanoseconds changed =
        seconds(status.st_ctim.tv_sec) + nanoseconds(status.st_ctim.tv_nsec);
    if (abs(system_clock::now().time_since_epoch() - changed) <= file_time_step)
        return std::nullopt;
    return FolderStamp{{status.st_dev, status.st_ino}, changed};
}

bool is_card_name(std::u16string_view name)
{
    return std::ranges::none_of(standard_folders, [name](std::u16string_view folder) {
        return equal_ignoring_case(folder.substr(0, folder.find(u'/')), name);
    });
}

void create_private_folders(const fs::path& path)
{
    std::error_code error;
    if (fs::exists(path, error) || path.parent_path() == path)
        return;
    create_private_folders(path.parent_path());
    // Failures show when the folder is used: it may lie on a disk that can't be written.
    mkdir(path.c_str(), S_IRWXU);
}

void create_standard_folders(const fs::path& root)
{
    for (const auto folder : standard_folders)
        create_private_folders(root / to_utf8(folder));
}

} // namespace platform
