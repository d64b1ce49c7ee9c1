#pragma once

#include <cstddef>
#include <span>

namespace test {

/// Gives an Ogg page, from its capture pattern to the end of its last segment, the checksum that
/// fits what it now holds, so that a test may change a page and still have it read.
void seal_ogg_page(std::span<std::byte> page);

} // namespace test
