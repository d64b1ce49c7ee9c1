#pragma once

#include "mp3enc/analysis/filterbank.h"
#include "mp3enc/bitstream/frame_writer.h"
#include "mp3enc/frame.h"
#include "mp3enc/input/input_buffer.h"
#include "mp3enc/quantization/rate_loop.h"
#include "mp3enc/settings.h"

namespace mp3enc {

/// The stages of one encoder, in the order in which the sound passes through them.
struct State {
    explicit State(const Settings& settings)
        : input(settings)
        , filterbank(settings)
        , rate_loop(settings)
        , writer(settings)
    {}

    InputBuffer input;
    Filterbank filterbank;
    RateLoop rate_loop;
    FrameWriter writer;

    Frame frame; ///< What the stages hand to each other.

    /// How far the stream is behind its bit rate, in bytes times the output rate.
    int slot_lag = 0;
};

} // namespace mp3enc
