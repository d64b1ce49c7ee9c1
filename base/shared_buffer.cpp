/*
 * Counts the handles on each block and copies bytes only when a write would reach another handle.
 * Writers go through `make_unique`, which first gives the handle a block of its own; `swap` hands
 * blocks over, and the last `release` deletes the block.
 */
#include "base/shared_buffer.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace liba {

// The count is our own because shared_ptr's use_count orders nothing: it could not tell a writer
// that the last reader on another thread has finished.
struct SharedBuffer::Block {
    std::unique_ptr<std::byte[]> data;
    std::atomic<int> handles = 1;
};

SharedBuffer::SharedBuffer(size_t size)
    : block_(new Block{std::make_unique_for_overwrite<std::byte[]>(size)})
    , bytes_(block_->data.get(), size)
{}

SharedBuffer::SharedBuffer(std::span<const std::byte> bytes)
    : SharedBuffer(bytes.size())
{
    std::copy_n(bytes.data(), bytes.size(), bytes_.data());
}

SharedBuffer::SharedBuffer(const SharedBuffer& source, size_t offset, size_t length)
    : block_(source.block_)
    , bytes_(source.bytes_.subspan(offset, length))
{
    // `source` keeps its own count meanwhile, so the block can't go before this handle is counted.
    if (block_)
        ++block_->handles;
}

SharedBuffer::SharedBuffer(const SharedBuffer& other)
    : SharedBuffer(other, 0, other.size())
{}

SharedBuffer& SharedBuffer::operator=(SharedBuffer other) noexcept
{
    // The old block leaves with `other` and is released when that parameter is destroyed.
    swap(other);
    return *this;
}

std::span<std::byte> SharedBuffer::make_unique()
{
    // Only the viewed bytes are copied: a 10-byte view of a 100-byte block gets a block of 10.
    if (block_ && block_->handles > 1)
        *this = SharedBuffer(bytes());
    return bytes_;
}

void SharedBuffer::fill(std::byte value)
{
    std::ranges::fill(make_unique(), value);
}

size_t SharedBuffer::write_at(size_t position, const SharedBuffer& source)
{
    // `position` must not exceed the size. With 10 bytes, position 6 and a source of 8, 4 are
    // copied.
    const auto room = make_unique().subspan(position);
    const size_t count = std::min(source.size(), room.size());
    std::copy_n(source.data(), count, room.data());
    return count;
}

void SharedBuffer::swap(SharedBuffer& other) noexcept
{
    std::swap(block_, other.block_);
    std::swap(bytes_, other.bytes_);
}

void SharedBuffer::release()
{
    // `block_` isn't cleared, so the handle must not be used afterwards.
    if (block_ && --block_->handles == 0)
        delete block_;
}

} // namespace liba
