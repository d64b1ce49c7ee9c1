#pragma once

#include "platform/sound/wave_format.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

// As much of the WAV format as the device itself needs: plain PCM, on host paths.

namespace platform {

using StdioFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

class WaveFileReader {
public:
    explicit WaveFileReader(const std::filesystem::path& path);

    /// Whether the file holds PCM of a supported format.
    [[nodiscard]] bool is_ok() const { return data_offset_ != 0 && format_.is_supported(); }
    [[nodiscard]] const WaveFormat& format() const { return format_; }

    /// Up to `count` whole frames from frame `first` on: fewer at the end of the file.
    [[nodiscard]] std::vector<std::byte> read(std::int64_t first, std::int64_t count);

private:
    std::vector<std::byte> read_bytes(std::int64_t offset, std::int64_t count);

    StdioFile file_;
    WaveFormat format_;
    std::int64_t data_offset_ = 0;
    std::int64_t data_size_ = 0;
};

/// The file is complete after every call, so it may be read while it grows.
class WaveFileWriter {
public:
    /// Never replaces a file. After a failure, errno says why.
    [[nodiscard]] static std::optional<WaveFileWriter> create(const std::filesystem::path& path,
                                                              const WaveFormat& format);

    [[nodiscard]] bool append(std::span<const std::byte> frames);

private:
    WaveFileWriter(StdioFile file, const WaveFormat& format);

    bool write_at(std::size_t offset, std::span<const std::byte> bytes);
    bool write_header();

    StdioFile file_;
    WaveFormat format_;
    std::size_t data_size_ = 0;
};

} // namespace platform
