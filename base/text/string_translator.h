#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace liba {

/// Texts by key, from files that hold a key, white space and a text on each line.
///
/// A file is in the ANSI code page, or in UTF-16LE with a byte-order mark. A line that begins with
/// "//" is a comment. After a key that ends in "=", the white space belongs to the text.
class StringTranslator {
public:
    /// A language holds a few hundred short texts, some 3 KB, or twice that in UTF-16. This leaves
    /// room for a hundred times as many, and keeps a stray huge file from making every start and
    /// every dialog wait while it is read.
    static constexpr std::int64_t largest_file = 1 << 20;

    StringTranslator() = default;
    explicit StringTranslator(std::u16string_view path);

    /// Adds the file's entries, which replace those of the same key. False, with nothing changed,
    /// when the file can't be opened or is larger than `largest_file`; that is said once on
    /// standard error.
    bool load(std::u16string_view path);

    [[nodiscard]] std::u16string translate(std::u16string_view key,
                                           std::u16string_view fallback) const;

    /// The file that was loaded last, as it was named.
    [[nodiscard]] const std::u16string& get_path() const { return path_; }

private:
    /// Where an entry's key and text lie in `texts_`. So small, and with the texts left where they
    /// were read, a table costs a few times its file rather than some hundred bytes a line.
    struct Entry {
        std::uint32_t key_start;
        std::uint32_t text_start;
        std::uint32_t key_size;
        std::uint32_t text_size;
    };

    /// Keeps the text of a file in `texts_`, and its entries where they lie.
    void parse(std::u16string file_text);
    /// `key` and `text` lie in `texts_`.
    void set(std::u16string_view key, std::u16string_view text);
    [[nodiscard]] std::u16string_view key_of(const Entry& entry) const;

    /// Of the slot that holds `key`, or of the free one where it would go.
    [[nodiscard]] size_t slot_index(std::u16string_view key) const;
    [[nodiscard]] const Entry* find(std::u16string_view key) const;
    void grow_slots();

    std::u16string texts_; ///< Of every file loaded, one after another.
    std::vector<Entry> entries_;
    /// A hash table of `entries_`, each slot an index plus one, or 0 when free; never more than
    /// half full, so that a search ends soon.
    std::vector<std::uint32_t> slots_;
    std::u16string path_;
};

} // namespace liba
