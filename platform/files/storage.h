#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A device path is written like "\My Documents\a.wav", with either kind of slash. Its root is the
// device's folder on the host, and case does not matter in it. Any thread may call.

namespace platform {

enum class SpecialFolder { Personal, Windows, StartUp, Programs, StartMenu, ProgramFiles };

/// The device path of a special folder, without a trailing separator.
[[nodiscard]] std::u16string_view SHGetSpecialFolderPath(SpecialFolder folder);

/// The device path of the running program.
[[nodiscard]] std::u16string_view GetModuleFileName();

/// A card holds some thousands of recordings in a folder at most. A look through a folder for a
/// name, or for drafts, goes over this many entries and no more.
inline constexpr size_t most_folder_entries = 100'000;

/// The most bytes that a name may take in UTF-8.
inline constexpr size_t longest_name = 255;

/// False for separators, control characters and < > : " | ? *
[[nodiscard]] bool is_name_character(char16_t character);

/// Where `path` lies on the host: each name as it is stored, or as it is given where nothing of
/// that name exists. Nothing when a name is not allowed or the path leads out of the device.
[[nodiscard]] std::optional<std::filesystem::path> host_path(std::u16string_view path);

/// Two changes of a file or folder that lie closer together than this may get the same time.
inline constexpr std::chrono::milliseconds file_time_step{20};

/// Tells one real file or folder from every other, whichever path or link leads to it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    // NOLINTNEXTLINE(modernize-use-nullptr): it objects to a 0 that the compiler writes.
    auto operator<=>(const FileIdentity&) const = default;
};

/// What `path` leads to, through links. Nothing when it leads nowhere.
[[nodiscard]] std::optional<FileIdentity> identity_of(std::u16string_view path);

/// Differs whenever a name has come to the folder, gone from it or passed to another entry.
struct FolderStamp {
    FileIdentity identity;
    std::chrono::nanoseconds changed{};

    bool operator==(const FolderStamp&) const = default;
};

/// Nothing when there is no such folder, or when it changed so lately that a second change within
/// the same tick of the file system's clock would leave the stamp as it is.
[[nodiscard]] std::optional<FolderStamp> stamp_of(std::u16string_view folder);

/// Whether a folder of this name at the top of the device is a storage card.
[[nodiscard]] bool is_card_name(std::u16string_view name);

/// Makes the host folder `path` and its missing parents, each one for its owner alone, so that
/// nobody else can swap what the program keeps there.
void create_private_folders(const std::filesystem::path& path);

/// Makes the folders that every device has, in the host folder `root`, for its owner alone.
void create_standard_folders(const std::filesystem::path& root);

} // namespace platform
