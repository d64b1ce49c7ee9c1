#pragma once

#include "base/files/file.h"

#include <vector>

namespace audio {

class FileWindow;

/// The part of a Musepack file that libmpcdec can be trusted with.
///
/// The library believes every size and offset that it reads, and searches for ever when it loses
/// its way among the packets, as it can even in a sound file. So it is shown the stream header and
/// an unbroken run of audio, never the seek table, and the packet to start from is found here.
class MpcStream {
public:
    /// How many packets are walked, before the audio and in it, until the stream is taken to end
    /// there. A packet of audio holds a frame at least, so this is some 50 hours of it: far past
    /// any real recording, and a walk that stops, however many packets a file made to hurt holds.
    static constexpr std::int64_t most_packets = 1 << 23;

    explicit MpcStream(std::u16string_view path);

    /// Whether the file begins like a stream of version 7 or 8, after any ID3v2 tags.
    [[nodiscard]] bool is_ok() const { return end_ != 0; }

    /// No more frames than this are in the stream. A packet of version 8 holds `frames_per_packet`.
    [[nodiscard]] std::int64_t frame_limit(std::int64_t frames_per_packet) const;

    /// Of version 7, whose frames don't decode without those before them: how many frames before
    /// the one sought are left to the library, which decodes the last 32 of them to find its feet.
    static constexpr std::int64_t frames_left_to_library = 64;

    /// Makes this a stream that lacks its first `count` packets, to be read from its header again.
    /// Returns how many it lacks. Of version 7 it lacks `frames_left_to_library` fewer frames, or
    /// fewer still where `most_packets` frames have been walked in vain: a frame's place is known
    /// only from the lengths of all those before it.
    std::int64_t restart_without(std::int64_t count);

    size_t read(std::span<std::byte> buffer);
    bool set_position(std::int64_t position);
    [[nodiscard]] std::int64_t get_position() const { return position_; }
    [[nodiscard]] std::int64_t size() const;

private:
    void find_packets(FileWindow& window);
    std::int64_t restart_version7_without(std::int64_t count);
    size_t read_version7_frames(std::span<std::byte> buffer);

    os::File file_;
    std::vector<std::byte> header_; ///< Read first, and then the file from `start_` to `end_`.
    std::int64_t start_ = 0;
    std::int64_t end_ = 0;
    std::int64_t first_packet_ = 0;
    std::int64_t packets_ = 0; ///< Of audio, in the whole stream.
    std::int64_t position_ = 0;

    // Version 7 is a stream of bits, and its frames begin anywhere in a byte.
    bool is_version7_ = false;
    std::int64_t bits_left_out_ = 0; ///< Between the header and the first frame shown.
    /// Where every `frames_between_marks`-th frame begins, as far as they have been walked.
    std::vector<std::int64_t> frame_marks_{};
};

} // namespace audio
