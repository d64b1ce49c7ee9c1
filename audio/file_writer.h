#pragma once

#include <cstdint>

namespace audio {

/// The last node of a record chain. Destroying it completes the file. Any thread may ask.
class FileWriter {
public:
    virtual ~FileWriter() = default;

    /// False once the file has been refused or a write has failed; nothing more is written then.
    [[nodiscard]] virtual bool is_ok() const = 0;

    /// Bytes of audio in the file, those from before an append included.
    [[nodiscard]] virtual std::int64_t get_data_size() const = 0;
};

} // namespace audio
