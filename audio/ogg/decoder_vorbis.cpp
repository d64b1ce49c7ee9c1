#include "audio/ogg/decoder_vorbis.h"

#include "audio/codec/pcm.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cerrno>

namespace audio {
namespace {

constexpr int most_frames_per_pull = 8192;

/// A file may be several streams in a row, its links. To tremor this number means all of them or
/// the current one, whichever makes sense.
constexpr int any_link = -1;

OggFile& file_of(void* source)
{
    return *static_cast<OggFile*>(source);
}

size_t read_items(void* buffer, size_t size, size_t count, void* source)
{
    OggFile& file = file_of(source);
    const size_t read = file.read({static_cast<std::byte*>(buffer), size * count});
    // A seek that finds the file's end steps back from it a kilobyte at a time, and may then land
    // at the end; one that fails to read gives up at once, as a pull does.
    if (read == 0 && file.is_cut())
        errno = EFBIG;
    return read / size;
}

int seek(void* source, ogg_int64_t offset, int whence)
{
    OggFile& file = file_of(source);
    if (whence == SEEK_SET)
        file.set_position(offset);
    else if (whence == SEEK_CUR)
        file.skip(offset);
    else if (whence == SEEK_END)
        file.set_position(file.size() + offset);
    return 0;
}

int leave_open(void* /*source*/)
{
    return 0;
}

long tell(void* source)
{
    return file_of(source).get_position();
}

PCMFormat current_format(OggVorbis_File& stream)
{
    const vorbis_info& info = *ov_info(&stream, any_link);
    return {info.channels, FileReader::decoded_bits_per_sample, static_cast<int>(info.rate)};
}

constexpr ov_callbacks callbacks{read_items, seek, leave_open, tell};

/// Seeks as tremor does, with at most `OggFile::most_seek_bytes` read. False if that was too few.
bool seek_within_bound(OggVorbis_File& stream, OggFile& file, FileReader::Position position)
{
    file.begin_bounded(OggFile::most_seek_bytes);
    ov_pcm_seek(&stream, position);
    return file.end_bounded();
}

/// tremor decodes on when it has failed to build a link's code books, and divides by zero.
bool has_sound_code_books(OggVorbis_File& stream)
{
    for (int link = 0; link < ov_streams(&stream); ++link) {
        vorbis_dsp_state trial{};
        const bool built = vorbis_synthesis_init(&trial, ov_info(&stream, link)) == 0;
        vorbis_dsp_clear(&trial);
        if (!built)
            return false;
    }
    return true;
}

/// Opens tremor on `file`, at the start of its sound. False if it takes the file for no stream,
/// or for one that it can't decode; the code books are looked at before anything is decoded.
bool open(OggVorbis_File& stream, OggFile& file)
{
    if (ov_open_callbacks(&file, &stream, nullptr, 0, callbacks) < 0)
        return false;
    if (!has_sound_code_books(stream)) {
        ov_clear(&stream);
        return false;
    }
    // Opening may leave tremor behind a first link that is only one page long.
    if (ov_pcm_tell(&stream) != 0)
        seek_within_bound(stream, file, 0);
    return true;
}

/// tremor divides by the duration in milliseconds without a look at it.
double bitrate_of(OggVorbis_File& stream)
{
    return ov_time_total(&stream, any_link) > 0 ? ov_bitrate(&stream, any_link) : 0;
}

} // namespace

DecoderVorbis::DecoderVorbis(std::u16string_view path)
    : file_(path)
{
    auto stream = std::make_unique<OggVorbis_File>();
    if (!open(*stream, file_))
        return;

    const PCMFormat format = current_format(*stream);
    describe(format.channels, format.sample_rate, bitrate_of(*stream),
             ov_pcm_total(stream.get(), any_link));
    stream_ = std::move(stream);
    settle_position();
}

DecoderVorbis::~DecoderVorbis()
{
    if (stream_)
        ov_clear(stream_.get());
}

PCMData DecoderVorbis::get_data(int frames)
{
    const liba::Lock lock(mutex_);
    if (!stream_ || frames <= 0)
        return {};

    auto room = make_pcm(current_format(*stream_), std::min(frames, most_frames_per_pull)).buffer;
    const auto bytes = room.make_unique();
    int link = 0;
    // A pull that would read too far, held back by pages that hold none of the stream's sound,
    // gives an empty slice, and the next pull goes on behind what it read.
    file_.begin_bounded(OggFile::most_pull_bytes);
    const long size = ov_read(stream_.get(), reinterpret_cast<char*>(bytes.data()),
                              static_cast<int>(bytes.size()), &link);
    file_.end_bounded();
    settle_position();
    if (size <= 0)
        return {};

    // Asked anew, because the read may have moved on to a link of another format.
    return {{room, 0, static_cast<size_t>(size)}, current_format(*stream_)};
}

void DecoderVorbis::set_position(Position position)
{
    const liba::Lock lock(mutex_);
    if (!stream_)
        return;
    // A seek that would read too far leaves the reader where it was, or else at the start. What a
    // failed seek leaves tremor with is not to be decoded on, so it is opened anew.
    const Position from = position_;
    if (!seek_within_bound(*stream_, file_, std::clamp<Position>(position, 0, get_length()))) {
        file_.report_cut_seek();
        start_over();
        if (stream_ && from != 0 && !seek_within_bound(*stream_, file_, from))
            start_over();
    }
    if (stream_)
        settle_position();
}

void DecoderVorbis::start_over()
{
    ov_clear(stream_.get());
    file_.set_position(0);
    if (!open(*stream_, file_))
        stream_.reset();
}

void DecoderVorbis::settle_position()
{
    // It is -1 after a seek has failed, and anything at all if a page says so.
    position_ = std::clamp<Position>(ov_pcm_tell(stream_.get()), 0, get_length());
}

} // namespace audio
