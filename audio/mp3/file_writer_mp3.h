#pragma once

#include "audio/file_writer.h"
#include "audio/flow/consumer.h"
#include "audio/flow/slices.h"
#include "audio/mp3/mp3_frame_info.h"
#include "base/files/file.h"

#include <optional>
#include <vector>

namespace audio {

/// Stores an MPEG audio stream as it comes, in few and large writes. A stream has no header to
/// complete, so whatever has been written plays, however the recording ends.
class FileWriterMP3 final : public Consumer<MP3Data>, public FileWriter {
public:
    /// Opens the file at once. Unless `append`, a new file takes the place of whatever had the
    /// name: a link itself goes, and never what it leads to.
    ///
    /// Appended frames go before the tags that end the file: ID3v1, and APEv2 or ID3v2 before it.
    /// Players skip frames that are not of the file's kind, so the writer turns not ok and leaves
    /// the file as it is: from the start if that is Layer I or II, and at the first slice if its
    /// sample rate or channels differ.
    FileWriterMP3(std::u16string_view path, bool append);

    /// Writes the new file that the caller made, which is so the one that it named.
    explicit FileWriterMP3(os::File created);
    ~FileWriterMP3() override;

    void on_data(const MP3Data& slice) override;

    [[nodiscard]] bool is_ok() const override;
    [[nodiscard]] std::int64_t get_data_size() const override;

private:
    void seek_end_of_audio(std::u16string_view path);
    [[nodiscard]] bool continues_file(std::span<const std::byte> bytes);
    void write_buffer();
    void write_audio(std::span<const std::byte> bytes);
    [[nodiscard]] bool write_tag();

    /// What the first new frame has to match. Read before `file_` is opened for writing.
    std::optional<Mp3FrameInfo> frame_to_match_;
    os::File file_;
    bool ok_;
    std::int64_t byte_count_ = 0;
    std::vector<std::byte> buffer_;
    std::vector<std::byte> tag_; ///< The tags that end the file; empty if it has none.
};

} // namespace audio
