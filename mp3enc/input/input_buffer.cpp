/*
 * Gathers each channel's samples at the output rate, and moves the rest to the front once a frame
 * is encoded. A fill adds at most one frame, so the buffers can't overflow if a due frame is
 * dropped first.
 */
#include "mp3enc/input/input_buffer.h"

#include <algorithm>

namespace mp3enc {
namespace {

Progress copy_input(std::span<const std::int16_t> source, std::span<std::int16_t> destination)
{
    const auto count = static_cast<int>(std::min(source.size(), destination.size()));
    std::copy_n(source.begin(), count, destination.begin());
    return {.used = count, .produced = count};
}

} // namespace

InputBuffer::InputBuffer(const Settings& settings)
    : channels_(settings.channels)
    , frame_size_(settings.samples_per_frame)
{
    if (Resampler::is_needed(settings.input_rate, settings.output_rate))
        resamplers_.assign(channels_, Resampler(settings.input_rate, settings.output_rate));
}

std::size_t InputBuffer::fill_input(const Samples& input)
{
    Progress progress;
    // The resamplers run in step on equally long input, so the last channel's progress holds for
    // both.
    for (int channel = 0; channel < channels_; ++channel) {
        const auto room = std::span(buffers_[channel]).subspan(buffered_, frame_size_);
        progress = resamplers_.empty() ? copy_input(input[channel], room)
                                       : resamplers_[channel].resample_input(input[channel], room);
    }
    buffered_ += progress.produced;
    // Silence after the end isn't counted, so dropping frames makes has_sound false: with no
    // input, 1728 goes to 576, then -576.
    if (!ended_)
        samples_to_encode_ += progress.produced;
    return progress.used;
}

void InputBuffer::drop_frame()
{
    for (auto& buffer : std::span(buffers_).first(channels_))
        std::copy(buffer.begin() + frame_size_, buffer.begin() + buffered_, buffer.begin());
    buffered_ -= frame_size_;
    samples_to_encode_ -= frame_size_;
}

} // namespace mp3enc
