#include "support/ogg_page.h"

#include <algorithm>
#include <cstdint>

namespace test {

void seal_ogg_page(std::span<std::byte> page)
{
    constexpr size_t checksum_offset = 22;
    constexpr std::uint32_t polynomial = 0x04C11DB7;
    const auto checksum = page.subspan(checksum_offset, sizeof(std::uint32_t));
    std::ranges::fill(checksum, std::byte{0});

    std::uint32_t sum = 0;
    for (const std::byte byte : page) {
        sum ^= std::to_integer<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            sum = sum << 1 ^ (sum >> 31 != 0 ? polynomial : 0);
    }
    for (std::byte& out : checksum) {
        out = static_cast<std::byte>(sum & 0xFF);
        sum >>= 8;
    }
}

} // namespace test
