#pragma once

#include "audio/codec/pcm.h"
#include "audio/flow/consumer.h"
#include "audio/flow/provider.h"

namespace audio {

/// Collects audio into blocks and encodes each one as it becomes full; a last, partly filled block
/// is never encoded. The first slice that the codec can take fixes the format, and slices of any
/// other are dropped.
template <typename Coded>
class BlockEncoderPCM : public Consumer<PCMData>, public Provider<Coded> {
public:
    void on_data(const PCMData& slice) override
    {
        const liba::Lock lock(mutex());
        if (!accepts(slice))
            return;
        for (PCMData rest = slice; !rest.buffer.empty();) {
            rest = rest.after(collect(rest));
            if (is_full())
                this->push(encode_collected());
        }
    }

    /// One block, whatever the count. Empty if the source runs dry or gives another format before
    /// the block is full; a later call goes on with the same block.
    Coded get_data(int /*count*/) override
    {
        const liba::Lock lock(mutex());
        do {
            // Until there is a block, one frame is all it takes to learn the format.
            const PCMData slice = pull(block_.buffer.empty() ? 1 : missing_frames());
            if (!accepts(slice))
                return {};
            collect(slice);
        } while (!is_full());
        return encode_collected();
    }

private:
    /// Room for one block of audio like `sample`; empty if the codec can't take that format.
    virtual PCMData make_block(const PCMData& sample) = 0;

    virtual Coded encode_block(const PCMData& block) = 0;

    bool accepts(const PCMData& slice)
    {
        if (slice.buffer.empty())
            return false;
        if (block_.buffer.empty())
            block_ = make_block(slice);
        return !block_.buffer.empty() && same_pcm_format(block_.format, slice.format);
    }

    /// Returns how many bytes of the slice the block had room for.
    std::size_t collect(const PCMData& slice)
    {
        const std::size_t count = block_.buffer.write_at(fill_, slice.buffer);
        fill_ += count;
        return count;
    }

    Coded encode_collected()
    {
        fill_ = 0;
        return encode_block(block_);
    }

    [[nodiscard]] bool is_full() const { return fill_ == block_.buffer.size(); }

    [[nodiscard]] int missing_frames() const
    {
        return block_.frames() - static_cast<int>(fill_) / block_.format.bytes_per_frame();
    }

    PCMData block_;
    std::size_t fill_ = 0; ///< In bytes.
};

} // namespace audio
