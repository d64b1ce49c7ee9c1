/*
 * Turns the four header bytes of an MPEG audio frame into its properties. The header is first
 * checked as a whole, since its bit fields then serve as indexes into the tables of rates and
 * sizes. The frame's length is not stored in the header but worked out from the values looked up.
 */
#include "audio/mp3/mp3_frame_info.h"

#include <array>

namespace audio {
namespace {

/// A run of bits in a header.
struct Field {
    int shift;
    int width;

    [[nodiscard]] constexpr int of(std::uint32_t header) const
    {
        return static_cast<int>(header >> shift & ((1U << width) - 1));
    }
};

constexpr Field sync_field{21, 11};
constexpr Field version_field{19, 2};
constexpr Field layer_field{17, 2};
constexpr Field bitrate_field{12, 4};
constexpr Field sample_rate_field{10, 2};
constexpr Field padding_field{9, 1};
constexpr Field mode_field{6, 2};

constexpr int sync_word = 0x7FF;
constexpr int single_channel_mode = 3;

struct Version {
    MpegVersion name;
    std::array<int, 3> sample_rates;
    std::array<int, 3> samples_per_frame; ///< By layer.
};

constexpr Version mpeg1{MpegVersion::Mpeg1, {44100, 48000, 32000}, {384, 1152, 1152}};
constexpr Version mpeg2{MpegVersion::Mpeg2, {22050, 24000, 16000}, {384, 1152, 576}};
constexpr Version mpeg25{MpegVersion::Mpeg25, {11025, 12000, 8000}, {384, 576, 576}};
// Indexed by the two version bits, so it needs four entries.
constexpr std::array versions{mpeg25, mpeg25, mpeg2, mpeg1};

/// In kbit/s, by layer and bit rate index.
using Bitrates = std::array<std::array<int, 15>, 3>;

constexpr Bitrates mpeg1_bitrates{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
}};

constexpr Bitrates mpeg2_bitrates{{
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
}};

/// A frame is a whole number of slots, and padding is one more.
int frame_length(const Mp3FrameInfo& info, int padding)
{
    const int slot_size = info.layer == 1 ? 4 : 1;
    const int bytes_per_second = info.bitrate * 1000 / 8;
    // The division rounds down before padding is added: MPEG-1 Layer III at 128 kbit/s and 44100
    // Hz gives 1152 * 16000 / 44100 = 417 bytes, or 418 with padding.
    const int slots = info.samples_per_frame * bytes_per_second / (info.sample_rate * slot_size);
    return (slots + padding) * slot_size;
}

} // namespace

bool Mp3FrameInfo::matches(const Mp3FrameInfo& other) const
{
    // Channels are compared as a count, so a stream may switch between stereo and joint stereo.
    return version == other.version && layer == other.layer && channels == other.channels &&
           sample_rate == other.sample_rate && samples_per_frame == other.samples_per_frame;
}

bool mp3_header_valid(std::uint32_t header)
{
    const int bitrate_index = bitrate_field.of(header);
    // These checks keep the table lookups in range: layer bits 0 would give layer 4, and bit rate
    // index 15 and sample rate index 3 lie just behind the last entries. Bit rate index 0 stands
    // for free format.
    return sync_field.of(header) == sync_word && layer_field.of(header) != 0 &&
           bitrate_index != 0 && bitrate_index != 15 && sample_rate_field.of(header) != 3;
}

bool parse_mp3_header(std::span<const std::byte> bytes, Mp3FrameInfo& info)
{
    if (bytes.size() < mp3_header_size)
        return false;
    std::uint32_t header = 0;
    // The first byte becomes the highest, as the field shifts expect.
    for (const std::byte byte : bytes.first<mp3_header_size>())
        header = header << 8 | std::to_integer<std::uint32_t>(byte);
    if (!mp3_header_valid(header))
        return false;

    // Nothing is written to the result before this point, so a failed parse leaves it as it was.
    const Version& version = versions[version_field.of(header)];
    const Bitrates& bitrates = version.name == MpegVersion::Mpeg1 ? mpeg1_bitrates : mpeg2_bitrates;
    info.version = version.name;
    info.layer = 4 - layer_field.of(header);
    info.channels = mode_field.of(header) == single_channel_mode ? 1 : 2;
    info.sample_rate = version.sample_rates[sample_rate_field.of(header)];
    info.bitrate = bitrates[info.layer - 1][bitrate_field.of(header)];
    info.samples_per_frame = version.samples_per_frame[info.layer - 1];
    // Has to come last, as it reads the layer, rates and sample count set above.
    info.frame_length = frame_length(info, padding_field.of(header));
    return true;
}

} // namespace audio
