/*
 * Feeds speech frame by frame to encoders of four formats and checks that encoding and flushing
 * take no heap blocks.
 */
#include "mp3_support/mp3_support.h"
#include "mp3enc/encoder.h"
#include "support/heap_use.h"

#include <gtest/gtest.h>

TEST(Encoder, AllocatesNothingOnceCreated)
{
    const std::vector<std::int16_t> speech = test::mp3::speech(22050).samples;
    for (const auto& [rate, channels, kbps] :
         {std::array{22050, 1, 32}, {44100, 2, 320}, {44100, 2, 24}, {3000, 1, 160}}) {
        const auto encoder = mp3enc::create(rate, channels, kbps);
        std::vector<std::byte> out(mp3enc::max_output_bytes(*encoder));
        const size_t step = mp3enc::samples_per_frame(*encoder);

        // Counting starts here because creating the encoder and sizing the buffer may allocate; a
        // tail of speech shorter than a frame is never fed.
        test::reset_heap_use();
        for (std::span rest(speech); rest.size() >= step; rest = rest.subspan(step))
            ASSERT_GE(mp3enc::encode(*encoder, rest.first(step), rest.first(step), out), 0);
        ASSERT_GT(mp3enc::flush(*encoder, out), 0);
        EXPECT_EQ(test::heap_use().blocks, 0) << rate << " Hz at " << kbps;
    }
}
