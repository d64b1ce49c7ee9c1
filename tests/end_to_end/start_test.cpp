#include "support/quillory.h"

namespace {

using Start = test::OnBothEditions;
INSTANTIATE_TEST_SUITE_P(, Start, test::both_editions, test::model_name);

using test::seconds_of;

TEST_P(Start, RecordsAndPlaysOnANewDevice)
{
    app.start();
    EXPECT_TRUE(app.shows("My Quillory"));

    app.choose("Record");
    app.await("0:00:01");
    app.choose("Stop");
    const test::Sound recorded = test::read_sound(app.only_recording());
    EXPECT_GE(seconds_of(recorded), 1.0);

    app.press("enter");
    app.choose("Play");
    app.await_list();
    ASSERT_EQ(app.played().size(), 3U) << "two beeps and the recording";
    EXPECT_NEAR(seconds_of(test::read_sound(app.played().back())), seconds_of(recorded), 0.1);
    app.exit();
}

} // namespace
