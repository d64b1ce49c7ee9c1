#pragma once

#include "audio/codec/pcm.h"
#include "audio/flow/consumer.h"
#include "audio/flow/provider.h"

namespace audio {

/// Decodes slices of whole coded blocks, and hands the audio out in pieces of the size asked for.
template <typename Coded>
class BlockDecoderPCM : public Provider<PCMData>, public Consumer<Coded> {
public:
    /// At most `frames` frames. What can't be decoded is skipped.
    PCMData get_data(int frames) override
    {
        const liba::Lock lock(this->mutex());
        while (decoded_.buffer.empty()) {
            const Coded coded = this->pull(blocks_for_frames(frames));
            if (coded.buffer.empty())
                return {};
            decoded_ = decode_block(coded);
        }
        return take_frames(decoded_, frames);
    }

    void on_data(const Coded& coded) override
    {
        const liba::Lock lock(this->mutex());
        push(decode_block(coded));
    }

private:
    /// Empty if the slice can't be decoded.
    virtual PCMData decode_block(const Coded& coded) = 0;

    /// How many blocks to pull when `frames` frames are wanted.
    [[nodiscard]] virtual int blocks_for_frames(int /*frames*/) const { return 1; }

    PCMData decoded_; ///< Not handed out yet.
};

} // namespace audio
