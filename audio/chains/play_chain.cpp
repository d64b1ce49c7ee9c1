/*
 * Picks the chain that plays a file by constructing the table's candidates in order and returning
 * the first whose reader is_ok(). Before that, the bytes behind any ID3v2 tags are read once and
 * rule out candidates whose signature they lack. A chain either has a reader that gives PCM itself
 * or links its reader to a decoder on construction, and callers see just the PlayChain interface.
 */
#include "audio/chains/play_chain.h"

#include "audio/codec/file_window.h"
#include "audio/mp3/decoder_mp3.h"
#include "audio/mp3/file_reader_mp3.h"
#include "audio/mp3/id3v1_tag.h"
#include "audio/mp3/id3v2_tag.h"
#include "audio/mpc/decoder_mpc.h"
#include "audio/ogg/decoder_vorbis.h"
#include "audio/wav/decoder_adpcm.h"
#include "audio/wav/decoder_gsm.h"
#include "audio/wav/file_reader_wav.h"
#include "base/files/path.h"
#include "platform/sound/wave_format.h"

#include <algorithm>
#include <vector>

namespace audio {
namespace {

template <typename Reader>
class PlayChainReaderOnlyBase : public PlayChain {
public:
    // The file name is the title to begin with, and PlayChainMP3 may replace it. `codec` is kept
    // as a view, so its text must outlive the chain, as the constants in the table do.
    PlayChainReaderOnlyBase(std::u16string_view path, std::u16string_view codec)
        : reader_(path)
        , title_(liba::path_file_name(path))
        , codec_(codec)
    {}

    FileReader* get_file_reader() override { return &reader_; }
    std::u16string_view get_codec_name() const override { return codec_; }
    const std::u16string& get_title() const override { return title_; }
    // `Reader` is the concrete type here, so the matching visit() overload is chosen at compile
    // time. Through a FileReader pointer it couldn't be.
    bool accept(RecordChain& chain) override { return chain.visit(reader_); }

protected:
    Reader reader_;
    std::u16string title_;

private:
    std::u16string_view codec_;
};

/// For a reader that gives PCM itself.
template <typename Reader>
class PlayChainReaderOnly final : public PlayChainReaderOnlyBase<Reader> {
public:
    using PlayChainReaderOnlyBase<Reader>::PlayChainReaderOnlyBase;

    Provider<PCMData>* get_output() override { return &this->reader_; }
};

template <typename Reader, typename Decoder>
class PlayChainReaderDecoder : public PlayChainReaderOnlyBase<Reader> {
public:
    PlayChainReaderDecoder(std::u16string_view path, std::u16string_view codec)
        : PlayChainReaderOnlyBase<Reader>(path, codec)
    {
        connect(this->reader_, &decoder_);
    }

    Provider<PCMData>* get_output() override { return &decoder_; }

protected:
    // Destroyed before the reader it is linked to, which lives in the base class.
    Decoder decoder_;
};

class PlayChainMP3 final : public PlayChainReaderDecoder<FileReaderMP3, DecoderMP3> {
public:
    PlayChainMP3(std::u16string_view path, std::u16string_view codec)
        : PlayChainReaderDecoder(path, codec)
    {
        decoder_.bound_reads_of(reader_);
        // A missing or empty title leaves the file name in place.
        if (ID3v1Tag tag = read_id3v1(path); !tag.title.empty())
            title_ = std::move(tag.title);
    }
};

template <typename Chain>
std::unique_ptr<PlayChain> make(std::u16string_view path, std::u16string_view codec)
{
    return std::make_unique<Chain>(path, codec);
}

struct Candidate {
    std::u16string_view codec;
    // A plain function pointer, one instance of make() for each chain type, which lets the table
    // be constexpr.
    std::unique_ptr<PlayChain> (*make)(std::u16string_view path, std::u16string_view codec);
    /// What the file has to begin with, behind any ID3v2 tags, for a reader that would search for
    /// it: otherwise the reader isn't tried. Empty for a reader that looks only at the start.
    std::string_view signature = {};
};

constexpr std::string_view ogg_signature = "OggS";

/// MP3 has no signature, and its frames can be imagined in any file, so it comes last.
constexpr Candidate candidates[] = {
    {codec_name::pcm, make<PlayChainReaderOnly<FileReaderWAVPCM>>},
    {codec_name::adpcm, make<PlayChainReaderDecoder<FileReaderWAVADPCM, DecoderADPCM>>},
    {codec_name::gsm, make<PlayChainReaderDecoder<FileReaderWAVGSM, DecoderGSM>>},
    {codec_name::vorbis, make<PlayChainReaderOnly<DecoderVorbis>>, ogg_signature},
    {codec_name::mpc, make<PlayChainReaderOnly<DecoderMPC>>},
    {codec_name::mp3, make<PlayChainMP3>},
};

// True for an empty signature whatever the bytes, so such candidates are tried even when nothing
// could be read. False if there are fewer bytes than the signature has.
bool begins_with(std::span<const std::byte> bytes, std::string_view signature)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())
        .starts_with(signature);
}

/// What the file begins with behind its ID3v2 tags, enough for any signature above.
std::vector<std::byte> start_of(std::u16string_view path)
{
    os::File file(path, os::File::Mode::Read);
    if (!file.is_ok())
        return {};
    FileWindow window(file);
    // Empty signatures are left out, since they would match at any place.
    const auto is_known = [](std::span<const std::byte> bytes) {
        return std::ranges::any_of(candidates, [&](const Candidate& candidate) {
            return !candidate.signature.empty() && begins_with(bytes, candidate.signature);
        });
    };
    const auto bytes =
        window.bytes_at(skip_id3v2_tags(window, 0, file.size(), is_known), audio_start_size);
    // Copied, because the window's bytes go away with the window.
    return {bytes.begin(), bytes.end()};
}

} // namespace

std::unique_ptr<PlayChain> make_play_chain(std::u16string_view path)
{
    const std::vector<std::byte> start = start_of(path);
    for (const Candidate& candidate : candidates) {
        // For a file that begins with "RIFF", "OggS" doesn't match, so DecoderVorbis is never
        // constructed, while the five candidates without a signature remain in play. A chain that
        // is turned down is destroyed before the next one is made.
        if (!begins_with(start, candidate.signature))
            continue;
        auto chain = candidate.make(path, candidate.codec);
        if (chain->get_file_reader()->is_ok())
            return chain;
    }
    return nullptr;
}

bool can_play(PlayChain& chain)
{
    const FileReader& reader = *chain.get_file_reader();
    const platform::WaveFormat format{reader.get_channels(), reader.get_bits_per_sample(),
                                      reader.get_sample_rate()};
    // Judges from where the reader stands now, so a file without any audio or one read to its end
    // gives false.
    return !reader.at_end() && format.is_supported();
}

} // namespace audio
