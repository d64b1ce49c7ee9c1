#pragma once

#include <cstddef>
#include <span>

namespace liba {

/// Bytes that are cheap to copy and to cut: handles share one block until one of them writes.
/// Handles of one block may be used on different threads at once; a single handle may not.
class SharedBuffer {
public:
    SharedBuffer() = default;

    /// The bytes are not initialised. They are aligned for any kind of sample.
    explicit SharedBuffer(size_t size);
    explicit SharedBuffer(std::span<const std::byte> bytes);

    /// A view of a part of `source`, which it must lie inside.
    SharedBuffer(const SharedBuffer& source, size_t offset, size_t length);

    SharedBuffer(const SharedBuffer& other);
    SharedBuffer(SharedBuffer&& other) noexcept { swap(other); }
    SharedBuffer& operator=(SharedBuffer other) noexcept;
    ~SharedBuffer() { release(); }

    [[nodiscard]] std::span<const std::byte> bytes() const { return bytes_; }
    [[nodiscard]] const std::byte* data() const { return bytes_.data(); }
    [[nodiscard]] size_t size() const { return bytes_.size(); }
    [[nodiscard]] bool empty() const { return bytes_.empty(); }

    /// The bytes, for writing. They are copied first when another handle shares the block.
    std::span<std::byte> make_unique();

    void fill(std::byte value);

    /// Copies as much of `source` as fits behind `position`, and returns how much that was.
    size_t write_at(size_t position, const SharedBuffer& source);

private:
    struct Block;

    void swap(SharedBuffer& other) noexcept;
    void release();

    /// What an empty buffer points at, so that `data` is never null and costs no allocation.
    alignas(std::max_align_t) static inline std::byte nothing_{};

    Block* block_ = nullptr;
    std::span<std::byte> bytes_{&nothing_, size_t{0}};
};

} // namespace liba
