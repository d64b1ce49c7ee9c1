/*
 * Carries a benchmark's result from the code that measures it to the printed report. A result
 * travels as two counters, "figure" and "limit", which the reporter looks up by the same names, so
 * both sides must agree on them. The verdict adds up over the runs, so it is complete only after
 * the last of them has been reported.
 */
#include "report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace bench {
namespace {

/// Counts all threads of this process, and nothing that others do meanwhile.
double seconds_for(const std::function<void()>& work)
{
    const double start = seconds_on(CLOCK_PROCESS_CPUTIME_ID);
    work();
    return seconds_on(CLOCK_PROCESS_CPUTIME_ID) - start;
}

} // namespace

double seconds_on(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

void report(benchmark::State& state, double figure, double limit)
{
    state.counters["figure"] = figure;
    state.counters["limit"] = limit;
}

void compare(benchmark::State& state, const std::function<void()>& work,
             const std::function<void()>& yardstick, double limit)
{
    double best_work = std::numeric_limits<double>::infinity();
    // Starting from infinity lets the first round replace both values. The minimum is kept because
    // interruptions only ever add time.
    double best_yardstick = best_work;
    while (state.KeepRunning()) {
        best_work = std::min(best_work, seconds_for(work));
        best_yardstick = std::min(best_yardstick, seconds_for(yardstick));
    }
    // With least times of 3 ms and 2 ms the figure is 1.5.
    report(state, best_work / best_yardstick, limit);

    std::array<char, 64> label{};
    std::snprintf(label.data(), label.size(), "%.2f ms against %.2f ms", best_work * 1000,
                  best_yardstick * 1000);
    state.SetLabel(label.data());
}

bool LimitReporter::ReportContext(const Context& context)
{
    name_width_ = static_cast<int>(context.name_field_width);
    std::printf("%-*s %9s %9s\n", name_width_, "", "figure", "limit");
    return true;
}

void LimitReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        std::printf("%-*s ", name_width_, run.run_name.function_name.c_str());
        // A run that ended before it called report() has no counters. It counts as a failure, and
        // has to be caught here because at() would throw.
        if (!run.counters.contains("figure")) {
            std::printf("FAILED %s\n", run.error_message.c_str());
            all_within_limits_ = false;
            continue;
        }
        const double figure = run.counters.at("figure");
        const double limit = run.counters.at("limit");
        // Aggregates are printed but can't fail the report. A figure that is NaN compares false,
        // and so counts as over.
        const bool within = figure <= limit || run.run_type == Run::RT_Aggregate;
        all_within_limits_ = all_within_limits_ && within;
        std::printf("%9.2f %9.2f  %-4s  %s\n", figure, limit, within ? "ok" : "OVER",
                    run.report_label.c_str());
        std::fflush(stdout);
    }
}

} // namespace bench
