#pragma once

#include <map>
#include <string>

namespace liba {

/// Texts by key, from files that hold a key, white space and a text on each line.
///
/// A file is in the ANSI code page, or in UTF-16LE with a byte-order mark. A line that begins with
/// "//" is a comment. After a key that ends in "=", the white space belongs to the text.
class StringTranslator {
public:
    StringTranslator() = default;
    explicit StringTranslator(std::u16string_view path);

    /// Adds the file's entries, which replace those of the same key. False, with nothing changed,
    /// when the file can't be opened.
    bool load(std::u16string_view path);

    [[nodiscard]] std::u16string translate(std::u16string_view key,
                                           std::u16string_view fallback) const;

    /// The file that was loaded last, as it was named.
    [[nodiscard]] const std::u16string& get_path() const { return path_; }

private:
    void parse(std::u16string_view text);

    std::map<std::u16string, std::u16string, std::less<>> table_;
    std::u16string path_;
};

} // namespace liba
