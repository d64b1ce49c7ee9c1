#include "base/files/zip_file.h"

#include "base/files/binary.h"
#include "base/files/path.h"
#include "base/text/strings.h"

#include <algorithm>
#include <array>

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

} // namespace

ZipFile::ZipFile(std::u16string_view path)
    : archive_(path, os::File::Mode::Read)
{}

bool ZipFile::find(std::u16string_view name)
{
    next_header_ = 0;
    for (auto entry = next_entry(); !entry.empty(); entry = next_entry()) {
        if (same_path(entry, name))
            return true;
    }
    return false;
}

std::u16string ZipFile::next_entry()
{
    LocalHeader header;
    if (!archive_.set_position(next_header_) || !read_exactly(archive_, header.bytes) ||
        header.signature() != LocalHeader::expected_signature ||
        header.compressed_size() != header.size())
        return {};

    std::string name(header.name_length(), '\0');
    if (!read_exactly(archive_, std::as_writable_bytes(std::span(name))))
        return {};

    // Callers allocate by the entry's size, so it is believed only if the archive holds that much.
    const std::int64_t data_offset = archive_.get_position() + header.extra_length();
    if (data_offset + header.size() > archive_.size())
        return {};

    data_offset_ = data_offset;
    size_ = header.size();
    position_ = 0;
    next_header_ = data_offset_ + size_;
    return ansi_to_wide(name.substr(0, name.find('\0')));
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
