#pragma once

#include "base/files/file.h"
#include "base/nocopy.h"

#include <algorithm>
#include <span>
#include <vector>

namespace audio {

/// Reads a file a window at a time, for a walk that looks at a few bytes in each of many places,
/// mostly forward: chunk or packet headers, of which a file may hold millions. One read each would
/// hold the walk for seconds.
class FileWindow final : liba::Nocopy {
public:
    /// `file` must outlive the window, which leaves its position anywhere.
    explicit FileWindow(os::File& file);

    /// The `size` bytes at `offset`, fewer where the file ends. `size` is that of a header, far
    /// smaller than the window. Valid until the next call.
    ///
    /// Inline, since a walk of tiny headers asks for millions of them in a window.
    [[nodiscard]] std::span<const std::byte> bytes_at(std::int64_t offset, size_t size)
    {
        if (offset < start_ || offset + static_cast<std::int64_t>(size) > end())
            read_window_at(offset);
        const auto from = static_cast<size_t>(offset - start_);
        return std::span(bytes_).first(length_).subspan(from, std::min(size, length_ - from));
    }

    /// How often the window has read the file, which is what a walk costs.
    [[nodiscard]] int reads() const { return reads_; }
    [[nodiscard]] std::int64_t bytes_read() const { return bytes_read_; }

private:
    [[nodiscard]] std::int64_t end() const { return start_ + static_cast<std::int64_t>(length_); }
    void read_window_at(std::int64_t offset);

    os::File& file_;
    std::vector<std::byte> bytes_;
    std::int64_t start_ = 0; ///< Where the bytes were read.
    size_t length_ = 0;      ///< How many of them the file held.
    int reads_ = 0;
    std::int64_t bytes_read_ = 0;
};

} // namespace audio
