#include "audio/codec/file_window.h"

namespace audio {
namespace {

/// Large enough that a walk of tiny headers costs little more than the reads of its bytes.
constexpr size_t window_size = 64 << 10;

} // namespace

FileWindow::FileWindow(os::File& file)
    : file_(file)
    , bytes_(window_size)
{}

void FileWindow::read_window_at(std::int64_t offset)
{
    start_ = offset;
    ++reads_;
    length_ = file_.set_position(offset) ? file_.read(bytes_) : 0;
    bytes_read_ += static_cast<std::int64_t>(length_);
}

} // namespace audio
