#pragma once

#include "base/nocopy.h"

#include <cstddef>
#include <span>
#include <vector>

namespace os {

/// The data of the two text formats ends in a terminating zero character. They are two views of
/// one text, and the only formats that the device's clipboard carries.
enum class ClipboardFormat { Dib, Riff, Text, UnicodeText };

/// What the clipboard held when the reader was made. UI thread only.
class ClipboardReader : liba::Nocopy {
public:
    explicit ClipboardReader(ClipboardFormat format);

    /// Whether there was data of the format.
    [[nodiscard]] bool is_valid() const { return !data_.empty(); }
    [[nodiscard]] size_t size() const { return data_.size(); }
    [[nodiscard]] std::span<const std::byte> data() const { return data_; }

private:
    std::vector<std::byte> data_;
};

/// Zeroed memory for the caller to fill. It replaces the clipboard's content when the writer is
/// destroyed. UI thread only.
class ClipboardWriter : liba::Nocopy {
public:
    ClipboardWriter(ClipboardFormat format, size_t size);
    ~ClipboardWriter();

    /// A writer that is not valid has no memory and leaves the clipboard alone.
    [[nodiscard]] bool is_valid() const { return !data_.empty(); }
    [[nodiscard]] std::span<std::byte> data() { return data_; }

private:
    ClipboardFormat format_;
    std::vector<std::byte> data_;
};

} // namespace os
