/*
 * Turns coded frames into the final byte stream. Each frame's header is queued first, then its
 * main data is woven into the room that earlier headers, and perhaps its own, have left. The count
 * of unfilled bytes links the two steps: queueing a header raises it and weaving lowers it.
 */
#include "mp3enc/bitstream/frame_writer.h"

#include "mp3enc/bitstream/main_data.h"

#include <algorithm>
#include <string_view>

namespace mp3enc {
namespace {

constexpr std::string_view encoder_name = "QUIL";
constexpr std::string_view encoder_version = "v1.2.0";
constexpr int least_bits_for_version = 32;

/// Writes as many letters as fit in `bits`. Returns how many bits are left.
int put_text(BitWriter& writer, std::string_view text, int bits)
{
    for (const char letter : text.substr(0, bits / 8)) {
        writer.put_bits(letter, 8);
        bits -= 8;
    }
    return bits;
}

} // namespace

FrameWriter::FrameWriter(const Settings& settings)
    : settings_(settings)
{}

void FrameWriter::write_frame(const Frame& frame)
{
    queue_header(frame);

    BitWriter writer(main_data_);
    write_main_data(writer, settings_, frame);
    fill_ancillary(writer, frame.stuffing_bits);
    weave(writer.finish());
}

void FrameWriter::flush_bits()
{
    BitWriter writer(main_data_);
    // This asks for exactly the unfilled room, so the count ends at zero.
    fill_ancillary(writer, free_bits());
    weave(writer.finish());
}

void FrameWriter::queue_header(const Frame& frame)
{
    // The index is eight bits wide and wraps by itself at the ring's 256 entries.
    Header& header = headers_[next_in_++];
    BitWriter writer(header.bytes);
    // The count goes in before this frame's own room is added, as it tells the decoder how far
    // back the main data starts.
    write_side_info(writer, settings_, frame, main_data_begin_);
    header.room = frame.bits / 8 - static_cast<int>(writer.finish().size());
    // With 100 bytes free, 381 of new room and then 400 of main data, 81 stay free.
    main_data_begin_ += header.room;
}

void FrameWriter::write_header_out()
{
    assert(next_out_ != next_in_);
    const Header& header = headers_[next_out_++];
    output_.insert(output_.end(), header.bytes.begin(),
                   header.bytes.begin() + settings_.side_info_bytes);
    room_ = header.room;
}

// Decoders skip these bits. Alternating ones can't be taken for a sync word.
void FrameWriter::fill_ancillary(BitWriter& writer, int bits)
{
    bits = put_text(writer, encoder_name, bits);
    // At 32 bits there is room for "v1.2"; with less, the version is left out.
    if (bits >= least_bits_for_version)
        bits = put_text(writer, encoder_version, bits);
    // A whole byte holds an even number of alternations, so the next bit's value stays as it was.
    for (; bits >= 8; bits -= 8)
        writer.put_bits(ancillary_bit_ ? 0b10101010 : 0b01010101, 8);
    for (; bits > 0; --bits) {
        writer.put_bits(ancillary_bit_, 1);
        ancillary_bit_ = !ancillary_bit_;
    }
}

void FrameWriter::weave(std::span<const std::byte> main_data)
{
    while (!main_data.empty()) {
        // Checked only while data remains, so a header that falls due just as the data ends waits
        // for the next call.
        if (room_ == 0)
            write_header_out();
        const int count = std::min(room_, static_cast<int>(main_data.size()));
        output_.insert(output_.end(), main_data.begin(), main_data.begin() + count);
        main_data = main_data.subspan(count);
        room_ -= count;
        main_data_begin_ -= count;
    }
}

} // namespace mp3enc
