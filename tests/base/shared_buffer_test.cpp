/*
 * Checks that handles share one block of bytes until one of them writes, that writes stay within
 * the size, and that handles can be used on separate threads.
 */
#include "base/shared_buffer.h"

#include <gtest/gtest.h>

#include <thread>

namespace liba {
namespace {

SharedBuffer buffer_of(std::string_view text)
{
    return SharedBuffer(std::as_bytes(std::span(text)));
}

std::string text_of(const SharedBuffer& buffer)
{
    return {reinterpret_cast<const char*>(buffer.data()), buffer.size()};
}

TEST(SharedBuffer, CopiesOnlyWhenWrittenWhileShared)
{
    SharedBuffer whole = buffer_of("abcdef");
    // Takes 3 bytes from offset 2, "cde", without copying.
    SharedBuffer middle(whole, 2, 3);
    const std::byte* shared = whole.data() + 2;
    EXPECT_EQ(middle.data(), shared);

    whole.fill(std::byte{'x'});
    EXPECT_EQ(text_of(whole), "xxxxxx");
    EXPECT_EQ(text_of(middle), "cde");
    // The fill moved whole to its own copy, so middle is the only holder left and needs none.
    EXPECT_EQ(middle.make_unique().data(), shared);
}

TEST(SharedBuffer, WritingNeverGrowsIt)
{
    SharedBuffer buffer = buffer_of("abc");
    EXPECT_EQ(buffer.write_at(3, buffer_of("12")), 0);
    // Only 2 of the 5 bytes fit behind offset 1.
    EXPECT_EQ(buffer.write_at(1, buffer_of("12345")), 2);
    EXPECT_EQ(text_of(buffer), "a12");
    EXPECT_NE(SharedBuffer().data(), nullptr);
}

TEST(SharedBuffer, HandlesOfOneBlockLiveOnDifferentThreads)
{
    for (int round = 0; round < 200; ++round) {
        SharedBuffer mine = buffer_of("abc");
        // The capture copies the handle, and the jthread is joined at the end of each round.
        const std::jthread reader([theirs = mine] { EXPECT_EQ(text_of(theirs), "abc"); });
        mine.fill(std::byte{0});
    }
}

} // namespace
} // namespace liba
