#include "mp3enc/encoder.h"

#include "mp3enc/state.h"

#include <algorithm>

namespace mp3enc {
namespace {

/// Few bit rates give frames of a whole number of bytes. The fractions that they leave out add
/// up, and a frame is padded with a byte whenever the stream has fallen behind.
void choose_frame_size(const Settings& settings, State& state)
{
    const int exact = frame_bytes_times_rate(settings);
    state.frame.padded = state.slot_lag > 0;
    if (state.frame.padded)
        state.slot_lag -= settings.output_rate;
    state.slot_lag += exact % settings.output_rate;
    state.frame.bits = 8 * (exact / settings.output_rate + (state.frame.padded ? 1 : 0));
}

void encode_frame(const Settings& settings, State& state)
{
    choose_frame_size(settings, state);
    state.frame.mid_side = settings.mode == Mode::JointStereo;
    state.filterbank.analyze_granules(state.input.samples(), state.frame);
    state.rate_loop.allocate_frame_bits(state.frame, state.writer.free_bits());
    state.writer.write_frame(state.frame);
    state.input.drop_frame();
}

/// Takes the first samples of `input`, at most enough for one frame. Returns how many.
std::size_t advance(const Settings& settings, State& state, const Samples& input)
{
    const std::size_t used = state.input.fill_input(input);
    if (state.input.has_frame())
        encode_frame(settings, state);
    return used;
}

int copy_output(State& state, std::span<std::byte> out)
{
    const std::span<const std::byte> bytes = state.writer.output();
    if (bytes.size() > out.size())
        return failure;
    std::ranges::copy(bytes, out.begin());
    state.writer.clear_output();
    return static_cast<int>(bytes.size());
}

} // namespace

std::unique_ptr<Settings> create(int sample_rate, int channels, int kbps, int output_rate)
{
    auto settings = std::make_unique<Settings>();
    settings->output_rate = output_rate;
    set_sample_rate(*settings, sample_rate);
    set_kbps(*settings, kbps);
    if (!set_channels(*settings, channels) || !apply_settings(*settings))
        return nullptr;
    settings->state->writer.reserve_output(max_output_bytes(*settings));
    return settings;
}

int samples_per_frame(const Settings& settings)
{
    return settings.samples_per_frame;
}

std::size_t max_output_bytes(const Settings& settings)
{
    const int frame_bytes = frame_bytes_times_rate(settings) / settings.output_rate;
    const int encoded =
        std::max(InputBuffer::max_frames_to_encode, settings.output_rate / settings.input_rate + 2);
    // Frames that are still open because their space is in the reservoir come out as well.
    const int open = BitReservoir::max_bytes / (frame_bytes - settings.side_info_bytes) + 1;
    return static_cast<std::size_t>(encoded + open) * (frame_bytes + 1);
}

int encode(Settings& settings, std::span<const std::int16_t> left,
           std::span<const std::int16_t> right, std::span<std::byte> out)
{
    if (left.empty())
        return 0;
    if (settings.channels == 1)
        right = left;
    if (right.size() != left.size())
        return failure;

    State& state = *settings.state;
    for (std::size_t done = 0; done < left.size();)
        done += advance(settings, state, {left.subspan(done), right.subspan(done)});
    return copy_output(state, out);
}

int flush(Settings& settings, std::span<std::byte> out)
{
    static constexpr std::array<std::int16_t, max_samples_per_frame> silence{};

    State& state = *settings.state;
    state.input.end_of_sound();
    while (state.input.has_sound())
        advance(settings, state, {silence, silence});
    state.writer.flush_bits();
    return copy_output(state, out);
}

void close(std::unique_ptr<Settings> encoder)
{
    encoder.reset();
}

} // namespace mp3enc
