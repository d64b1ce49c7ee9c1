#include "audio/mpc/decoder_mpc.h"

#include "audio/codec/pcm.h"
#include "audio/mpc/mpc_stream.h"

#include <mpc/mpcdec.h>

#include <algorithm>
#include <array>

namespace audio {
namespace {

MpcStream& stream_of(mpc_reader* reader)
{
    return *static_cast<MpcStream*>(reader->data);
}

mpc_int32_t read_bytes(mpc_reader* reader, void* buffer, mpc_int32_t size)
{
    const std::span bytes(static_cast<std::byte*>(buffer), std::max(size, 0));
    return static_cast<mpc_int32_t>(stream_of(reader).read(bytes));
}

mpc_bool_t seek(mpc_reader* reader, mpc_int32_t offset)
{
    return stream_of(reader).set_position(offset);
}

mpc_int32_t tell(mpc_reader* reader)
{
    return static_cast<mpc_int32_t>(stream_of(reader).get_position());
}

mpc_int32_t get_size(mpc_reader* reader)
{
    return static_cast<mpc_int32_t>(stream_of(reader).size());
}

mpc_bool_t can_seek(mpc_reader* /*reader*/)
{
    return MPC_TRUE;
}

/// In this order the comparisons also tame what a damaged frame makes: not a number.
std::int16_t to_16_bits(float sample)
{
    constexpr float full_scale = 32768.0F;
    return static_cast<std::int16_t>(
        std::min(full_scale - 1, std::max(-full_scale, sample * full_scale)));
}

/// What the header promises, as far as the stream can hold it.
std::int64_t length_of(mpc_streaminfo info, const MpcStream& stream)
{
    const std::int64_t frames = stream.frame_limit(std::int64_t{1} << info.block_pwr);
    info.samples = std::min<mpc_uint64_t>(
        info.samples,
        std::max<std::int64_t>(frames * MPC_FRAME_LENGTH - MPC_DECODER_SYNTH_DELAY, 0));
    return info.beg_silence < info.samples ? mpc_streaminfo_get_length_samples(&info) : 0;
}

} // namespace

struct DecoderMPC::Library {
    explicit Library(std::u16string_view path)
        : stream(path)
    {}

    /// Has the library read the stream from its header on.
    bool start()
    {
        demux.reset(mpc_demux_init(&reader));
        return demux != nullptr;
    }

    MpcStream stream;
    mpc_reader reader{read_bytes, seek, tell, get_size, can_seek, &stream};
    std::unique_ptr<mpc_demux, decltype(&mpc_demux_exit)> demux{nullptr, mpc_demux_exit};
    mpc_streaminfo info{};
    std::array<float, MPC_DECODER_BUFFER_LENGTH> samples{};
};

DecoderMPC::DecoderMPC(std::u16string_view path)
{
    auto library = std::make_unique<Library>(path);
    if (!library->stream.is_ok() || !library->start())
        return;

    mpc_streaminfo& info = library->info;
    mpc_demux_get_info(library->demux.get(), &info);
    describe(static_cast<int>(info.channels), static_cast<int>(info.sample_freq),
             info.average_bitrate, length_of(info, library->stream));
    library_ = std::move(library);
}

DecoderMPC::~DecoderMPC() = default;

PCMData DecoderMPC::get_data(int frames)
{
    const liba::Lock lock(mutex_);
    if (pending_.buffer.empty() && !at_end())
        pending_ = decode_frame();
    return take_frames(pending_, frames);
}

PCMData DecoderMPC::decode_frame()
{
    // A seek lands some frames early, and those decode to nothing.
    mpc_frame_info frame{.buffer = library_->samples.data()};
    do {
        if (mpc_demux_decode(library_->demux.get(), &frame) != MPC_STATUS_OK || frame.bits == -1)
            return {};
    } while (frame.samples == 0);

    const int frames = static_cast<int>(
        std::min<Position>({frame.samples, MPC_FRAME_LENGTH, get_length() - position_}));
    PCMData decoded =
        make_pcm({get_channels(), decoded_bits_per_sample, get_sample_rate()}, frames);
    const auto samples = writable_samples_of(decoded);
    std::ranges::transform(std::span(library_->samples).first(samples.size()), samples.begin(),
                           to_16_bits);
    position_ += frames;
    return decoded;
}

bool DecoderMPC::is_ok() const
{
    const liba::Lock lock(mutex_);
    return library_ != nullptr;
}

void DecoderMPC::set_position(Position position)
{
    const liba::Lock lock(mutex_);
    position_ = std::clamp<Position>(position, 0, get_length());
    if (at_end())
        return;

    // A packet of version 8 decodes without those before it; version 7 needs a few frames.
    const Position packet_length = Position{MPC_FRAME_LENGTH} << library_->info.block_pwr;
    const Position skipped = library_->stream.restart_without(position_ / packet_length);
    // Where the walk gave up before the frame sought, the seek lands as far as it went.
    position_ = std::min<Position>(
        position_, (skipped + MpcStream::frames_left_to_library + 1) * packet_length - 1);
    if (library_->start()) {
        mpc_demux_seek_sample(library_->demux.get(), position_ - skipped * packet_length);
        return;
    }
    // As when the file has changed since it was opened: nothing more can be decoded.
    library_.reset();
    position_ = get_length();
}

} // namespace audio
