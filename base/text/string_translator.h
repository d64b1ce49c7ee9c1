#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace liba {

/// Texts by key, from files that hold a key, white space and a text on each line.
///
/// A file is in the ANSI code page, or in UTF-16LE with a byte-order mark. A line that begins with
/// "//" is a comment. After a key that ends in "=", the white space belongs to the text.
///
/// Copies share one table, which loading replaces rather than changes, so the forms of a language
/// need to read it only once.
class StringTranslator {
public:
    /// A language holds a few hundred short texts, some 3 KB, or twice that in UTF-16. This leaves
    /// room for a hundred times as many, and keeps a stray huge file from making a start wait
    /// while it is read.
    static constexpr std::int64_t largest_file = 1 << 20;

    StringTranslator() = default;
    explicit StringTranslator(std::u16string_view path);

    /// Adds the file's entries, which replace those of the same key. False, with nothing changed,
    /// when the file can't be opened or is larger than `largest_file`; that is said once on
    /// standard error. Costs some n log n key comparisons for n entries, whatever the keys.
    bool load(std::u16string_view path);

    /// Costs some log n key comparisons.
    [[nodiscard]] std::u16string translate(std::u16string_view key,
                                           std::u16string_view fallback) const;

    /// The file that was loaded last, as it was named.
    [[nodiscard]] const std::u16string& get_path() const { return path_; }

    /// How many times two keys were compared to build and search this table, so that its cost can
    /// be told apart from the time that the machine takes.
    [[nodiscard]] std::uint64_t key_comparisons() const { return comparisons_; }

private:
    /// Where an entry's key and text lie in the texts. So small, and with the texts left where they
    /// were read, a table costs a few times its file rather than some hundred bytes a line.
    struct Entry {
        std::uint32_t key_start;
        std::uint32_t text_start;
        std::uint32_t key_size;
        std::uint32_t text_size;
    };

    /// A sorted vector rather than a hash table: no choice of keys can make it slow to build or
    /// to search, and it takes no room beside the entries.
    struct Table {
        std::u16string texts;       ///< Of every file loaded, one after another.
        std::vector<Entry> entries; ///< By key, each key once.

        [[nodiscard]] std::u16string_view key_of(const Entry& entry) const;
    };

    void parse(const Table& old, std::u16string file_text);

    std::shared_ptr<const Table> table_;
    std::u16string path_;
    mutable std::uint64_t comparisons_ = 0;
};

} // namespace liba
