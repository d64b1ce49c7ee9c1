/*
 * Writes the quantized lines of each granule as Huffman codes: pairs for the large values at the
 * low end, then groups of four up to the last coded line. Lines beyond that are not written, and
 * the decoder takes them as zero. The choice of tables and bounds is read from the layout, which
 * the side info also describes, so the two must agree.
 */
#include "mp3enc/bitstream/main_data.h"

#include "mp3enc/huffman/tables.h"

#include <algorithm>

namespace mp3enc {
namespace {

/// A zero has no sign.
void append_sign(Code& code, const GranuleChannel& granule, int line)
{
    // The quantized values are magnitudes, so the sign comes from the spectrum. For a zero the
    // length is 0 and nothing is appended.
    const bool is_signed = granule.quantized[line] != 0;
    const bool is_negative = granule.spectrum[line] < 0;
    code.append(is_signed & is_negative, is_signed);
}

void huffman_code_pairs(BitWriter& writer, const GranuleChannel& granule, const PairTable& table,
                        int start, int end)
{
    for (int line = start; line < end; line += 2) {
        const int x = granule.quantized[line];
        const int y = granule.quantized[line + 1];
        // Values from the escape value up share one code, and the excess follows in linbits. With
        // an escape value of 15, 20 is coded as 15 and then 5.
        const Code& code = (*table.codes)[std::min(x, escape_value)][std::min(y, escape_value)];

        // Kept apart from the code because both together could exceed the 32 bits that put_bits
        // takes. The order is fixed by the format: excess and sign of x, then those of y.
        Code rest;
        if (x >= escape_value)
            rest.append(x - escape_value, table.linbits);
        append_sign(rest, granule, line);
        if (y >= escape_value)
            rest.append(y - escape_value, table.linbits);
        append_sign(rest, granule, line + 1);

        writer.put_bits(code.bits, code.length);
        writer.put_bits(rest.bits, rest.length);
    }
}

void huffman_code_regions(BitWriter& writer, const GranuleChannel& granule)
{
    const HuffmanLayout& layout = granule.layout;
    for (int region = 0; region < std::ssize(layout.table_select); ++region) {
        const PairTable& table = pair_tables[layout.table_select[region]];
        // A region whose table has no codes takes up no bits.
        if (table.codes) {
            huffman_code_pairs(writer, granule, table, layout.region_bounds[region],
                               layout.region_bounds[region + 1]);
        }
    }
}

void huffman_code_quads(BitWriter& writer, const GranuleChannel& granule)
{
    const HuffmanLayout& layout = granule.layout;
    const QuadCodes& codes = quad_tables[layout.count1table_select];
    for (int first = layout.big_values; first < layout.count1_end; first += 4) {
        Code code = codes[quad_index(&granule.quantized[first])];
        for (int line = first; line < first + 4; ++line)
            append_sign(code, granule, line);
        writer.put_bits(code.bits, code.length);
    }
}

} // namespace

void write_main_data(BitWriter& writer, const Settings& settings, const Frame& frame)
{
    // Granules on the outside and channels within is also the order of the side info.
    for (const Granule& granule : std::span(frame.granules).first(settings.granules)) {
        for (const GranuleChannel& channel : std::span(granule).first(settings.channels)) {
            huffman_code_regions(writer, channel);
            huffman_code_quads(writer, channel);
        }
    }
}

} // namespace mp3enc
