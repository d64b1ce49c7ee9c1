#pragma once

#include "base/files/file.h"

#include <optional>
#include <string>
#include <vector>

namespace liba {

/// Reads one entry of a zip archive at a time, as if it were a file. Only stored entries are seen:
/// the first compressed or damaged one ends the archive. Until an entry is selected, it is empty.
///
/// The entries are listed once, as the archive opens, so that a search reads no header.
class ZipFile final : public ResourceReader {
public:
    /// A skin holds at most 256 pictures, each with a mask or an alpha companion and made ready
    /// for three larger scales: 2,048 files and the skin. The skins that ship hold five. An
    /// archive of more is refused with a line on standard error, and then holds nothing.
    static constexpr std::size_t max_entries = 4096;

    explicit ZipFile(std::u16string_view path);

    /// Selects the first entry whose name is the same path as `name`.
    bool find(std::u16string_view name);

    /// Selects the following entry and gives its name; empty when there is none.
    std::u16string next_entry();

    /// Where the entry's bytes begin in the archive.
    [[nodiscard]] std::int64_t data_offset() const { return data_offset_; }

    /// Neither reaches outside the entry, and `skip` does not move backward.
    size_t read(std::span<std::byte> buffer) override;
    std::int64_t skip(std::int64_t count) override;

    [[nodiscard]] std::int64_t size() const override { return size_; }
    [[nodiscard]] std::int64_t get_position() const override { return position_; }
    bool set_position(std::int64_t position) override;

private:
    struct Entry {
        std::string name; ///< As stored, in the ANSI code page.
        std::int64_t data_offset = 0;
        std::int64_t size = 0;
    };

    /// False when the archive holds more entries than it may.
    bool list_entries();
    /// Made at the first search, for a reader that only walks needs none.
    void index_entries();
    void select(std::size_t index);
    [[nodiscard]] std::int64_t remaining() const;

    os::File archive_;
    std::vector<Entry> entries_; ///< In the archive's order.
    struct Key {
        std::string path; ///< As `same_path` compares it, in UTF-8.
        std::size_t index = 0;
    };
    std::optional<std::vector<Key>> by_path_; ///< Sorted by path, and then in the archive's order.
    std::size_t next_ = 0;                    ///< The entry that `next_entry` selects.
    std::int64_t data_offset_ = 0;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
};

} // namespace liba
