#pragma once

#include "audio/codec/decoding_reader.h"
#include "audio/ogg/ogg_file.h"

#include <atomic>
#include <memory>

struct OggVorbis_File;

namespace audio {

/// Reads and decodes an Ogg Vorbis file with tremor.
class DecoderVorbis final : public DecodingReader {
public:
    explicit DecoderVorbis(std::u16string_view path);
    ~DecoderVorbis() override;

    /// At most `frames` frames, and no more than one packet holds. A damaged place gives one empty
    /// slice; the next pull goes on behind it.
    PCMData get_data(int frames) override;

    [[nodiscard]] bool is_ok() const override { return stream_ != nullptr; }
    /// Where the last read or seek left the reader; it never waits for one that is under way.
    [[nodiscard]] Position get_position() const override { return position_; }
    void set_position(Position position) override;

private:
    void start_over();
    void settle_position();

    mutable liba::Mutex mutex_; ///< tremor is for one thread at a time.
    OggFile file_;
    std::unique_ptr<OggVorbis_File> stream_;
    std::atomic<Position> position_ = 0;
};

} // namespace audio
