#pragma once

#include "mp3enc/input/resampler.h"
#include "mp3enc/input/samples.h"
#include "mp3enc/settings.h"

#include <vector>

namespace mp3enc {

/// Collects samples, at the output rate, until there are enough for a frame.
class InputBuffer {
    /// The stream begins with this much silence. That is more than the filterbank reaches back, so
    /// its history, which starts out as zeros, is right from the first granule on.
    static constexpr int lead_in = 528;

    /// A frame is encoded once this many samples of the next ones are at hand.
    static constexpr int lookahead = 862;

    /// How far frames must go on past the last sample to bring it out of a decoder: the lead-in,
    /// the delay of the filterbanks at both ends, and the overlap of the MDCT.
    static constexpr int tail = 1728;

public:
    /// The most frames that can be due after `end_of_sound`.
    static constexpr int max_frames_to_encode = (tail + lookahead - lead_in) / granule_size + 2;

    explicit InputBuffer(const Settings& settings);

    /// Appends up to a frame of samples. Returns how many of `input` that took.
    [[nodiscard]] std::size_t fill_input(const Samples& input);

    /// If so, it has to be dropped before more is appended.
    [[nodiscard]] bool has_frame() const { return buffered_ >= frame_size_ + lookahead; }

    [[nodiscard]] Samples samples() const { return {buffers_[0], buffers_[1]}; }
    void drop_frame();

    /// Whatever is appended from now on only serves to push the sound out.
    void end_of_sound() { ended_ = true; }
    [[nodiscard]] bool has_sound() const { return samples_to_encode_ > 0; }

private:
    const int channels_;
    const int frame_size_;
    std::vector<Resampler> resamplers_; ///< One a channel; none if the rates are the same.
    std::array<std::array<std::int16_t, 2 * max_samples_per_frame + lookahead>, max_channels>
        buffers_{};
    int buffered_ = lead_in;
    int samples_to_encode_ = tail;
    bool ended_ = false;
};

} // namespace mp3enc
