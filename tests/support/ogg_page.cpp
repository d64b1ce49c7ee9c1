/*
 * Changes Ogg pages in memory and keeps their checksums right. `with_ogg_serial` walks the stream
 * page by page, writes the serial number and has `seal_ogg_page` compute the sum anew.
 */
#include "support/ogg_page.h"

#include <algorithm>
#include <cstdint>

namespace test {

void seal_ogg_page(std::span<std::byte> page)
{
    constexpr size_t checksum_offset = 22;
    constexpr std::uint32_t polynomial = 0x04C11DB7;
    const auto checksum = page.subspan(checksum_offset, sizeof(std::uint32_t));
    // The sum is defined over the page with its own field at zero, so the old value must go first.
    std::ranges::fill(checksum, std::byte{0});

    std::uint32_t sum = 0;
    for (const std::byte byte : page) {
        sum ^= std::to_integer<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            sum = sum << 1 ^ (sum >> 31 != 0 ? polynomial : 0);
    }
    // The field holds the lowest byte first.
    for (std::byte& out : checksum) {
        out = static_cast<std::byte>(sum & 0xFF);
        sum >>= 8;
    }
}

std::string with_ogg_serial(std::string stream, std::uint32_t serial)
{
    constexpr size_t serial_offset = 14;
    constexpr size_t segment_count_offset = 26;
    constexpr size_t segment_table_offset = 27;
    const auto byte_at = [&](size_t at) { return static_cast<unsigned char>(stream.at(at)); };
    for (size_t page = 0; page < stream.size();) {
        // A page is its header, the segment table and the segments. With two segments of 255 and
        // 10 bytes the table ends at 27 + 2 = 29 and the page at 294.
        const size_t table_end = page + segment_table_offset + byte_at(page + segment_count_offset);
        size_t end = table_end;
        for (size_t segment = page + segment_table_offset; segment < table_end; ++segment)
            end += byte_at(segment);
        for (size_t i = 0; i < sizeof serial; ++i)
            stream.at(page + serial_offset + i) = static_cast<char>(serial >> (8 * i));
        // The checksum covers the serial number, so sealing has to come after the change.
        seal_ogg_page(std::as_writable_bytes(std::span(stream).subspan(page, end - page)));
        page = end;
    }
    return stream;
}

} // namespace test
