#pragma once

#include <chrono>

namespace liba {

/// Runs from when it is made, whatever happens to the date and time meanwhile.
class Stopwatch {
public:
    void restart() { start_ = Clock::now(); }

    /// In seconds.
    [[nodiscard]] double elapsed() const
    {
        return std::chrono::duration<double>(Clock::now() - start_).count();
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point start_ = Clock::now();
};

/// Since the program was loaded.
[[nodiscard]] double seconds_since_start();

/// The same in whole milliseconds.
[[nodiscard]] long long tick_count();

} // namespace liba
