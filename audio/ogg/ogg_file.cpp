#include "audio/ogg/ogg_file.h"

#include "audio/codec/file_window.h"
#include "audio/file_reader.h"
#include "base/files/binary.h"
#include "platform/device/device.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace audio {
namespace {

constexpr std::string_view capture_pattern = "OggS";
constexpr size_t header_size = 27;
constexpr size_t version_offset = 4;
constexpr size_t type_offset = 5;
constexpr size_t serial_offset = 14;
constexpr size_t checksum_offset = 22;
constexpr size_t segment_count_offset = 26;
constexpr size_t most_segments = 255;
constexpr int begins_stream = 0x02;
constexpr int longest_segment = 255; ///< A packet goes on in the next segment.
constexpr std::int64_t largest_page = header_size + most_segments * (1 + longest_segment);

/// How far a search for the next page goes, over damage in the middle, before the stream is taken
/// to end: as far as any reader searches for a frame. tremor gives up sooner at the start.
constexpr std::int64_t longest_gap = FileReader::longest_search;

/// The bytes looked at in one step of a search.
constexpr size_t search_step = 4096;

/// How far back from the end of the last page the search for the last whole one goes: as far as
/// tremor would search, but once.
constexpr std::int64_t longest_tail = longest_gap + largest_page;

/// The bytes of pages whose checksum that search may work out. The last page of a real stream
/// is the first that it looks at, and some 4 to 64 KiB long.
constexpr std::int64_t most_checked_bytes = 8 << 20;

struct Page {
    std::int64_t size = 0;
    bool begins_stream = false;
    std::uint32_t serial = 0;
};

/// The CRC-32 of Ogg pages: polynomial 0x04C11DB7, unreflected, from 0, no final inversion. By
/// hand, since the library checks pages only as it decodes them and says nothing of which it took.
constexpr std::array<std::uint32_t, 256> checksum_table = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t remainder = byte << 24;
        for (int bit = 0; bit < 8; ++bit)
            remainder = (remainder << 1) ^ ((remainder & 0x80000000U) != 0 ? 0x04C11DB7U : 0);
        table[byte] = remainder;
    }
    return table;
}();

/// Whether the checksum in `page` fits the rest of it, as tremor takes it to.
bool has_sound_checksum(std::span<const std::byte> page)
{
    std::uint32_t checksum = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        const bool is_field = i >= checksum_offset && i < checksum_offset + 4;
        const auto byte = is_field ? 0U : std::to_integer<std::uint32_t>(page[i]);
        checksum = (checksum << 8) ^ checksum_table[(checksum >> 24) ^ byte];
    }
    return checksum == liba::load_le<std::uint32_t>(page, checksum_offset);
}

/// The page that `bytes` begin with, if it is whole within the next `left` bytes.
std::optional<Page> page_in(std::span<const std::byte> header, std::int64_t left)
{
    if (header.size() < header_size ||
        !std::ranges::equal(header.first(capture_pattern.size()),
                            std::as_bytes(std::span(capture_pattern))) ||
        header[version_offset] != std::byte{0})
        return std::nullopt;
    const auto count = std::to_integer<size_t>(header[segment_count_offset]);
    if (header.size() < header_size + count)
        return std::nullopt;
    const auto lacing = header.subspan(header_size, count);
    const std::int64_t size = std::accumulate(
        lacing.begin(), lacing.end(), static_cast<std::int64_t>(header_size + count),
        [](std::int64_t sum, std::byte length) { return sum + std::to_integer<int>(length); });
    if (size > left)
        return std::nullopt;
    return Page{size, (std::to_integer<int>(header[type_offset]) & begins_stream) != 0,
                liba::load_le<std::uint32_t>(header, serial_offset)};
}

/// The page at `offset`, if a whole one stands there.
std::optional<Page> page_at(FileWindow& window, std::int64_t offset, std::int64_t file_size)
{
    return page_in(window.bytes_at(offset, header_size + most_segments), file_size - offset);
}

/// The lengths of the segments of the page at `offset`, which `page_at` has found whole.
std::span<const std::byte> lacing_at(FileWindow& window, std::int64_t offset)
{
    const auto header = window.bytes_at(offset, header_size + most_segments);
    return header.subspan(header_size, std::to_integer<size_t>(header[segment_count_offset]));
}

/// The offset of the first page at `from` or behind it, within `longest_gap`.
std::optional<std::int64_t> next_page(FileWindow& window, std::int64_t from, std::int64_t file_size)
{
    const auto pattern = std::as_bytes(std::span(capture_pattern));
    const std::int64_t last = std::min(from + longest_gap, file_size);
    for (std::int64_t offset = from; offset < last;) {
        const auto bytes = window.bytes_at(offset, search_step);
        const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
        if (found != bytes.end()) {
            const std::int64_t candidate = offset + (found - bytes.begin());
            if (page_at(window, candidate, file_size))
                return candidate;
            offset = candidate + 1;
        } else if (bytes.size() < pattern.size()) {
            break;
        } else {
            offset += static_cast<std::int64_t>(bytes.size() - pattern.size() + 1);
        }
    }
    return std::nullopt;
}

/// The end of the last page in the file that follows others without a gap of `longest_gap`.
std::int64_t end_of_pages(FileWindow& window, std::int64_t file_size)
{
    std::int64_t end = 0;
    for (auto offset = next_page(window, 0, file_size); offset;
         offset = next_page(window, end, file_size))
        end = *offset + page_at(window, *offset, file_size)->size;
    return end;
}

struct LastPage {
    std::int64_t end = 0;
    std::uint32_t serial = 0;
};

/// The last page that ends at `end` or before it, within `longest_tail`, and whose checksum fits:
/// tremor takes any other for junk, and searches back over it at a cost that grows with the
/// square of its size.
std::optional<LastPage> last_sound_page(os::File& file, std::int64_t end)
{
    const std::int64_t start = std::max<std::int64_t>(end - longest_tail, 0);
    std::vector<std::byte> tail(static_cast<size_t>(end - start));
    if (!file.set_position(start) || !liba::read_exactly(file, tail))
        return std::nullopt;
    const auto pattern = std::as_bytes(std::span(capture_pattern));
    std::int64_t checked = 0;
    for (auto before = tail.end();;) {
        const auto found = std::find_end(tail.begin(), before, pattern.begin(), pattern.end());
        if (found == before)
            return std::nullopt;
        const auto rest = std::span(tail).subspan(static_cast<size_t>(found - tail.begin()));
        const auto page = page_in(rest.first(std::min(rest.size(), header_size + most_segments)),
                                  std::ssize(rest));
        if (page) {
            checked += page->size;
            if (checked > most_checked_bytes)
                return std::nullopt;
            if (has_sound_checksum(rest.first(static_cast<size_t>(page->size))))
                return LastPage{start + (found - tail.begin()) + page->size, page->serial};
        }
        before = found;
    }
}

/// Below this the search for the next link walks from page to page.
constexpr std::int64_t shortest_halving = 64 << 10;

/// Where the link behind the one of stream `serial` begins, which has a page that ends at `from`:
/// at the first page behind it of another stream, as tremor finds it, by halving. Nothing if no
/// such page lies before `end`.
std::optional<std::int64_t> next_link(FileWindow& window, std::uint32_t serial, std::int64_t from,
                                      std::int64_t end)
{
    std::int64_t low = from;
    std::int64_t high = end;
    while (high - low > shortest_halving) {
        const std::int64_t middle = low + (high - low) / 2;
        const auto offset = next_page(window, middle, high);
        if (offset && page_at(window, *offset, end)->serial == serial)
            low = *offset + page_at(window, *offset, end)->size;
        else
            high = middle;
    }
    for (auto offset = next_page(window, low, end); offset;
         offset = next_page(window, *offset + page_at(window, *offset, end)->size, end)) {
        if (page_at(window, *offset, end)->serial != serial)
            return offset;
    }
    return std::nullopt;
}

/// Counts the bytes of the comment header of each link's first stream, its second packet.
class CommentCount {
public:
    void begin_link(std::uint32_t serial)
    {
        serial_ = serial;
        packets_ = 0;
    }

    void count(const Page& page, std::span<const std::byte> lacing)
    {
        if (page.serial != serial_)
            return;
        for (const std::byte segment : lacing) {
            if (packets_ > comment_packet)
                return;
            const int length = std::to_integer<int>(segment);
            if (packets_ == comment_packet)
                bytes_ += length;
            if (length < longest_segment)
                ++packets_;
        }
    }

    [[nodiscard]] std::int64_t bytes() const { return bytes_; }
    [[nodiscard]] bool has_ended() const { return packets_ > comment_packet; }

private:
    static constexpr int comment_packet = 1;

    std::uint32_t serial_ = 0;
    int packets_ = 0;
    std::int64_t bytes_ = 0;
};

/// Counts the comment header of the link at `link`. False if the comments pass
/// `OggFile::most_comment_bytes`, or lie farther from its start.
bool count_comments(FileWindow& window, std::int64_t link, std::int64_t end, CommentCount& comments)
{
    for (auto offset = std::optional(link); offset && !comments.has_ended();
         offset = next_page(window, *offset + page_at(window, *offset, end)->size, end)) {
        comments.count(*page_at(window, *offset, end), lacing_at(window, *offset));
        if (comments.bytes() > OggFile::most_comment_bytes ||
            *offset - link > OggFile::most_comment_bytes + longest_tail)
            return false;
    }
    return true;
}

void report(std::u16string_view path, const std::string& what)
{
    platform::report("\"" + platform::to_utf8(path) + "\" " + what);
}

} // namespace

OggFile::OggFile(std::u16string_view path)
    : path_(path)
    , file_(path, os::File::Mode::Read)
{
    if (file_.is_ok())
        find_end(path);
    file_.set_position(0);
}

void OggFile::find_end(std::u16string_view path)
{
    // More junk behind the stream than a search back goes over, such as the zeros of a file that
    // was made as large as it might need to be, costs a walk over the stream's pages.
    FileWindow window(file_);
    auto last = last_sound_page(file_, file_.size());
    if (!last)
        last = last_sound_page(file_, end_of_pages(window, file_.size()));
    if (!last) {
        report(path, "is not played: it ends in no page whose checksum fits");
        return;
    }
    end_ = last->end;

    // tremor takes a stream whose first and last pages are of one stream for one link.
    const auto first = next_page(window, 0, end_);
    if (!first)
        return;
    std::optional<std::int64_t> link = first;
    const bool is_chained = page_at(window, *first, end_)->serial != last->serial;
    CommentCount comments;
    for (int links = 1; link; ++links) {
        if (links > most_links) {
            report(path,
                   "is played to the end of its first " + std::to_string(most_links) + " links");
            end_ = *link;
            return;
        }
        const Page start = *page_at(window, *link, end_);
        comments.begin_link(start.serial);
        if (!count_comments(window, *link, end_, comments)) {
            report(path, "is played up to the link whose comments pass " +
                             std::to_string(most_comment_bytes >> 20) + " MiB");
            end_ = *link;
            return;
        }
        link =
            is_chained ? next_link(window, start.serial, *link + start.size, end_) : std::nullopt;
    }
}

size_t OggFile::read(std::span<std::byte> buffer)
{
    // tremor reads on over junk for as long as it lasts, so the stream ends for it where no page
    // has begun for as far as our own search goes.
    const std::int64_t position = file_.get_position();
    const std::int64_t limit = std::min(end_, last_capture_ + longest_gap + largest_page);
    std::int64_t left = std::max<std::int64_t>(limit - position, 0);
    if (bytes_left_) {
        is_cut_ = is_cut_ || (*bytes_left_ == 0 && !buffer.empty());
        left = std::min(left, *bytes_left_);
    }
    const auto bytes = buffer.first(file_.read(buffer.first(std::min(left, std::ssize(buffer)))));
    const auto pattern = std::as_bytes(std::span(capture_pattern));
    const auto found = std::find_end(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    if (found != bytes.end())
        last_capture_ = position + (found - bytes.begin());
    if (bytes_left_)
        *bytes_left_ -= std::ssize(bytes);
    return bytes.size();
}

void OggFile::begin_bounded(std::int64_t most)
{
    bytes_left_ = most;
    is_cut_ = false;
}

bool OggFile::end_bounded()
{
    const bool is_cut = is_cut_;
    bytes_left_.reset();
    is_cut_ = false;
    return !is_cut;
}

void OggFile::report_cut_seek() const
{
    report(path_, "is not sought where asked: the seek would read more than " +
                      std::to_string(most_seek_bytes >> 20) + " MiB of it");
}

void OggFile::set_position(std::int64_t position)
{
    file_.set_position(position);
    last_capture_ = file_.get_position();
}

void OggFile::skip(std::int64_t count)
{
    file_.skip(count);
    last_capture_ = file_.get_position();
}

} // namespace audio
