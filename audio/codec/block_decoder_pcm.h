#pragma once

#include "audio/codec/pcm.h"
#include "audio/flow/consumer.h"
#include "audio/flow/provider.h"

#include <cstdint>

namespace audio {

/// Decodes slices of whole coded blocks, and hands the audio out in pieces of the size asked for.
template <typename Coded>
class BlockDecoderPCM : public Provider<PCMData>, public Consumer<Coded> {
public:
    /// How many slices in a row that don't decode a pull passes over before it gives up, as at the
    /// end of the stream. Damage spoils a few; a thousand MP3 frames are half a minute of sound,
    /// and are passed over in milliseconds.
    static constexpr int most_skipped_slices = 1000;

    /// How many bytes a source that counts them may read for one pull, searches and the slices
    /// that are skipped included, before the pull gives up for good. Damage spoils a few kilobytes,
    /// and a thousand of the longest MP3 frames are less than 2 MB: this is four of the longest
    /// searches for a frame, and is read in a few milliseconds, so that a stop never waits long.
    static constexpr std::int64_t longest_pull = 4 << 20;

    /// At most `frames` frames. What can't be decoded is skipped, up to `most_skipped_slices` or
    /// `longest_pull`.
    PCMData get_data(int frames) override
    {
        const liba::Lock lock(this->mutex());
        const std::int64_t start = bytes_read_by_source();
        for (int skipped = 0; decoded_.buffer.empty(); ++skipped) {
            if (skipped == most_skipped_slices)
                return {};
            if (bytes_read_by_source() - start >= longest_pull) {
                give_up();
                return {};
            }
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

    /// All that the source has read, for a source that counts it; else 0.
    [[nodiscard]] virtual std::int64_t bytes_read_by_source() const { return 0; }

    /// Ends the source's stream here, once a pull has read `longest_pull` bytes in vain.
    virtual void give_up() {}

    PCMData decoded_; ///< Not handed out yet.
};

} // namespace audio
