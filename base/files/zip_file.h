#pragma once

#include "base/files/file.h"

namespace liba {

/// Reads one entry of a zip archive at a time, as if it were a file. Only stored entries are seen:
/// the first compressed or damaged one ends the archive. Until an entry is selected, it is empty.
class ZipFile final : public ResourceReader {
public:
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
    [[nodiscard]] std::int64_t remaining() const;

    os::File archive_;
    std::int64_t next_header_ = 0;
    std::int64_t data_offset_ = 0;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
};

} // namespace liba
