#include "audio/codec/file_window.h"

#include <algorithm>

namespace audio {
namespace {

/// Large enough that a walk of tiny headers costs little more than the reads of its bytes.
constexpr size_t window_size = 64 << 10;

} // namespace

FileWindow::FileWindow(os::File& file)
    : file_(file)
    , bytes_(window_size)
{}

std::span<const std::byte> FileWindow::bytes_at(std::int64_t offset, size_t size)
{
    const auto end = start_ + static_cast<std::int64_t>(length_);
    if (offset < start_ || offset + static_cast<std::int64_t>(size) > end) {
        start_ = offset;
        ++reads_;
        length_ = file_.set_position(offset) ? file_.read(bytes_) : 0;
    }
    const auto from = static_cast<size_t>(offset - start_);
    return std::span(bytes_).first(length_).subspan(from, std::min(size, length_ - from));
}

} // namespace audio
