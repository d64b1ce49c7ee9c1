#pragma once

#include <chrono>

namespace liba {

/// A local date and time, to the millisecond. By default 1601-01-01 00:00:00.
class DateTime {
public:
    DateTime() = default;

    /// What the local clock read at that moment.
    explicit DateTime(std::chrono::system_clock::time_point moment);

    [[nodiscard]] static DateTime now();

    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const; ///< From 1.
    [[nodiscard]] int day() const;   ///< From 1.
    [[nodiscard]] int hour() const;
    [[nodiscard]] int minute() const;
    [[nodiscard]] int second() const;

    /// Each keeps the other fields. False, with nothing changed, for a value that can't be.
    bool set_date(int year, int month, int day);
    bool set_time(int hour, int minute, int second);

    // NOLINTNEXTLINE(modernize-use-nullptr): it objects to a 0 that the compiler writes.
    auto operator<=>(const DateTime&) const = default;

private:
    std::chrono::year_month_day date_ = std::chrono::year(1601) / 1 / 1;
    std::chrono::milliseconds time_{0};
};

} // namespace liba
