#include "audio/chains/record_chain.h"
#include "audio/codec/pcm.h"
#include "audio/filters/active_buffer.h"
#include "audio/filters/booster.h"
#include "audio/filters/level_meter_record.h"
#include "audio/filters/time_meter.h"
#include "report.h"
#include "support.h"
#include "support/scratch_device.h"

#include <malloc.h>
#include <unistd.h>

namespace {

/// All that lies between the microphone and an MP3 file, with the boost on.
class RecordGraph {
public:
    RecordGraph()
    {
        booster_.set_level(4);
        audio::connect(booster_, &level_meter_);
        audio::connect(level_meter_, &time_meter_);
        audio::connect(time_meter_, &buffer_);
        audio::connect(buffer_, chain_->get_input());
    }

    /// Speaks as fast as the encoder can follow. False if anything was lost.
    bool record_until(std::chrono::duration<double> length)
    {
        constexpr int frames_per_slice = 5000; // As the recorder's.
        while (time_meter_.get_seconds() < length.count()) {
            for (audio::PCMData rest = bench::slice_of(speech_); rest.frames() > 0;)
                booster_.on_data(audio::take_frames(rest, frames_per_slice));
            buffer_.wait_until_drained();
        }
        return buffer_.is_ok() && chain_->get_file_writer()->is_ok();
    }

private:
    const test::mp3::Sound speech_ = test::mp3::speech(44100);
    const std::unique_ptr<audio::RecordChain> chain_ =
        audio::make_record_chain(u"\\long.mp3", audio::codec_name::mp3, 64000, false);
    audio::ActiveBuffer buffer_;
    audio::TimeMeter time_meter_;
    audio::LevelMeterRecord level_meter_{2.0};
    audio::Booster booster_;
};

/// What is resident after an hour of recording, less what is after a minute.
void record_an_hour_growth_MB(benchmark::State& state)
{
    constexpr double limit = 1;
    // A leak could hide in what the rows before this one have freed.
    malloc_trim(0);
    const test::ScratchDevice device;
    RecordGraph graph;
    while (state.KeepRunning()) {
        graph.record_until(std::chrono::minutes(1));
        const double after_a_minute = bench::resident_memory(getpid()).now;
        if (!graph.record_until(std::chrono::hours(1)))
            return state.SkipWithError("the recording broke off");
        bench::report(state, bench::resident_memory(getpid()).now - after_a_minute, limit);
    }
}

BENCHMARK(record_an_hour_growth_MB)->Iterations(1);

} // namespace
