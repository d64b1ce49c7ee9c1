/*
 * Turns a moment into a local calendar date and the milliseconds since midnight, and gets the
 * fields back by division. The setters check all their values before they store any, so what is
 * held is a real date and a time below 24 hours.
 */
#include "base/time/date_time.h"

#include <algorithm>
#include <ctime>

namespace liba {

using namespace std::chrono_literals;

DateTime::DateTime(std::chrono::system_clock::time_point moment)
{
    // Rounds down before 1970 too: -0.25 s becomes -1 s, which leaves 750 ms rather than a
    // negative rest.
    const auto whole_seconds = std::chrono::floor<std::chrono::seconds>(moment);
    const std::time_t time = std::chrono::system_clock::to_time_t(whole_seconds);
    std::tm local{};
    localtime_r(&time, &local);

    // Must come before `set_time`, which keeps whatever `time_` holds below a second.
    time_ = std::chrono::floor<std::chrono::milliseconds>(moment - whole_seconds);
    set_date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // The C library allows a second of 60 for a leap second, at which `set_time` would refuse the
    // whole time.
    set_time(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
}

DateTime DateTime::now()
{
    return DateTime(std::chrono::system_clock::now());
}

int DateTime::year() const
{
    return static_cast<int>(date_.year());
}

int DateTime::month() const
{
    return static_cast<int>(static_cast<unsigned>(date_.month()));
}

int DateTime::day() const
{
    return static_cast<int>(static_cast<unsigned>(date_.day()));
}

int DateTime::hour() const
{
    return static_cast<int>(time_ / 1h);
}

int DateTime::minute() const
{
    // At 14:35:20 the remainder of the hour is 35:20, which holds 35 whole minutes.
    return static_cast<int>(time_ % 1h / 1min);
}

int DateTime::second() const
{
    return static_cast<int>(time_ % 1min / 1s);
}

bool DateTime::set_date(int year, int month, int day)
{
    const auto date = std::chrono::year(year) / month / day;
    if (date.ok())
        date_ = date;
    return date.ok();
}

bool DateTime::set_time(int hour, int minute, int second)
{
    if (std::min({hour, minute, second}) < 0 || hour >= 24 || minute >= 60 || second >= 60)
        return false;
    time_ = hour * 1h + minute * 1min + second * 1s + time_ % 1s;
    return true;
}

} // namespace liba
