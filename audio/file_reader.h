#pragma once

#include <cstdint>

namespace audio {

/// What every audio file can be asked, whatever its format. A reader is also the `Provider` of the
/// file's slices; one thread may pull those while another asks and seeks.
///
/// Any bytes at all are safe to open. A reader reports failure only by `is_ok` and empty slices.
class FileReader {
public:
    /// In the reader's own unit (bytes, blocks or frames), so only of use with the same reader.
    using Position = std::int64_t;

    /// How far in bytes a search for the next frame or page goes before it gives up, at the start
    /// of a file or behind damage. Real streams have at most a few kilobytes of junk or damage in a
    /// row, and a megabyte is searched in milliseconds.
    static constexpr std::int64_t longest_search = 1 << 20;

    virtual ~FileReader() = default;

    /// Whether the file was opened and understood.
    [[nodiscard]] virtual bool is_ok() const = 0;
    [[nodiscard]] bool at_end() const;

    /// The format of the audio once it is decoded.
    [[nodiscard]] virtual int get_channels() const = 0;
    [[nodiscard]] virtual int get_bits_per_sample() const { return decoded_bits_per_sample; }
    [[nodiscard]] virtual int get_sample_rate() const = 0;

    /// Bits a second of the file's coding.
    [[nodiscard]] virtual int get_bitrate() const = 0;

    [[nodiscard]] virtual Position seconds_to_position(double seconds) const = 0;
    [[nodiscard]] virtual double position_to_seconds(Position position) const = 0;

    [[nodiscard]] virtual Position get_length() const = 0;
    [[nodiscard]] virtual Position get_position() const = 0;

    /// Any value will do: it is aligned, and kept inside the file.
    virtual void set_position(Position position) = 0;

    [[nodiscard]] double get_length_seconds() const;
    [[nodiscard]] double get_position_seconds() const;
    void seek_seconds(double seconds);

    /// Pushes the next `amount` of the file to the reader's sink. False if the file ends first.
    virtual bool transfer(Position amount) = 0;
    bool transfer_seconds(double seconds);

    /// What every decoder gives.
    static constexpr int decoded_bits_per_sample = 16;

protected:
    /// Rounds toward zero. The result leaves room to be multiplied by any block size.
    [[nodiscard]] static Position to_position(double units);
};

} // namespace audio
