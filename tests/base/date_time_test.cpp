/*
 * Checks the conversion from UTC to local fields, the order of times, and the setters.
 */
#include "base/time/date_time.h"
#include "support/host.h"

#include <gtest/gtest.h>

namespace liba {
namespace {

using namespace std::chrono;

auto fields_of(const DateTime& t)
{
    return std::tuple(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second());
}

TEST(DateTime, IsLocalAndOrdersByMilliseconds)
{
    // In TZ a minus means east of UTC, so 23:05:07 on 28 February becomes 01:05:07 on the 29th.
    const test::ScopedVariable zone("TZ", "EAST-2");
    tzset();
    const auto moment = sys_days(2008y / 2 / 28) + 23h + 5min + 7s;

    DateTime time(moment + 500ms);
    EXPECT_EQ(fields_of(time), std::tuple(2008, 2, 29, 1, 5, 7));
    EXPECT_LT(DateTime(moment), time);
    EXPECT_LT(DateTime(), time);
    EXPECT_EQ(fields_of(DateTime()), std::tuple(1601, 1, 1, 0, 0, 0));

    // The refused date must change nothing, and setting the time keeps the 500 ms.
    EXPECT_FALSE(time.set_date(2008, 2, 30));
    EXPECT_TRUE(time.set_time(1, 5, 7));
    EXPECT_EQ(time, DateTime(moment + 500ms));
}

} // namespace
} // namespace liba
