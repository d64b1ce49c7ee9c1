#pragma once

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>

// A row of the report is an ordinary benchmark, in any file of this folder, that ends in one of
// these calls. Times mean little from one machine to the next, so wherever there is a yardstick,
// speed is given as a ratio to that, timed in the same run.

namespace bench {

/// Makes `figure` the row's result, which should be at most `limit`.
void report(benchmark::State& state, double figure, double limit);

/// Runs the benchmark's loop, with `work` and `yardstick` in turns, and reports the least
/// processor time of the one divided by that of the other.
void compare(benchmark::State& state, const std::function<void()>& work,
             const std::function<void()>& yardstick, double limit);

[[nodiscard]] double seconds_on(clockid_t clock);

/// Prints each row's figure beside its limit.
class LimitReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    [[nodiscard]] bool all_within_limits() const { return all_within_limits_; }

private:
    int name_width_ = 0;
    bool all_within_limits_ = true;
};

} // namespace bench
