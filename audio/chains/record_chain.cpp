/*
 * Builds the chain that records into one file: PCM enters at get_input(), passes through the
 * encoder and ends in the writer. For PCM the writer plays all of these parts itself. A chain is
 * made from a path or from a file already open, and the type of that target selects the
 * WritingChain constructor. Through visit(), a reader of the same format is linked to the writer
 * directly, past the encoder.
 */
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

/// A file that a writer opens itself.
struct FileAt {
    std::u16string_view path;
    bool append = false;
};

/// What all chains have: a writer, which takes what `Reader` reads.
template <typename Writer, typename Reader>
class WritingChain : public RecordChain {
public:
    WritingChain(std::u16string_view codec, FileAt target)
        : writer_(target.path, target.append)
        , codec_(codec)
    {}

    WritingChain(std::u16string_view codec, os::File created)
        : writer_(std::move(created))
        , codec_(codec)
    {}

    FileWriter* get_file_writer() override { return &writer_; }
    std::u16string_view get_codec_name() const override { return codec_; }

    using RecordChain::visit;
    // Overrides one overload of six. The using-declaration above keeps the other five visible,
    // which this one would otherwise hide by its name.
    bool visit(Reader& reader) override
    {
        connect(reader, &writer_);
        return true;
    }

protected:
    Writer writer_;

private:
    // A view, so the chains are given the constants of codec_name, which last as long as the
    // program, and not the caller's `codec`, which may not.
    std::u16string_view codec_;
};

class RecordChainWAV final : public WritingChain<FileWriterWAVPCM, FileReaderWAVPCM> {
public:
    // One template serves both kinds of target: forwarding copies a FileAt but moves an os::File
    // into the writer.
    template <typename Target>
    explicit RecordChainWAV(Target&& target)
        : WritingChain(codec_name::pcm, std::forward<Target>(target))
    {}

    Consumer<PCMData>* get_input() override { return &writer_; }
    Encoder* get_encoder() override { return &writer_; }
};

template <typename Coder, typename Writer, typename Reader>
class RecordChainBase : public WritingChain<Writer, Reader> {
public:
    template <typename Target, typename... Settings>
    RecordChainBase(Target&& target, std::u16string_view codec, Settings... encoder_settings)
        : WritingChain<Writer, Reader>(codec, std::forward<Target>(target))
        , encoder_(encoder_settings...)
    {
        // Linked in the body, when both ends exist: the writer is constructed with the base class,
        // the encoder after it.
        connect(encoder_, &this->writer_);
    }

    Consumer<PCMData>* get_input() override { return &encoder_; }
    Encoder* get_encoder() override { return &encoder_; }

protected:
    Coder encoder_; ///< Goes before the writer, which so gets what it pushes last.
};

class RecordChainMP3 final : public RecordChainBase<EncoderMP3, FileWriterMP3, FileReaderMP3> {
public:
    // `append` is for the encoder. The writer learns of it from the target, so the two must agree:
    // a FileAt carries the same flag, and an os::File goes with false.
    template <typename Target>
    RecordChainMP3(Target&& target, int bitrate, bool append)
        : RecordChainBase(std::forward<Target>(target), codec_name::mp3, bitrate,
                          append ? EncoderMP3::Rate::Keep : EncoderMP3::Rate::Choose)
    {}
};

class RecordChainADPCM final
    : public RecordChainBase<EncoderADPCM, FileWriterWAVADPCM, FileReaderWAVADPCM> {
public:
    template <typename Target>
    explicit RecordChainADPCM(Target&& target)
        : RecordChainBase(std::forward<Target>(target), codec_name::adpcm)
    {
        // The encoder's block size is taken from the writer, so that the blocks fit the file being
        // written. This has to happen before any audio arrives.
        encoder_.set_block_align(writer_.get_block_align());
    }
};

using RecordChainGSM = RecordChainBase<EncoderGSM, FileWriterWAVGSM, FileReaderWAVGSM>;

} // namespace

std::unique_ptr<RecordChain> make_record_chain(std::u16string_view path, std::u16string_view codec,
                                               int bitrate, bool append)
{
    const FileAt target{path, append};
    if (codec == codec_name::pcm)
        return std::make_unique<RecordChainWAV>(target);
    if (codec == codec_name::mp3)
        return std::make_unique<RecordChainMP3>(target, bitrate, append);
    if (codec == codec_name::adpcm)
        return std::make_unique<RecordChainADPCM>(target);
    // This chain is a bare alias without a constructor of its own, so it is told its name here.
    if (codec == codec_name::gsm)
        return std::make_unique<RecordChainGSM>(target, codec_name::gsm);
    // The user chose to append to this file, which is played as any other, so it is told why not.
    if (append) {
        platform::report("not appending to \"" + platform::to_utf8(path) + "\": its " +
                         platform::to_utf8(codec) + " audio is played but never recorded");
    }
    // Without `append` an unknown codec gives null and no report.
    return nullptr;
}

// Takes the file over. At most one branch runs, so it is moved from at most once; for an unknown
// codec it stays in `created` and goes with it.
std::unique_ptr<RecordChain> make_record_chain(os::File created, std::u16string_view codec,
                                               int bitrate)
{
    if (codec == codec_name::pcm)
        return std::make_unique<RecordChainWAV>(std::move(created));
    if (codec == codec_name::mp3)
        return std::make_unique<RecordChainMP3>(std::move(created), bitrate, false);
    if (codec == codec_name::adpcm)
        return std::make_unique<RecordChainADPCM>(std::move(created));
    if (codec == codec_name::gsm)
        return std::make_unique<RecordChainGSM>(std::move(created), codec_name::gsm);
    return nullptr;
}

} // namespace audio
