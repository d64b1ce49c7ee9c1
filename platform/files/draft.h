#pragma once

#include "platform/files/file.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace platform {

/// A new file, written before it takes its real name, so that the name only ever holds whole
/// contents. It is made so that it can't be a link, nor a file that someone else made or can swap
/// in: nameless where the file system allows, or else exclusively under a fresh name. Until it is
/// given its real name, it goes when this object does.
class Draft {
public:
    /// A draft for `target`, in the same folder. Nothing when no file can be made there.
    [[nodiscard]] static std::optional<Draft> create(const std::filesystem::path& target);

    Draft(Draft&& other) noexcept;
    Draft& operator=(Draft&&) = delete;
    ~Draft();

    [[nodiscard]] File& file() { return file_; }

    /// Gives the draft its real name, and fails with `file_exists` rather than replace a file.
    std::error_code name_as_new();

    /// Gives the draft its real name, in place of whatever had it.
    std::error_code name_replacing();

private:
    Draft(File file, std::filesystem::path target, std::filesystem::path name)
        : file_(std::move(file))
        , target_(std::move(target))
        , name_(std::move(name))
    {}

    /// Gives the nameless file a fresh name beside its target.
    std::error_code give_name();

    enum class Taking { NewName, Replacing };

    /// Gives the named draft its target's name, and makes sure that what came there is the draft.
    std::error_code name_checked(Taking taking);

    /// Whether the name still stands for this draft, and not for something put in its place.
    [[nodiscard]] bool is_named_as_made() const;
    [[nodiscard]] bool is_this_file(const std::filesystem::path& name) const;

    File file_;
    std::filesystem::path target_;
    std::filesystem::path name_; ///< Empty while it has none.
    bool is_done_ = false;
};

/// Moves a host file, never in place of another: in one step that can't replace, or else by a
/// hard link and an unlink. Where the file system has neither, the file stays where it is and the
/// call fails with `operation_not_supported`.
std::error_code rename_without_replacing(const std::filesystem::path& from,
                                         const std::filesystem::path& to);

/// Gives a host file the name `to`, which differs from its own in case alone. On a file system
/// that ignores case, `to` names the file itself, and is the one name that may be replaced.
std::error_code rename_changing_case(const std::filesystem::path& from,
                                     const std::filesystem::path& to);

/// Removes the drafts that a process killed while writing left in a host folder: the files named
/// as drafts are named, and nothing else, not being written, and never what a link leads to. Those
/// of a folder of more than `most_folder_entries` entries may stay.
void remove_drafts(const std::filesystem::path& folder);

} // namespace platform
