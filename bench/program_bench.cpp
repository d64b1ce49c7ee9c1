// The real program on a Pocket PC whose screen is in memory.

#include "audio/chains/codec_names.h"
#include "platform/control/control_client.h"
#include "report.h"
#include "support.h"
#include "support/process.h"
#include "support/scratch_device.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Activity { Idle, Recording };

/// With the program installed, set to its most costly format, and speech for the microphone.
class PreparedDevice {
public:
    PreparedDevice()
    {
        // The folder must exist before the assets are copied into it. The settings are written
        // last, as the copy has no leave to overwrite and would throw on a file that is already
        // there.
        const fs::path program_folder = device_.path("Program Files/Quillory");
        fs::create_directories(program_folder);
        fs::copy(test::build_path("assets"), program_folder, fs::copy_options::recursive);
        test::write_file(program_folder / "Settings.xml", R"(<Settings Format="2"/>)");
        bench::record_file(u"\\speech.wav", audio::codec_name::pcm, 0, test::mp3::speech(44100), 3);
        device_.set("QUILLORY_MIC", "file:" + device_.path("speech.wav").string());
    }

private:
    test::ScratchDevice device_;
};

/// Returns once the form is painted. Null if it never is.
std::unique_ptr<test::Process> start_program()
{
    auto program =
        std::make_unique<test::Process>(std::vector<std::string>{test::build_path("quillory")});
    // Any answer counts, whatever its text: until the program can reply there is no value, and the
    // question is put again.
    const auto is_at_rest = [] {
        return platform::send_command({std::string(platform::rest_command)}).has_value();
    };
    // On failure the process object is destroyed as the function returns.
    return test::eventually(is_at_rest) ? std::move(program) : nullptr;
}

bool choose(const std::string& caption)
{
    // An empty answer means that it was done. A missing answer is an empty optional, which doesn't
    // equal "", so it counts as a failure too.
    return platform::send_command({"choose", caption}) == "";
}

double processor_seconds(pid_t process)
{
    // The clock counts the processor time of all threads of that process. It is there only as long
    // as the process is.
    clockid_t clock{};
    clock_getcpuclockid(process, &clock);
    return bench::seconds_on(clock);
}

struct Usage {
    double percent_of_a_core;
    double peak_megabytes;
};

// Starts a program of its own for each call, watches it for six seconds and returns nothing if a
// command fails.
std::optional<Usage> watch(Activity activity)
{
    // Declared before the program, and so destroyed after it: the program's files outlast it.
    const PreparedDevice device;
    const auto program = start_program();
    if (!program || (activity == Activity::Recording && !choose("Record")))
        return std::nullopt;

    constexpr std::chrono::duration<double> period = std::chrono::seconds(6);
    // Read once the form is painted and any recording has begun, so the work of starting up isn't
    // in the percentage.
    const double before = processor_seconds(program->id());
    std::this_thread::sleep_for(period);
    // Processor time over wall time: 0.09 s in 6 s is 1.5 percent. Several busy threads can take
    // it above 100.
    const Usage usage{100 * (processor_seconds(program->id()) - before) / period.count(),
                      bench::resident_memory(program->id()).peak};
    // Chosen after the figures are taken, so that the end of the recording isn't in them. If it
    // fails, they are thrown away.
    if (activity == Activity::Recording && !choose("Stop"))
        return std::nullopt;
    return usage;
}

// `figure` picks the member of `Usage` to report, so that the rows for processor time and for
// memory share one way of watching.
void report_usage(benchmark::State& state, Activity activity, double Usage::*figure, double limit)
{
    while (state.KeepRunning()) {
        const auto usage = watch(activity);
        if (!usage)
            return state.SkipWithError("the program didn't do as it was told");
        bench::report(state, *usage.*figure, limit);
    }
}

void program_percent_of_a_core(benchmark::State& state, Activity activity, double limit)
{
    report_usage(state, activity, &Usage::percent_of_a_core, limit);
}

void program_peak_resident_MB(benchmark::State& state, Activity activity)
{
    constexpr double limit = 25;
    report_usage(state, activity, &Usage::peak_megabytes, limit);
}

// Takes its own copy to sort. There must be at least one value; for an even number it takes the
// upper of the middle two. 0.1234 s gives 123.
int median_milliseconds(std::vector<double> seconds)
{
    std::ranges::sort(seconds);
    return static_cast<int>(std::lround(seconds[seconds.size() / 2] * 1000));
}

/// By the wall clock, so it takes a quiet machine; the processor time beside it doesn't.
void start_to_painted_form_ms(benchmark::State& state)
{
    constexpr double limit = 200;
    const PreparedDevice device;
    std::vector<double> waited;
    std::vector<double> worked;
    while (state.KeepRunning()) {
        const auto start = Clock::now();
        const auto program = start_program();
        if (!program)
            return state.SkipWithError("the program didn't start");
        // The wall clock is read first, so that asking for the processor time isn't part of the
        // wait.
        waited.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        worked.push_back(processor_seconds(program->id()));
    }
    bench::report(state, median_milliseconds(waited), limit);
    state.SetLabel(std::to_string(median_milliseconds(worked)) + " ms of processor time");
}

// One iteration is enough, as each watch already spans six seconds.
BENCHMARK_CAPTURE(program_percent_of_a_core, idle, Activity::Idle, 1)->Iterations(1);
BENCHMARK_CAPTURE(program_percent_of_a_core, recording, Activity::Recording, 3)->Iterations(1);
BENCHMARK_CAPTURE(program_peak_resident_MB, idle, Activity::Idle)->Iterations(1);
BENCHMARK_CAPTURE(program_peak_resident_MB, recording, Activity::Recording)->Iterations(1);
// An odd number of starts, so the median is one that was measured: the sixth of eleven.
BENCHMARK(start_to_painted_form_ms)->Iterations(11);

} // namespace
