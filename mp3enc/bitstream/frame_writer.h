#pragma once

#include "mp3enc/bitstream/side_info.h"

#include <vector>

namespace mp3enc {

/// Weaves two streams into one. Headers stand at fixed distances; the main data flows through the
/// room between them, and a frame's own may be over before its header has come:
///
///     | H1 | 1 1 1 1 2 2 | H2 | 2 3 3 3 4 4 | H3 | 4 4 4 5 5 5 | H4 | ...
///
/// So each header waits in a queue until the main data has filled the frame before it.
class FrameWriter {
public:
    explicit FrameWriter(const Settings& settings);

    void write_frame(const Frame& frame);

    /// Fills the room that is left, which brings out the waiting headers and ends the last frame.
    void flush_bits();

    /// The room in the frames so far that no main data has filled: the bit reservoir, as written.
    [[nodiscard]] int free_bits() const { return 8 * main_data_begin_; }

    /// The bytes of the stream since `clear_output`.
    [[nodiscard]] std::span<const std::byte> output() const { return output_; }
    void clear_output() { output_.clear(); }
    void reserve_output(std::size_t bytes) { output_.reserve(bytes); }

private:
    struct Header {
        std::array<std::byte, max_side_info_bytes> bytes;
        int room; ///< Bytes from its end to the next header.
    };

    void queue_header(const Frame& frame);
    void write_header_out();
    void fill_ancillary(BitWriter& writer, int bits);
    void weave(std::span<const std::byte> main_data);

    const Settings& settings_;

    /// A ring. Even the shortest frames, with three bytes of room, can't keep this many waiting.
    std::array<Header, 256> headers_{};
    std::uint8_t next_in_ = 0;
    std::uint8_t next_out_ = 0;

    int room_ = 0;            ///< Bytes until the next header is due.
    int main_data_begin_ = 0; ///< Bytes of room in all frames so far: the bit reservoir.
    bool ancillary_bit_ = false;

    /// A frame's main data is at most the longest frame and a full reservoir.
    std::array<std::byte, 2048> main_data_{};
    std::vector<std::byte> output_;
};

} // namespace mp3enc
