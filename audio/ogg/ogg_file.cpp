#include "audio/ogg/ogg_file.h"

#include "audio/codec/file_window.h"
#include "platform/device/device.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

namespace audio {
namespace {

constexpr std::string_view capture_pattern = "OggS";
constexpr size_t header_size = 27;
constexpr size_t version_offset = 4;
constexpr size_t type_offset = 5;
constexpr size_t segment_count_offset = 26;
constexpr size_t most_segments = 255;
constexpr int begins_stream = 0x02;

/// How far a search for the next page goes, over damage in the middle, before the stream is taken
/// to end: as far as the MP3 reader searches for a frame. tremor gives up sooner at the start.
constexpr std::int64_t longest_gap = 1 << 20;

/// The bytes looked at in one step of a search.
constexpr size_t search_step = 4096;

struct Page {
    std::int64_t size = 0;
    bool begins_stream = false;
};

/// The page at `offset`, if a whole one stands there.
std::optional<Page> page_at(FileWindow& window, std::int64_t offset, std::int64_t file_size)
{
    const auto header = window.bytes_at(offset, header_size + most_segments);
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
    if (size > file_size - offset)
        return std::nullopt;
    return Page{size, (std::to_integer<int>(header[type_offset]) & begins_stream) != 0};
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

} // namespace

OggFile::OggFile(std::u16string_view path)
    : file_(path, os::File::Mode::Read)
{
    if (file_.is_ok())
        find_end();
    file_.set_position(0);
}

void OggFile::find_end()
{
    const std::int64_t file_size = file_.size();
    FileWindow window(file_);
    int links = 0;
    bool was_beginning = false;
    for (auto offset = next_page(window, 0, file_size); offset;
         offset = next_page(window, end_, file_size)) {
        const Page page = *page_at(window, *offset, file_size);
        // A link begins with a page for each of its streams, one after another.
        if (page.begins_stream && !was_beginning && ++links > most_links) {
            platform::report("an Ogg file of more than " + std::to_string(most_links) +
                             " links is played to the end of the last of those");
            return;
        }
        was_beginning = page.begins_stream;
        end_ = *offset + page.size;
    }
}

size_t OggFile::read(std::span<std::byte> buffer)
{
    const std::int64_t left = std::max<std::int64_t>(end_ - file_.get_position(), 0);
    return file_.read(buffer.first(std::min<std::int64_t>(left, std::ssize(buffer))));
}

} // namespace audio
