#pragma once

#include "audio/codec/block_decoder_pcm.h"
#include "audio/mp3/file_reader_mp3.h"
#include "audio/mp3/mp3dec.h"

namespace audio {

/// Decodes the MPEG frame that each slice begins with. Damaged frames are skipped, and so are those
/// at 12000, 16000 and 32000 Hz.
class DecoderMP3 final : public BlockDecoderPCM<MP3Data> {
public:
    /// Bounds each pull by what `reader`, the source, reads. The reader must outlive the decoder.
    void bound_reads_of(FileReaderMP3& reader) { reader_ = &reader; }

private:
    PCMData decode_block(const MP3Data& coded) override;
    [[nodiscard]] std::int64_t bytes_read_by_source() const override;
    void give_up() override;

    Mp3Dec context_ = mp3dec_create();
    FileReaderMP3* reader_ = nullptr;
};

} // namespace audio
