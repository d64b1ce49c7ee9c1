/*
 * Plays a file of arbitrary bytes through the recorder's play chain, seeks about in it, then
 * appends noise to it in the codec and format it claimed. All of this goes through one file in the
 * scratch device, which the seeds are recorded into as well, so each chain must be gone before the
 * next one opens the file. After a mutation, `reseal` mends the checksums of Ogg pages and of the
 * Musepack header in place.
 */
#include "audio/chains/play_chain.h"
#include "base/files/binary.h"
#include "support/ogg_page.h"
#include "support/signals.h"
#include "targets/target.h"

#include <algorithm>
#include <cmath>

namespace fuzz {
namespace {

// Two names for one file, the recorder's and the scratch device's, so they have to change
// together.
constexpr std::u16string_view device_path = u"\\sound";
constexpr std::string_view file_name = "sound";

// A few bytes may hold hours of silence, so only some slices are played from each place.
void play_some(audio::PlayChain& chain, int slices)
{
    constexpr int frames = 4096;
    for (; slices > 0; --slices) {
        const audio::PCMData slice = chain.get_output()->get_data(frames);
        if (slice.buffer.empty())
            break;
        require(slice.format.bytes_per_frame() > 0, "a slice has a format");
    }
    // An infinite position would pass the second test alone, hence the first.
    const double seconds = chain.get_file_reader()->get_position_seconds();
    require(std::isfinite(seconds) && seconds >= 0, "the position is a time");
}

void play_with_seeks(audio::PlayChain& chain)
{
    audio::FileReader& reader = *chain.get_file_reader();
    const double length = reader.get_length_seconds();
    require(std::isfinite(length) && length >= 0, "the length is a time");

    play_some(chain, 8);
    // For a length of 10 s these go to 6, 2, 9.9, 20 and -10 s: forward, back, near the end, and
    // beyond either end.
    for (const double part : {0.6, 0.2, 0.99, 2.0, -1.0}) {
        reader.seek_seconds(length * part);
        play_some(chain, 2);
    }
}

// The chain ends with this function, so callers can go on to read the file. If no chain or no
// working writer comes of it, nothing is recorded and nobody is told.
void record(std::u16string_view codec, const audio::PCMData& audio, int bitrate, bool append)
{
    const auto chain = audio::make_record_chain(device_path, codec, bitrate, append);
    if (chain && chain->get_file_writer()->is_ok())
        chain->get_input()->on_data(audio);
}

bool read(test::ScratchDevice& device, std::string_view file)
{
    test::write_file(device.path(file_name), file);
    auto chain = audio::make_play_chain(device_path);
    if (!chain)
        return false;
    play_with_seeks(*chain);

    const audio::FileReader& reader = *chain->get_file_reader();
    // Copied out now, since `reader` goes with the chain.
    const audio::PCMFormat format{reader.get_channels(), reader.get_bits_per_sample(),
                                  reader.get_sample_rate()};
    const int bitrate = reader.get_bitrate();
    const std::u16string_view codec = chain->get_codec_name();
    chain.reset();

    record(codec, test::pcm(test::noise(1200, 1000), format), bitrate, true);
    return true;
}

Files make_seeds(const test::ScratchDevice& device)
{
    const test::Samples speech = test::speech(22050);
    const auto excerpt = [&](int count) {
        const auto start = speech.begin() + std::ssize(speech) / 2;
        return test::Samples(start, start + count);
    };

    Files seeds;
    const auto add_recording = [&](std::u16string_view codec, int samples, audio::PCMFormat format,
                                   int bitrate = 0) {
        record(codec, test::pcm(excerpt(samples), format), bitrate, false);
        seeds.push_back(test::read_file(device.path(file_name)));
    };
    add_recording(audio::codec_name::pcm, 100, {1, 16, 8000});
    add_recording(audio::codec_name::pcm, 100, {2, 8, 44100});
    add_recording(audio::codec_name::adpcm, 1500, {1, 16, 8000});
    add_recording(audio::codec_name::adpcm, 3000, {2, 16, 8000});
    add_recording(audio::codec_name::gsm, 1000, {1, 16, 8000});
    add_recording(audio::codec_name::mp3, 16000, {2, 16, 44100}, 96000);
    add_recording(audio::codec_name::mp3, 6000, {1, 16, 22050}, 32000);
    // 3 + 5 + 120 bytes make the 128 of an ID3v1 tag. It belongs to the mono MP3, so this must
    // stay right behind that recording.
    seeds.back() += "TAGTitle" + std::string(120, '\0');

    seeds.push_back(test::musepack7_file(12));

    // The Musepack encoder goes by the extensions.
    const std::string wav = device.outside("in.wav");
    const std::string coded = device.outside("out.mpc");
    const auto encode = [&](audio::PCMFormat format, const std::vector<std::string>& command) {
        test::write_file(wav, test::wav_file(test::bytes_of(excerpt(12000)), format));
        run_tool(command);
        return test::read_file(coded);
    };
    // Fixed serial numbers give the same bytes every time, and different ones let the two streams
    // be chained into one file below.
    const std::string mono = encode({1, 16, 8000}, {"oggenc", "-s1", "-q-1", wav, "-o", coded});
    const std::string stereo = encode({2, 16, 44100}, {"oggenc", "-s2", wav, "-o", coded});
    seeds.insert(seeds.end(), {mono, stereo, mono + stereo});
    seeds.push_back(encode({2, 16, 44100}, {"mpcenc", "--overwrite", wav, coded}));
    seeds.push_back(
        encode({1, 16, 44100}, {"mpcenc", "--overwrite", "--num_frames", "0", wav, coded}));
    return seeds;
}

std::string_view text_of(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void reseal_ogg_page(std::span<std::byte> rest)
{
    constexpr size_t segment_count = 26;
    constexpr size_t segment_table = 27;
    if (rest.size() < segment_table)
        return;
    // With 2 segments of 255 and 10 bytes, the table ends at 29 and the page at 294.
    const size_t table_end = segment_table + static_cast<size_t>(rest[segment_count]);
    size_t size = table_end;
    // A table that the file cuts short is read only as far as it goes. `size` already exceeds the
    // file then, so the page is left alone.
    for (size_t i = segment_table; i < std::min(table_end, rest.size()); ++i)
        size += static_cast<size_t>(rest[i]);
    if (size > rest.size())
        return;

    test::seal_ogg_page(rest.first(size));
}

/// `packet` begins with "SH", its size in one byte, and the checksum of what follows that.
void reseal_musepack_header(std::span<std::byte> packet)
{
    constexpr size_t checksum = 3;
    constexpr size_t content = 7;
    // Too short a packet gets size 0, so its third byte isn't read and the check below turns it
    // away.
    const size_t size = packet.size() < content ? 0 : static_cast<size_t>(packet[2]);
    if (size < content || size > packet.size())
        return;

    std::uint32_t crc = ~0U;
    for (const std::byte byte : packet.first(size).subspan(content)) {
        crc ^= static_cast<std::uint32_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1) * 0xEDB88320;
    }
    // Swapped first, so that the little-endian store leaves the highest byte in front.
    liba::store_le(packet, checksum, __builtin_bswap32(~crc));
}

void reseal(std::span<std::byte> file)
{
    const std::string_view text = text_of(file);
    // The search goes by the mark and not by page sizes, so a page with a broken length doesn't
    // hide those after it.
    for (size_t page = text.find("OggS"); page != text.npos; page = text.find("OggS", page + 1))
        reseal_ogg_page(file.subspan(page));
    if (const size_t header = text.find("SH"); text.starts_with("MPCK") && header != text.npos)
        reseal_musepack_header(file.subspan(header));
}

} // namespace

const Target audio_target{"audio", read, make_seeds, reseal};

} // namespace fuzz
