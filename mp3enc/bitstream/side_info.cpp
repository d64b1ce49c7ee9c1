#include "mp3enc/bitstream/side_info.h"

namespace mp3enc {
namespace {

void write_header(BitWriter& writer, const Settings& settings, const Frame& frame)
{
    // MPEG-2.5 is marked by the last bit of the sync word.
    const bool mpeg25 = settings.output_rate < 16000;
    writer.put_bits(mpeg25 ? 0xFFE : 0xFFF, 12);
    writer.put_bits(static_cast<std::uint32_t>(settings.version), 1);
    writer.put_bits(0b01, 2); // Layer III
    writer.put_bits(1, 1);    // no checksum
    writer.put_bits(settings.bitrate_index, 4);
    writer.put_bits(settings.sample_rate_index, 2);
    writer.put_bits(frame.padded, 1);
    writer.put_bits(0, 1); // private
    writer.put_bits(static_cast<std::uint32_t>(settings.mode), 2);
    writer.put_bits(frame.mid_side, 1);
    writer.put_bits(0, 1); // intensity stereo
    writer.put_bits(0, 1); // copyright
    writer.put_bits(1, 1); // original
    writer.put_bits(0, 2); // emphasis
}

void write_granule(BitWriter& writer, const GranuleChannel& granule, bool mpeg1)
{
    const HuffmanLayout& layout = granule.layout;
    writer.put_bits(granule.part2_3_length, 12);
    writer.put_bits(layout.big_values / 2, 9);
    writer.put_bits(granule.global_gain, 8);
    writer.put_bits(0, mpeg1 ? 4 : 9); // scalefac_compress: scalefactors of no bits
    writer.put_bits(0, 1);             // window switching: a long block
    for (const int table : layout.table_select)
        writer.put_bits(table, 5);
    writer.put_bits(layout.region0_count, 4);
    writer.put_bits(layout.region1_count, 3);
    if (mpeg1)
        writer.put_bits(0, 1); // preflag
    writer.put_bits(0, 1);     // scalefac_scale
    writer.put_bits(layout.count1table_select, 1);
}

} // namespace

void write_side_info(BitWriter& writer, const Settings& settings, const Frame& frame,
                     int main_data_begin)
{
    write_header(writer, settings, frame);

    const bool mpeg1 = settings.version == Version::Mpeg1;
    const bool mono = settings.channels == 1;
    if (mpeg1) {
        writer.put_bits(main_data_begin, 9);
        writer.put_bits(0, mono ? 5 : 3); // private
        // scfsi: in all four groups of bands, the second granule shares the first one's
        // scalefactors.
        for (int channel = 0; channel < settings.channels; ++channel)
            writer.put_bits(0b1111, 4);
    } else {
        writer.put_bits(main_data_begin, 8);
        writer.put_bits(0, mono ? 1 : 2); // private
    }

    for (const Granule& granule : std::span(frame.granules).first(settings.granules)) {
        for (const GranuleChannel& channel : std::span(granule).first(settings.channels))
            write_granule(writer, channel, mpeg1);
    }
}

} // namespace mp3enc
