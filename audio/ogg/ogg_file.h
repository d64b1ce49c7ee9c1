#pragma once

#include "base/files/file.h"

namespace audio {

/// The part of an Ogg file that tremor is shown: from its start to the end of the last whole page
/// of its first `most_links` links, found in one pass over the pages. Of what follows, however
/// long, no more than a search for another page is read.
///
/// tremor looks for the last page backward from the end of what it is shown, at a cost that grows
/// with the square of the junk behind it, and holds the code books of every link at once.
class OggFile {
public:
    /// The links of a chained file that are played. Each costs tremor its code books, some 100 KB
    /// for speech, and a search at opening; real chained files, a broadcast's programmes or an
    /// album's tracks, have a few dozen.
    static constexpr int most_links = 128;

    explicit OggFile(std::u16string_view path);

    /// As the file's, but the file seems to end behind the last page.
    size_t read(std::span<std::byte> buffer);
    void set_position(std::int64_t position) { file_.set_position(position); }
    void skip(std::int64_t count) { file_.skip(count); }
    [[nodiscard]] std::int64_t get_position() const { return file_.get_position(); }
    [[nodiscard]] std::int64_t size() const { return end_; }

private:
    void find_end();

    os::File file_;
    std::int64_t end_ = 0;
};

} // namespace audio
