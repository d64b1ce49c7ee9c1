#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mp3enc {

/// Packs bits into bytes, the most significant first.
class BitWriter {
public:
    /// `storage` has room for all that will be written.
    explicit BitWriter(std::span<std::byte> storage)
        : storage_(storage)
    {}

    /// Appends a `value` that fits in `count` bits, 32 at most.
    void put_bits(std::uint32_t value, int count)
    {
        pending_ = (pending_ << count) | value;
        pending_bits_ += count;
        if (pending_bits_ >= 32)
            store_bytes(4);
    }

    /// All that was written, which has to come to a whole number of bytes.
    std::span<const std::byte> finish()
    {
        assert(pending_bits_ % 8 == 0);
        store_bytes(pending_bits_ / 8);
        return storage_.first(size_);
    }

private:
    void store_bytes(int count)
    {
        for (std::byte& byte : storage_.subspan(size_, count)) {
            pending_bits_ -= 8;
            byte = static_cast<std::byte>(pending_ >> pending_bits_);
        }
        size_ += count;
    }

    std::span<std::byte> storage_;
    std::size_t size_ = 0;
    std::uint64_t pending_ = 0;
    int pending_bits_ = 0;
};

} // namespace mp3enc
