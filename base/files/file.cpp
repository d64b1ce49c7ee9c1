#include "base/files/file.h"

#include "base/files/path.h"

#include <cerrno>

namespace os {
namespace {

/// Beyond any disk, and low enough that adding two positions can't overflow.
constexpr std::int64_t furthest_position = std::int64_t{1} << 60;

} // namespace

File::File(std::u16string_view path, Mode mode)
    : file_(platform::File::open(liba::system_path(path), mode))
{
    if (!file_) {
        open_error_ = {errno, std::generic_category()};
        add_error(u"can't open file");
    } else if (mode == Mode::Append) {
        position_ = file_->size();
    }
}

File::File(File&& other) noexcept
    : file_(std::move(other.file_))
    , position_(other.position_)
    , open_error_(other.open_error_)
{
    if (!other.is_ok())
        add_error(u"can't open file");
    other.file_.reset();
    other.add_error(u"moved away");
}

size_t File::read(std::span<std::byte> buffer)
{
    const size_t count = is_ok() ? file_->read_at(position_, buffer) : 0;
    position_ += static_cast<std::int64_t>(count);
    return count;
}

size_t File::write(std::span<const std::byte> bytes)
{
    const size_t count = is_ok() ? file_->write_at(position_, bytes) : 0;
    position_ += static_cast<std::int64_t>(count);
    return count;
}

std::int64_t File::skip(std::int64_t count)
{
    return count <= furthest_position && set_position(position_ + count) ? count : 0;
}

std::int64_t File::size() const
{
    return is_ok() ? file_->size() : 0;
}

std::int64_t File::get_position() const
{
    return is_ok() ? position_ : 0;
}

bool File::set_position(std::int64_t position)
{
    if (!is_ok() || position < 0 || position > furthest_position)
        return false;
    position_ = position;
    return true;
}

bool File::truncate(std::int64_t position)
{
    return set_position(position) && file_->resize(position);
}

bool File::flush()
{
    return is_ok() && file_->flush();
}

} // namespace os
