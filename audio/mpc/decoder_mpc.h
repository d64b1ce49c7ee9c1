#pragma once

#include "audio/codec/decoding_reader.h"

#include <atomic>
#include <memory>

namespace audio {

/// Reads and decodes a Musepack file of stream version 7 or 8 with libmpcdec.
class DecoderMPC final : public DecodingReader {
public:
    explicit DecoderMPC(std::u16string_view path);
    ~DecoderMPC() override;

    /// At most `frames` frames, all of one Musepack frame. Its rest is kept for the next pulls,
    /// even across a seek, and the position already counts it.
    PCMData get_data(int frames) override;

    /// Until a seek finds that the file can't be read from its start any more.
    [[nodiscard]] bool is_ok() const override;
    /// Where the last read or seek left the reader; it never waits for one that is under way.
    [[nodiscard]] Position get_position() const override { return position_; }
    void set_position(Position position) override;

private:
    struct Library;

    PCMData decode_frame();

    mutable liba::Mutex mutex_; ///< Guards all below, and the changes of `position_`.
    std::unique_ptr<Library> library_;
    PCMData pending_;
    std::atomic<Position> position_ = 0;
};

} // namespace audio
