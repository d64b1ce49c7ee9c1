#include "base/files/zip_file.h"

#include "base/files/binary.h"
#include "base/files/path.h"
#include "base/text/strings.h"
#include "platform/device/device.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace liba {
namespace {

/// The fixed part of the header that stands before each entry.
struct LocalHeader {
    static constexpr std::uint32_t expected_signature = 0x04034B50;

    [[nodiscard]] auto signature() const { return load_le<std::uint32_t>(bytes, 0); }
    [[nodiscard]] auto compressed_size() const { return load_le<std::uint32_t>(bytes, 18); }
    [[nodiscard]] auto size() const { return load_le<std::uint32_t>(bytes, 22); }
    [[nodiscard]] auto name_length() const { return load_le<std::uint16_t>(bytes, 26); }
    [[nodiscard]] auto extra_length() const { return load_le<std::uint16_t>(bytes, 28); }

    std::array<std::byte, 30> bytes{};
};

/// Reads the headers through a window of the archive, since those of small entries lie close
/// together and each read of the file is a call to the system.
class HeaderReader {
public:
    explicit HeaderReader(os::File& archive)
        : archive_(archive)
    {}

    bool read_at(std::int64_t offset, std::span<std::byte> bytes)
    {
        const auto end = offset + static_cast<std::int64_t>(bytes.size());
        if (offset < start_ || end > start_ + std::ssize(window_)) {
            window_.resize(std::max(bytes.size(), window_size));
            start_ = offset;
            if (!archive_.set_position(offset))
                window_.clear();
            window_.resize(archive_.read(window_));
            if (end > start_ + std::ssize(window_))
                return false;
        }
        std::memcpy(bytes.data(), window_.data() + (offset - start_), bytes.size());
        return true;
    }

private:
    static constexpr std::size_t window_size = 64 << 10;

    os::File& archive_;
    std::vector<std::byte> window_;
    std::int64_t start_ = 0;
};

/// The path as `same_path` compares it. Most names are plain ASCII, which a macro can't begin, and
/// an archive is listed for each picture of its skin, so those are turned in place.
std::string path_key(std::string_view ansi_name)
{
    const bool is_plain = !ansi_name.starts_with('%') &&
                          std::ranges::all_of(ansi_name, [](char c) { return c > 0 && c < 0x7F; });
    if (!is_plain)
        return platform::to_utf8(normalize_path(ansi_to_wide(ansi_name)));
    std::string key(ansi_name);
    for (char& c : key)
        c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key.ends_with('\\'))
        key.pop_back();
    return key;
}

/// A skin's pictures are looked for in its archive again and again.
platform::ReportOnce report_refused;

} // namespace

ZipFile::ZipFile(std::u16string_view path)
    : archive_(path, os::File::Mode::Read)
{
    const std::u16string device_path = system_path(path);
    if (!list_entries()) {
        report_refused(device_path, "the archive " + platform::to_utf8(device_path) +
                                        " is refused: it holds more than " +
                                        std::to_string(max_entries) + " entries");
        entries_.clear();
        return;
    }
    report_refused.mended(device_path);
}

void ZipFile::index_entries()
{
    by_path_.emplace();
    by_path_->reserve(entries_.size());
    for (std::size_t index = 0; index < entries_.size(); ++index)
        by_path_->push_back({path_key(entries_[index].name), index});
    // The first of the entries with one path is the one found.
    std::ranges::stable_sort(*by_path_, {}, &Key::path);
}

bool ZipFile::list_entries()
{
    HeaderReader reader(archive_);
    const std::int64_t archive_size = archive_.size();
    for (std::int64_t next_header = 0;;) {
        LocalHeader header;
        if (!reader.read_at(next_header, header.bytes) ||
            header.signature() != LocalHeader::expected_signature ||
            header.compressed_size() != header.size())
            return true;

        const std::int64_t name_offset = next_header + std::ssize(header.bytes);
        std::string name(header.name_length(), '\0');
        if (!reader.read_at(name_offset, std::as_writable_bytes(std::span(name))))
            return true;

        // Callers allocate by the entry's size, so it is believed only if the archive holds that
        // much.
        const std::int64_t data_offset = name_offset + std::ssize(name) + header.extra_length();
        if (data_offset + header.size() > archive_size)
            return true;

        if (entries_.size() == max_entries)
            return false;
        name.resize(std::min(name.size(), name.find('\0')));
        entries_.push_back({std::move(name), data_offset, header.size()});
        next_header = data_offset + header.size();
    }
}

bool ZipFile::find(std::u16string_view name)
{
    if (!by_path_)
        index_entries();
    const std::string path = platform::to_utf8(normalize_path(name));
    const auto found = std::ranges::lower_bound(*by_path_, path, {}, &Key::path);
    if (found == by_path_->end() || found->path != path)
        return false;
    select(found->index);
    return true;
}

std::u16string ZipFile::next_entry()
{
    if (next_ == entries_.size())
        return {};
    select(next_);
    return ansi_to_wide(entries_[next_ - 1].name);
}

void ZipFile::select(std::size_t index)
{
    data_offset_ = entries_[index].data_offset;
    size_ = entries_[index].size;
    position_ = 0;
    next_ = index + 1;
}

size_t ZipFile::read(std::span<std::byte> buffer)
{
    const size_t wanted = std::min<size_t>(buffer.size(), remaining());
    if (wanted == 0 || !archive_.set_position(data_offset_ + position_))
        return 0;
    const size_t count = archive_.read(buffer.first(wanted));
    position_ += static_cast<std::int64_t>(count);
    return count;
}

std::int64_t ZipFile::skip(std::int64_t count)
{
    const auto distance = std::clamp<std::int64_t>(count, 0, remaining());
    position_ += distance;
    return distance;
}

bool ZipFile::set_position(std::int64_t position)
{
    if (position < 0 || !archive_.is_ok())
        return false;
    position_ = position;
    return true;
}

std::int64_t ZipFile::remaining() const
{
    return std::max<std::int64_t>(size_ - position_, 0);
}

} // namespace liba
