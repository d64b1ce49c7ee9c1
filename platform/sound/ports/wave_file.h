#pragma once

#include "platform/files/file.h"
#include "platform/sound/wave_format.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

// As much of the WAV format as the device itself needs: plain PCM, on host paths.

namespace platform {

class WaveFileReader {
public:
    /// Takes only a regular file, without waiting. Its chunks are looked through as far as the
    /// program's own WAV reader looks: a file whose audio lies further on is no WAV file here.
    explicit WaveFileReader(const std::filesystem::path& path);

    /// Whether the file holds PCM of a supported format.
    [[nodiscard]] bool is_ok() const { return data_offset_ != 0 && format_.is_supported(); }
    [[nodiscard]] const WaveFormat& format() const { return format_; }

    /// How many frames of audio the file holds, which may be fewer than its header says.
    [[nodiscard]] std::int64_t frames() const;

    /// Up to `count` whole frames from frame `first` on: fewer at the end of the file.
    [[nodiscard]] std::vector<std::byte> read(std::int64_t first, std::int64_t count);

private:
    std::vector<std::byte> read_bytes(std::int64_t offset, std::int64_t count);
    void find_chunks();

    std::optional<File> file_;
    WaveFormat format_;
    std::int64_t data_offset_ = 0;
    std::int64_t data_size_ = 0;
};

/// The file is complete after every call, so it may be read while it grows.
class WaveFileWriter {
public:
    /// A new file (`File::create_host`): nothing may have the name, not even a link.
    [[nodiscard]] static std::optional<WaveFileWriter>
    create(const std::filesystem::path& path, const WaveFormat& format, std::error_code& error);

    [[nodiscard]] bool append(std::span<const std::byte> frames);

private:
    WaveFileWriter(File file, const WaveFormat& format);

    bool write_at(std::size_t offset, std::span<const std::byte> bytes);
    bool write_header();

    File file_;
    WaveFormat format_;
    std::size_t data_size_ = 0;
};

} // namespace platform
