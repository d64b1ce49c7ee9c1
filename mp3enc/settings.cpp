#include "mp3enc/settings.h"

#include "mp3enc/analysis/lowpass.h"
#include "mp3enc/state.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace mp3enc {
namespace {

struct SampleRate {
    int hertz;
    int index;
};

// clang-format off
constexpr std::array<SampleRate, 9> sample_rates{{
    { 8000, 2}, {11025, 0}, {12000, 1}, // MPEG-2.5
    {16000, 2}, {22050, 0}, {24000, 1}, // MPEG-2
    {32000, 2}, {44100, 0}, {48000, 1}, // MPEG-1
}};
// clang-format on

/// In kbit/s, from bit rate index 1 on. Index 0 stands for a free format, which isn't written.
using Bitrates = std::array<int, 14>;
constexpr Bitrates mpeg1_bitrates{32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr Bitrates mpeg2_bitrates{8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

constexpr int bits_per_sample = 16;
constexpr float default_compression = 11.025F;

// Beyond this ratio fewer samples, coded better, sound cleaner: the output rate is lowered.
constexpr float highest_compression = 13.0F;
constexpr int lowered_compression = 10;

const Bitrates& bitrates_of(Version version)
{
    return version == Version::Mpeg1 ? mpeg1_bitrates : mpeg2_bitrates;
}

float pcm_bitrate(const Settings& settings)
{
    return static_cast<float>(settings.output_rate) * settings.channels * bits_per_sample;
}

float compression_ratio(const Settings& settings)
{
    return pcm_bitrate(settings) / (settings.kbps * 1000.0F);
}

void choose_rates(Settings& settings)
{
    const bool rate_is_open = settings.output_rate == 0;
    // An input a little above an MPEG rate is taken down to it, rather than far up to the next.
    if (rate_is_open)
        settings.output_rate = nearest_sample_rate(static_cast<int>(0.97 * settings.input_rate));

    if (settings.kbps == 0) {
        const auto kbps = static_cast<int>(pcm_bitrate(settings) / (default_compression * 1000));
        settings.kbps = nearest_bitrate(kbps, version_of(settings.output_rate));
    } else if (rate_is_open && compression_ratio(settings) > highest_compression) {
        settings.output_rate = nearest_sample_rate(settings.kbps * 1000 * lowered_compression /
                                                   (settings.channels * bits_per_sample));
    }
}

void lay_out_frame(Settings& settings)
{
    const bool mono = settings.channels == 1;
    const bool mpeg1 = settings.version == Version::Mpeg1;
    settings.mode = mono ? Mode::Mono : Mode::JointStereo;
    settings.granules = mpeg1 ? 2 : 1;
    settings.samples_per_frame = settings.granules * granule_size;
    settings.side_info_bytes = mpeg1 ? (mono ? 21 : 36) : (mono ? 13 : 21);
}

} // namespace

Settings::Settings() = default;
Settings::~Settings() = default;

void set_sample_rate(Settings& settings, int rate)
{
    settings.input_rate = rate;
}

bool set_channels(Settings& settings, int channels)
{
    if (channels < 1 || channels > max_channels)
        return false;
    settings.channels = channels;
    return true;
}

void set_kbps(Settings& settings, int kbps)
{
    settings.kbps = kbps;
    settings.reservoir_off = kbps >= mpeg1_bitrates.back();
}

bool apply_settings(Settings& settings)
{
    if (settings.input_rate <= 0 || settings.kbps < 0)
        return false;
    choose_rates(settings);

    settings.version = version_of(settings.output_rate);
    const auto sample_rate_index = find_sample_rate_index(settings.output_rate);
    const auto bitrate_index = find_bitrate_index(settings.kbps, settings.version);
    if (!sample_rate_index || !bitrate_index)
        return false;
    settings.sample_rate_index = *sample_rate_index;
    settings.bitrate_index = *bitrate_index;

    lay_out_frame(settings);
    settings.lowpass = static_cast<int>(choose_lowpass(settings));
    init_band_filter(settings);
    settings.state = std::make_unique<State>(settings);
    return true;
}

int frame_bytes_times_rate(const Settings& settings)
{
    return settings.samples_per_frame / 8 * settings.kbps * 1000;
}

int nearest_sample_rate(int rate)
{
    for (const SampleRate& candidate : sample_rates) {
        if (candidate.hertz >= rate)
            return candidate.hertz;
    }
    return sample_rates.back().hertz;
}

int nearest_bitrate(int kbps, Version version)
{
    return std::ranges::min(bitrates_of(version), {},
                            [kbps](int candidate) { return std::abs(candidate - kbps); });
}

Version version_of(int sample_rate)
{
    return sample_rate > 24000 ? Version::Mpeg1 : Version::Mpeg2;
}

std::optional<int> find_sample_rate_index(int rate)
{
    const auto* found = std::ranges::find(sample_rates, rate, &SampleRate::hertz);
    if (found == sample_rates.end())
        return std::nullopt;
    return found->index;
}

std::optional<int> find_bitrate_index(int kbps, Version version)
{
    const Bitrates& bitrates = bitrates_of(version);
    const auto* found = std::ranges::find(bitrates, kbps);
    if (found == bitrates.end())
        return std::nullopt;
    return 1 + static_cast<int>(found - bitrates.begin());
}

} // namespace mp3enc
