#pragma once

#include <string>
#include <string_view>

// A path takes '/' and '\' alike and may begin with a macro: %app_full_name%, %app_path%,
// %app_name%, %my_documents%, %windows%, %startup%, %programs%, %start_menu% or %program_files%.
// Nothing here touches the file system.

namespace liba {

inline constexpr std::u16string_view path_separators = u"\\/";

/// With its macro replaced, and with backslashes only.
[[nodiscard]] std::u16string expand_path(std::u16string_view path);

/// The form in which the system's file calls take a path.
[[nodiscard]] std::u16string system_path(std::u16string_view path);

/// Where the dot of the file name's extension is, or `npos`.
[[nodiscard]] size_t path_extension_position(std::u16string_view path);

/// Removes one separator at most.
[[nodiscard]] std::u16string strip_trailing_separator(std::u16string_view path);

/// For "\a\b.wav" these give "\a\", "b.wav", "wav", "\a\b" and "b".
[[nodiscard]] std::u16string path_folder(std::u16string_view path);
[[nodiscard]] std::u16string path_file_name(std::u16string_view path);
[[nodiscard]] std::u16string path_extension(std::u16string_view path);
[[nodiscard]] std::u16string path_without_extension(std::u16string_view path);
[[nodiscard]] std::u16string path_base_name(std::u16string_view path);

/// "\a\" for both "\a\b" and "\a\b\".
[[nodiscard]] std::u16string path_parent(std::u16string_view path);

[[nodiscard]] std::u16string change_extension(std::u16string_view path,
                                              std::u16string_view extension);

/// Just `name` when `folder` is empty.
[[nodiscard]] std::u16string join_path(std::u16string_view folder, std::u16string_view name);

/// The form in which paths are compared: expanded, in lower case, with no trailing separator.
[[nodiscard]] std::u16string normalize_path(std::u16string_view path);

[[nodiscard]] bool same_path(std::u16string_view a, std::u16string_view b);

/// Compares characters, not names: "\Storage" is a prefix of "\Storage Card\a.wav".
[[nodiscard]] bool is_path_prefix(std::u16string_view prefix, std::u16string_view path);

} // namespace liba
