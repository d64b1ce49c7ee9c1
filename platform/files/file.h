#pragma once

#include "platform/device/descriptor.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace platform {

enum class OpenMode {
    Read,      ///< The file must exist.
    Create,    ///< For writing; an existing file is emptied.
    Append,    ///< For writing; a missing file is made.
    ReadWrite, ///< A missing file is made.
};

/// The mode of every file that the program makes, whatever the umask: the device is its owner's
/// alone, as its folders are.
inline constexpr unsigned new_file_mode = 0600;

/// An open regular file. While it is open for writing, nobody else can write, delete or move it.
class File {
public:
    /// `path` is a device path. Nothing when the file can't be opened.
    [[nodiscard]] static std::optional<File> open(std::u16string_view path, OpenMode mode);
    [[nodiscard]] static std::optional<File> open_host(const std::filesystem::path& path,
                                                       OpenMode mode);

    /// The number of bytes moved: fewer than asked only at the end, on a full disk or on an error.
    /// Nothing is written to a file that a program of the desktop has deleted meanwhile.
    size_t read_at(std::int64_t offset, std::span<std::byte> buffer) const;
    size_t write_at(std::int64_t offset, std::span<const std::byte> bytes);

    [[nodiscard]] std::int64_t size() const;
    bool resize(std::int64_t size);

    /// As a copy keeps it.
    void take_modification_time(const File& source);

    /// Returns once what was written would survive a power cut.
    bool flush();

private:
    friend class Draft;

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

/// Makes `content` the file's content. Whatever happens meanwhile, the file is the old one or the
/// new one, never a part of either, and nothing else is written.
bool replace_file(std::u16string_view path, std::string_view content);

} // namespace platform
