#pragma once

#include "audio/file_reader.h"
#include "audio/flow/provider.h"
#include "audio/flow/slices.h"
#include "audio/mp3/mp3_frame_info.h"
#include "base/files/file.h"

#include <array>
#include <atomic>

namespace audio {

/// Hands out the frames of an MPEG audio file that match its first, and passes over all else.
/// Positions are bytes of the file, tags included, and become time at the first frame's bit rate.
/// A search for a frame goes `longest_search` bytes, for the first one behind any ID3v2 tags or for
/// the next one behind damage; ID3v2 tags are passed over by their size, wherever they stand, and
/// don't count.
class FileReaderMP3 final : public Provider<MP3Data>, public FileReader {
public:
    /// A search for a frame goes `longest_search` bytes: the first frame's behind any ID3v2 tags,
    /// or the next one's behind damage. ID3v2 tags are passed over by their size, wherever they
    /// stand, and don't count.
    using FileReader::longest_search;

    /// Ok if the file is empty, or holds two matching frames in a row. Says on standard error why
    /// a file that isn't empty is not.
    explicit FileReaderMP3(std::u16string_view path);

    /// The next frame, whatever the count. The slice goes on behind it, as a decoder needs, with
    /// what follows in the file and then with zeros. Empty from where no frame follows within
    /// `longest_search` bytes, or where end_audio_here() was called, until the next seek.
    MP3Data get_data(int count) override;

    /// Makes the rest of the file, up to the next seek, no audio: for a decoder that has given up.
    void end_audio_here();

    /// All the bytes that have been read from the file, for a caller that bounds its reads.
    [[nodiscard]] std::int64_t bytes_read() const { return bytes_read_; }

    [[nodiscard]] bool is_ok() const override { return ok_; }
    [[nodiscard]] int get_channels() const override { return first_frame_.channels; }
    [[nodiscard]] int get_sample_rate() const override { return first_frame_.sample_rate; }
    [[nodiscard]] int get_bitrate() const override { return first_frame_.bitrate * 1000; }
    [[nodiscard]] const Mp3FrameInfo& first_frame() const { return first_frame_; }

    [[nodiscard]] Position seconds_to_position(double seconds) const override;
    [[nodiscard]] double position_to_seconds(Position position) const override;
    [[nodiscard]] Position get_length() const override { return file_size_; }
    /// Where the last read or seek left the reader; it never waits for one that is under way.
    [[nodiscard]] Position get_position() const override { return position_; }
    void set_position(Position position) override;

    /// Pushes whole frames, each without the bytes behind it.
    bool transfer(Position amount) override;

private:
    static constexpr size_t buffer_size = 10'000;
    static constexpr size_t slice_size = 2000; ///< Holds the longest frame and the next header.

    bool find_stream();
    MP3Data next_frame();

    /// Moves to the next header, and has a slice's worth of bytes ready there unless the file ends.
    /// False at the end of the file, or once the header would lie behind `give_up_at`, which moves
    /// with the ID3v2 tags that are passed over, once in each search.
    bool sync(Mp3FrameInfo& frame, Position& give_up_at);

    /// Passes over the ID3v2 tags that stand at the read position, if any.
    void skip_tags();

    void refill();
    void advance(size_t count);
    void move_to(Position position);
    [[nodiscard]] std::span<const std::byte> unread() const;
    [[nodiscard]] Position offset() const;

    os::File file_;
    const Position file_size_;
    Mp3FrameInfo first_frame_;
    bool ok_ = false;

    mutable liba::Mutex mutex_; ///< Guards the file, and the buffer that ends at its position.
    std::array<std::byte, buffer_size> buffer_{};
    size_t fill_ = 0;
    size_t read_position_ = 0;
    bool is_out_of_audio_ = false; ///< Until the next seek.
    /// Tags in a row are passed over at once, so a search that meets more is in no real stream,
    /// and searches through them.
    bool may_skip_tags_ = false;
    std::atomic<Position> position_ = 0; ///< The offset of the read position, once it is settled.
    std::atomic<std::int64_t> bytes_read_ = 0;
};

} // namespace audio
