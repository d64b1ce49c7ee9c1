#pragma once

#include "base/files/resource.h"
#include "base/nocopy.h"
#include "platform/files/file.h"

namespace os {

/// An open file. One that could not be opened is not `is_ok`. Nothing is buffered: what `write`
/// has taken survives the process.
class File final : public liba::ResourceReaderWriterBase, liba::Nocopy {
public:
    using Mode = platform::OpenMode;

    /// The position starts at 0, or at the end for `Mode::Append`.
    File(std::u16string_view path, Mode mode);
    File(File&& other) noexcept;

    /// Why the file could not be opened; `file_exists` for a new file whose name is taken.
    [[nodiscard]] std::error_code open_error() const { return open_error_; }

    size_t read(std::span<std::byte> buffer) override;
    size_t write(std::span<const std::byte> bytes) override;

    /// May move backward, and beyond the end.
    std::int64_t skip(std::int64_t count) override;

    [[nodiscard]] std::int64_t size() const override;
    [[nodiscard]] std::int64_t get_position() const override;
    bool set_position(std::int64_t position) override;

    /// Moves to `position` and makes that the file's end.
    bool truncate(std::int64_t position);

    /// Returns once what was written would survive a power cut.
    bool flush();

private:
    std::optional<platform::File> file_;
    std::int64_t position_ = 0;
    std::error_code open_error_;
};

} // namespace os
