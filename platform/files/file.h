#pragma once

#include "platform/device/descriptor.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace platform {

enum class OpenMode {
    Read,      ///< The file must exist.
    Create,    ///< For writing, a new file: nothing may have the name, not even a link.
    Append,    ///< For writing at the end; a missing file is made as by `Create`.
    ReadWrite, ///< The file must exist.
};

/// Where a new file is made.
enum class Naming {
    Named,    ///< At the path.
    Nameless, ///< In the folder that the path names, with no name until it is linked to one.
};

/// The mode of every file that the program makes, whatever the umask: the device is its owner's
/// alone, as its folders are.
inline constexpr unsigned new_file_mode = 0600;

/// An open regular file. While it is open for writing, nobody else can write, delete or move it.
///
/// `create_host` makes every file that the program makes, and `open_host` opens every file that it
/// opens; nothing else calls open(2) on a file.
class File {
public:
    /// `path` is a device path. Nothing when the file can't be opened.
    [[nodiscard]] static std::optional<File> open(std::u16string_view path, OpenMode mode);

    /// Never waits, so that a pipe or a device under a file's name can't hold the program up, and
    /// takes only a regular file. For writing, it goes through no link at the name, which may
    /// have been planted to lead elsewhere; for reading, a link is followed.
    [[nodiscard]] static std::optional<File> open_host(const std::filesystem::path& path,
                                                       OpenMode mode);

    /// Makes a new file for writing, exclusively, so that it is nobody else's, and never through
    /// a link, dangling or not. Fails with `file_exists` where anything has the name.
    [[nodiscard]] static std::optional<File> create_host(const std::filesystem::path& path,
                                                         std::error_code& error,
                                                         Naming naming = Naming::Named);

    /// The number of bytes moved: fewer than asked only at the end, on a full disk or on an error.
    /// Nothing is written to a file that a program of the desktop has deleted meanwhile.
    size_t read_at(std::int64_t offset, std::span<std::byte> buffer) const;
    size_t write_at(std::int64_t offset, std::span<const std::byte> bytes);

    [[nodiscard]] std::int64_t size() const;
    bool resize(std::int64_t size);

    /// As a copy keeps it.
    void take_modification_time(const File& source);

    /// Gives this file the mode, and where the program may the owner and the extended attributes,
    /// of `source`, as a rewrite keeps them.
    void take_attributes(const File& source);

    /// Returns once what was written would survive a power cut.
    bool flush();

private:
    friend class Draft;
    friend bool is_being_written(const std::filesystem::path& path);

    /// The regular file that `descriptor` has open, held for writing unless `is_read`. Nothing,
    /// with errno set, for anything else.
    static std::optional<File> adopt(Descriptor descriptor, bool is_read);

    File(Descriptor descriptor, bool has_link_count)
        : descriptor_(std::move(descriptor))
        , has_link_count_(has_link_count)
    {}

    [[nodiscard]] bool is_gone() const;

    Descriptor descriptor_;
    bool has_link_count_; ///< Some file systems keep none, and always say 0.
};

/// Whether any process has this host file open for writing as a `File`.
[[nodiscard]] bool is_being_written(const std::filesystem::path& path);

/// Of the texts, only contacts exported with their photos come near this size; it keeps a stray
/// huge file from holding the program up. The registry, the settings and a language, which are
/// far smaller, have smaller limits of their own.
inline constexpr std::int64_t largest_text_file = 32 << 20;

/// A file that the program rewrites (the settings, the registry), as it was found.
struct KeptFile {
    enum class State { Missing, Read, Unreadable };

    State state = State::Missing;
    std::string content; ///< Empty unless it was read.

    /// A file that couldn't be read whole is never written over, or what it held would be lost.
    [[nodiscard]] bool may_rewrite() const { return state != State::Unreadable; }
};

/// Reads a file that the program rewrites. One larger than `largest`, or that can't be read to its
/// end, is unreadable: that is said once on standard error, with the promise to leave it as it is.
[[nodiscard]] KeptFile read_kept_file(std::u16string_view path, std::int64_t largest);

/// All of a host file, unless it is larger than `largest` or can't be read to its end.
[[nodiscard]] std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                                         std::int64_t largest);

/// Makes `content` the file's content. Whatever happens meanwhile, the file is the old one or the
/// new one, never a part of either, and nothing else is written. The new one keeps the old one's
/// mode, owner and extended attributes. A link at the name is replaced, never written through;
/// anything there but a regular file or a link is left as it is, and the call fails.
bool replace_host_file(const std::filesystem::path& path, std::string_view content);

/// The same for a device path, and nothing at all when the file already holds `content`.
bool replace_file(std::u16string_view path, std::string_view content);

} // namespace platform
