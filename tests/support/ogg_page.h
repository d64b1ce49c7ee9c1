#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace test {

/// Gives an Ogg page, from its capture pattern to the end of its last segment, the checksum that
/// fits what it now holds, so that a test may change a page and still have it read.
void seal_ogg_page(std::span<std::byte> page);

/// The same stream of whole pages, with another serial number on each, as the next link of a
/// chained file needs.
std::string with_ogg_serial(std::string stream, std::uint32_t serial);

} // namespace test
