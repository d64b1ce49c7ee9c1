#pragma once

#include "base/files/file.h"

#include <optional>
#include <string>

namespace audio {

/// The part of an Ogg file that tremor is shown, found without a pass over a stream that ends
/// within 1 MiB of the file's end: from its start to the end of its last page, found by a search
/// back from there, or else where a walk over the pages finds no other for 1 MiB; then up to the
/// first of its links that is one too many, or whose comments take the total past
/// `most_comment_bytes`, found as tremor finds links, by halving. The last page is one whose
/// checksum fits, as tremor takes pages, and tremor never reads on over more junk than a search
/// for a page would. What is cut off is said on standard error.
///
/// tremor looks for the last page backward from the end of what it is shown, at a cost that grows
/// with the square of the junk behind it, and holds the code books and the comments of every link
/// at once.
class OggFile {
public:
    /// The links of a chained file that are played. Each costs tremor its code books, some 100 KB
    /// for speech, and a search at opening; real chained files, a broadcast's programmes or an
    /// album's tracks, have a few dozen.
    static constexpr int most_links = 128;

    /// The comment headers of the links that are played, which tremor holds whole, twice over
    /// while it reads them. One with a cover picture takes a few MiB; an album's tracks, each with
    /// a cover, a dozen or two. We show no comments.
    static constexpr std::int64_t most_comment_bytes = 24 << 20;

    /// The bytes that one seek of tremor's may read. It halves its way to a page with a position
    /// of sound before the one sought, reading a page or two at each of a few dozen places, and
    /// walks on from there: in twenty minutes at its highest quality, 90 KB, or 430 KB in pages of
    /// the largest size, and a page or two more each time the file doubles. From each place, it
    /// walks over every page that says no position, such as those of one long packet or of another
    /// stream.
    static constexpr std::int64_t most_seek_bytes = 16 << 20;

    /// The bytes that one pull of tremor's may read: the pages up to the end of a packet, a page
    /// or two of at most 64 KiB in a real stream, or at the start of a link the pages of its
    /// headers, whose comments are bounded above. On the way it reads every page that holds none
    /// of the stream's sound, such as those of another stream.
    static constexpr std::int64_t most_pull_bytes = most_comment_bytes + (8 << 20);

    explicit OggFile(std::u16string_view path);

    /// As the file's, but the file seems to end behind the last page, and where no page has begun
    /// for as far as that search goes, in what was read since the last seek. Within a bound, it
    /// reads nothing once that has been read.
    size_t read(std::span<std::byte> buffer);

    /// No more than `most` bytes are read from here on, until `end_bounded`.
    void begin_bounded(std::int64_t most);
    /// False if a read was refused, the bound having been read.
    bool end_bounded();
    /// Says on standard error that a seek was refused.
    void report_cut_seek() const;
    /// Whether a read has been refused since `begin_bounded`.
    [[nodiscard]] bool is_cut() const { return is_cut_; }
    void set_position(std::int64_t position);
    void skip(std::int64_t count);
    [[nodiscard]] std::int64_t get_position() const { return file_.get_position(); }
    [[nodiscard]] std::int64_t size() const { return end_; }

private:
    void find_end(std::u16string_view path);

    std::u16string path_;
    os::File file_;
    std::int64_t end_ = 0;
    std::int64_t last_capture_ = 0; ///< Where a page may have begun last, in what was read.
    std::optional<std::int64_t> bytes_left_; ///< Nothing when no bound holds.
    bool is_cut_ = false;
};

} // namespace audio
