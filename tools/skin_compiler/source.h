#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace skin_compiler {

/// Something written in the source, and where: "FILE:LINE".
struct Text {
    std::string text;
    std::string place;
};

using Attributes = std::map<std::string, Text>;

class Mistakes {
public:
    /// What many elements inherit is reported once.
    void add(const std::string& place, const std::string& problem);
    [[nodiscard]] const std::string& lines() const { return lines_; }

private:
    std::string lines_;
    std::set<std::string, std::less<>> known_;
};

/// A style, kind, form, control or picture, with all that it inherits merged in.
struct Element {
    Text name;
    Attributes attributes;
    Attributes values;
    std::vector<Element> controls; ///< In the order in which they are made.
    std::map<std::string, std::size_t, std::less<>> control_index; ///< Into `controls`, by name.
    /// Not less than the number of elements, attributes and values that it holds, itself included:
    /// a copy of it makes no more.
    std::size_t weight = 1;
};

/// The elements, attributes and values that a skin's source may make in all, the copies that
/// `like` makes included. The skins that ship make about 3,000 and 1,400. A copy takes some
/// hundred bytes and is then compiled, so that the limit keeps the compiler within a few dozen
/// megabytes, however often a model is copied into elements that are copied in turn.
inline constexpr std::size_t max_weight = std::size_t{1} << 16;

/// Files that a skin's source includes in all. The skins that ship include two and one.
inline constexpr std::size_t max_includes = 64;

using Elements = std::map<std::string, Element>;

/// A skin as it is written, with its includes read. No value has been looked at yet.
struct Source {
    Element skin;
    std::vector<Text> screens;
    Elements pictures;
    Elements styles;
    Elements kinds;
    Elements forms;
};

/// The largest of our own skin's sources holds less than 7 KB, and a skin with forms for every
/// screen would hold some tens of them. A larger file, or one that can't be read at once and to
/// its end (a pipe, a device), is no source.
inline constexpr std::int64_t largest_source_file = 1 << 20;

/// All of a regular file, taken without waiting; nothing when it is larger than
/// `largest_source_file` or can't be read whole.
[[nodiscard]] std::optional<std::string> read_file(const std::filesystem::path& path);

[[nodiscard]] Source read_source(std::string_view xml, const std::filesystem::path& path,
                                 Mistakes& mistakes);

} // namespace skin_compiler
