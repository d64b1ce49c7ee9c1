#include "audio/chains/record_chain.h"

#include "audio/mp3/encoder_mp3.h"
#include "audio/mp3/file_reader_mp3.h"
#include "audio/mp3/file_writer_mp3.h"
#include "audio/wav/encoder_adpcm.h"
#include "audio/wav/encoder_gsm.h"
#include "audio/wav/file_reader_wav.h"
#include "audio/wav/file_writer_wav.h"
#include "platform/device/device.h"
#include "platform/text/unicode.h"

namespace audio {
namespace {

/// What all chains have: a writer, which takes what `Reader` reads.
template <typename Writer, typename Reader>
class WritingChain : public RecordChain {
public:
    WritingChain(std::u16string_view path, std::u16string_view codec, bool append)
        : writer_(path, append)
        , codec_(codec)
    {}

    FileWriter* get_file_writer() override { return &writer_; }
    std::u16string_view get_codec_name() const override { return codec_; }

    using RecordChain::visit;
    bool visit(Reader& reader) override
    {
        connect(reader, &writer_);
        return true;
    }

protected:
    Writer writer_;

private:
    std::u16string_view codec_;
};

class RecordChainWAV final : public WritingChain<FileWriterWAVPCM, FileReaderWAVPCM> {
public:
    RecordChainWAV(std::u16string_view path, bool append)
        : WritingChain(path, codec_name::pcm, append)
    {}

    Consumer<PCMData>* get_input() override { return &writer_; }
    Encoder* get_encoder() override { return &writer_; }
};

template <typename Coder, typename Writer, typename Reader>
class RecordChainBase : public WritingChain<Writer, Reader> {
public:
    template <typename... Settings>
    RecordChainBase(std::u16string_view path, std::u16string_view codec, bool append,
                    Settings... encoder_settings)
        : WritingChain<Writer, Reader>(path, codec, append)
        , encoder_(encoder_settings...)
    {
        connect(encoder_, &this->writer_);
    }

    Consumer<PCMData>* get_input() override { return &encoder_; }
    Encoder* get_encoder() override { return &encoder_; }

protected:
    Coder encoder_; ///< Goes before the writer, which so gets what it pushes last.
};

class RecordChainMP3 final : public RecordChainBase<EncoderMP3, FileWriterMP3, FileReaderMP3> {
public:
    RecordChainMP3(std::u16string_view path, int bitrate, bool append)
        : RecordChainBase(path, codec_name::mp3, append, bitrate,
                          append ? EncoderMP3::Rate::Keep : EncoderMP3::Rate::Choose)
    {}
};

class RecordChainADPCM final
    : public RecordChainBase<EncoderADPCM, FileWriterWAVADPCM, FileReaderWAVADPCM> {
public:
    RecordChainADPCM(std::u16string_view path, bool append)
        : RecordChainBase(path, codec_name::adpcm, append)
    {
        encoder_.set_block_align(writer_.get_block_align());
    }
};

using RecordChainGSM = RecordChainBase<EncoderGSM, FileWriterWAVGSM, FileReaderWAVGSM>;

} // namespace

std::unique_ptr<RecordChain> make_record_chain(std::u16string_view path, std::u16string_view codec,
                                               int bitrate, bool append)
{
    if (codec == codec_name::pcm)
        return std::make_unique<RecordChainWAV>(path, append);
    if (codec == codec_name::mp3)
        return std::make_unique<RecordChainMP3>(path, bitrate, append);
    if (codec == codec_name::adpcm)
        return std::make_unique<RecordChainADPCM>(path, append);
    if (codec == codec_name::gsm)
        return std::make_unique<RecordChainGSM>(path, codec_name::gsm, append);
    // The user chose to append to this file, which is played as any other, so it is told why not.
    if (append) {
        platform::report("not appending to \"" + platform::to_utf8(path) + "\": its " +
                         platform::to_utf8(codec) + " audio is played but never recorded");
    }
    return nullptr;
}

} // namespace audio
