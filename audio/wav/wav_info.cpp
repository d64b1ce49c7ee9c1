/*
 * Reads, writes and patches WAV headers for PCM, ADPCM and GSM. WAVInfo fixes the order of base
 * fields, the coding's own part and the data header, and its subclasses supply the middle through
 * read_extra and write_extra. Reading and writing both note where the size fields lie, so the
 * patching methods need one of them first. set_blocks changes the record alone; write_sizes then
 * carries the sizes to the file.
 */
#include "audio/wav/wav_info.h"

#include "audio/wav/gsm_state.h"
#include "audio/wav/riff.h"

#include <algorithm>
#include <climits>

namespace audio {
namespace {

constexpr std::uint16_t pcm_tag = 1;
constexpr std::uint16_t adpcm_tag = 2;
constexpr std::uint16_t gsm_tag = 49;

constexpr std::uint16_t adpcm_extension_size = 4 + 4 * adpcm_coefficients.size();
constexpr std::uint16_t gsm_extension_size = 2;
constexpr std::uint32_t pcm_fmt_size = 16;
constexpr std::uint32_t extended_fmt_size = 18; ///< With the field that sizes the extension.
constexpr std::uint32_t fact_size = 4;

constexpr std::int64_t riff_size_offset = 4;
// The RIFF header takes 12 bytes and this chunk's own header 8. The offset is fixed, since
// read_base_header accepts no chunk before "fmt ".
constexpr std::int64_t fmt_content_offset = 20;
constexpr std::int64_t size_field_size = 4;

bool patch(os::File& file, std::int64_t offset, std::uint32_t size)
{
    return file.set_position(offset) && write_fields(file, size);
}

} // namespace

bool WAVInfo::read(os::File& file)
{
    return read_base_header(file) && read_extra(file) && read_data_header(file);
}

// A block_align of 0 would break the divisions by it, and a sample rate above INT_MAX would not
// fit the int in format().
bool WAVInfo::read_base_header(os::File& file)
{
    return read_fourcc(file, fourcc("RIFF")) && read_fields(file, riff_size) &&
           read_fourcc(file, fourcc("WAVE")) && read_fourcc(file, fourcc("fmt ")) &&
           read_fields(file, fmt_size, format_tag, channels, sample_rate, average_bytes_per_second,
                       block_align, bits_per_sample) &&
           block_align != 0 && sample_rate <= INT_MAX;
}

bool WAVInfo::leave_fmt_chunk(os::File& file) const
{
    return leave_chunk(file, fmt_content_offset, fmt_size);
}

bool WAVInfo::read_data_header(os::File& file)
{
    if (!find_chunk(file, data_size, fourcc("data")))
        return false;
    // Set first, as most_blocks and set_blocks both count from it.
    data_offset = file.get_position();

    // A file that was closed empty may have other chunks behind, but then its RIFF size says so.
    const bool never_closed = data_size == 0 && riff_content_offset + riff_size <= data_offset;
    const std::int64_t present = std::max<std::int64_t>(file.size() - data_offset, 0);
    if (never_closed || data_size > present) {
        // With blocks of 4 bytes and 1,003 bytes present, this sets 250 blocks and a data_size of
        // 1,000, while data_chunk_end still covers the 3 bytes left over.
        set_blocks(std::min(present / block_align, most_blocks()));
        data_chunk_end = data_offset + present;
    } else {
        data_chunk_end = data_offset + data_size;
    }
    data_size -= data_size % block_align;
    return true;
}

bool WAVInfo::write(os::File& file)
{
    return write_base_header(file) && write_extra(file) && write_data_header(file);
}

bool WAVInfo::write_base_header(os::File& file) const
{
    return write_fields(file, fourcc("RIFF"), riff_size, fourcc("WAVE"), fourcc("fmt "), fmt_size,
                        format_tag, channels, sample_rate, average_bytes_per_second, block_align,
                        bits_per_sample);
}

bool WAVInfo::write_data_header(os::File& file)
{
    const bool written = write_fields(file, fourcc("data"), data_size);
    data_offset = file.get_position();
    return written;
}

// A raised "fact" count alone changes nothing, as playable_blocks takes the lesser count. The data
// size then admits the new blocks, and read looks at the RIFF size only while the data size is 0.
bool WAVInfo::write_sizes(os::File& file) const
{
    // In this order the file reads whole wherever a crash cuts in.
    return write_extra_sizes(file) && patch(file, data_offset - size_field_size, data_size) &&
           patch(file, riff_size_offset, riff_size);
}

// The "fact" count needs no patch: read finds the data size beyond the file's end and sets the
// count anew through set_blocks.
bool WAVInfo::write_open_end(os::File& file) const
{
    // Sizes of 0 would do for us, but would hide the older audio from other programs.
    return patch(file, data_offset - size_field_size, largest_size) &&
           patch(file, riff_size_offset, largest_size);
}

// Reaches riff_size only with the next set_blocks. An `end` of 0 means no chunks behind, and then
// no padding either.
void WAVInfo::set_chunks_behind(std::int64_t end, std::int64_t kept, bool padded)
{
    end_ = end;
    kept_ = kept;
    padded_ = padded && end != 0;
}

void WAVInfo::set_blocks(std::int64_t blocks)
{
    // Comes first, since audio_end and pad_size read it. For PCM with data_offset 44, 10 blocks of
    // 4 bytes give a data_size of 40, an end of 84 and a riff_size of 76.
    data_size = static_cast<std::uint32_t>(blocks * block_align);
    const std::int64_t end = end_ != 0 ? end_ : audio_end() + pad_size();
    riff_size = static_cast<std::uint32_t>(end - riff_content_offset);
}

int WAVInfo::pad_size() const
{
    return padded_ && data_size % 2 != 0 ? 1 : 0;
}

std::int64_t WAVInfo::blocks() const
{
    return block_align == 0 ? 0 : data_size / block_align;
}

// Reserves the pad byte even where the audio turns out even. Unlike blocks(), it needs a
// block_align other than 0.
std::int64_t WAVInfo::most_blocks() const
{
    const std::int64_t behind = kept_ + (padded_ ? 1 : 0);
    return std::max<std::int64_t>(largest_size - data_offset - behind, 0) / block_align;
}

PCMFormat WAVInfo::format() const
{
    return {channels, bits_per_sample, static_cast<int>(sample_rate)};
}

int WAVInfo::bitrate() const
{
    // Capped before the multiplication, so that the result fits an int: 176,400 bytes per second
    // give 1,411,200.
    return static_cast<int>(std::min<std::uint32_t>(average_bytes_per_second, INT_MAX / 8)) * 8;
}

void WAVInfo::describe(const PCMFormat& format, int block_size)
{
    channels = format.channels;
    bits_per_sample = format.bits_per_sample;
    sample_rate = format.sample_rate;
    block_align = block_size;
    // Coded formats must set samples_per_block before they call this, as frames_per_block returns
    // it. For GSM it gives 65 * 8000 / 320 = 1625. The 64-bit product can't overflow.
    average_bytes_per_second = std::int64_t{block_align} * sample_rate / frames_per_block();
}

WAVInfoPCM::WAVInfoPCM(const PCMFormat& format)
{
    format_tag = pcm_tag;
    fmt_size = pcm_fmt_size;
    describe(format, format.bytes_per_frame());
}

bool WAVInfoPCM::read_extra(os::File& file)
{
    // A block of another size would cut frames apart.
    return format_tag == pcm_tag && format().bytes_per_frame() == block_align &&
           leave_fmt_chunk(file);
}

void WAVInfoCoded::set_blocks(std::int64_t blocks)
{
    WAVInfo::set_blocks(blocks);
    fact_sample_count = static_cast<std::uint32_t>(blocks * samples_per_block);
}

// The count of samples has 32 bits too, and may run out before the bytes do: at 320 samples to a
// block it ends at 13,421,772 blocks, which take only about 872 MB.
std::int64_t WAVInfoCoded::most_blocks() const
{
    return std::min<std::int64_t>(WAVInfo::most_blocks(), largest_size / samples_per_block);
}

std::int64_t WAVInfoCoded::playable_blocks() const
{
    return std::min<std::int64_t>(blocks(), fact_sample_count / samples_per_block);
}

// The search begins behind "fmt " and the one for "data" goes on from here, so a file with "fact"
// behind its audio is refused.
bool WAVInfoCoded::read_fact(os::File& file)
{
    std::uint32_t size = 0;
    if (!leave_fmt_chunk(file) || !find_chunk(file, size, fourcc("fact")))
        return false;
    fact_offset_ = file.get_position();
    return read_fields(file, fact_sample_count) && leave_chunk(file, fact_offset_, size);
}

bool WAVInfoCoded::write_fact(os::File& file)
{
    const bool written = write_fields(file, fourcc("fact"), fact_size, fact_sample_count);
    fact_offset_ = file.get_position() - fact_size;
    return written;
}

bool WAVInfoCoded::write_extra_sizes(os::File& file) const
{
    return patch(file, fact_offset_, fact_sample_count);
}

WAVInfoADPCM::WAVInfoADPCM(int channel_count, int rate, int block_size)
{
    format_tag = adpcm_tag;
    fmt_size = extended_fmt_size + adpcm_extension_size;
    samples_per_block = adpcm_samples_per_block(block_size, channel_count);
    describe({channel_count, adpcm_bits_per_sample, rate}, block_size);
}

// read also accepts other coefficients and sample counts, so its success doesn't mean that our
// blocks fit the file.
bool WAVInfoADPCM::can_be_continued() const
{
    return coefficients == adpcm_coefficients &&
           samples_per_block == adpcm_samples_per_block(block_align, channels);
}

// The order of the conditions is the order of the fields in the file. The pairs are read straight
// into the record, whose array has a fixed length, so `count` has to match it first.
bool WAVInfoADPCM::read_extra(os::File& file)
{
    std::uint16_t extension_size = 0;
    std::uint16_t count = 0;
    const auto read_pair = [&](auto& pair) { return read_fields(file, pair.c1, pair.c2); };
    return format_tag == adpcm_tag && bits_per_sample == adpcm_bits_per_sample &&
           adpcm_samples_per_block(block_align, channels) != 0 &&
           read_fields(file, extension_size, samples_per_block, count) && samples_per_block != 0 &&
           count == coefficients.size() && std::ranges::all_of(coefficients, read_pair) &&
           read_fact(file);
}

bool WAVInfoADPCM::write_extra(os::File& file)
{
    const auto count = static_cast<std::uint16_t>(coefficients.size());
    const auto write_pair = [&](auto pair) { return write_fields(file, pair.c1, pair.c2); };
    return write_fields(file, adpcm_extension_size, samples_per_block, count) &&
           std::ranges::all_of(coefficients, write_pair) && write_fact(file);
}

WAVInfoGSM::WAVInfoGSM()
{
    format_tag = gsm_tag;
    fmt_size = extended_fmt_size + gsm_extension_size;
    samples_per_block = gsm_samples_per_block;
    // Bits per sample is 0, as 520 bits for 320 samples make no whole number. read_extra doesn't
    // check that field.
    describe({gsm_pcm_format.channels, 0, gsm_pcm_format.sample_rate}, gsm_block_align);
}

bool WAVInfoGSM::read_extra(os::File& file)
{
    std::uint16_t extension_size = 0;
    return format_tag == gsm_tag && channels == gsm_pcm_format.channels &&
           sample_rate == gsm_pcm_format.sample_rate && block_align == gsm_block_align &&
           read_fields(file, extension_size, samples_per_block) &&
           samples_per_block == gsm_samples_per_block && read_fact(file);
}

bool WAVInfoGSM::write_extra(os::File& file)
{
    return write_fields(file, gsm_extension_size, samples_per_block) && write_fact(file);
}

} // namespace audio
