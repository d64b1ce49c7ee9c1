#pragma once

#include <memory>
#include <optional>

namespace mp3enc {

struct State;

/// As the frame header numbers them. MPEG-2.5 is MPEG-2 at half its sample rates.
enum class Version { Mpeg2 = 0, Mpeg1 = 1 };
enum class Mode { JointStereo = 1, Mono = 3 };

/// One encoder: what was asked of it, the format of the stream that follows from that, and its
/// working state. The format never changes once `apply_settings` has succeeded.
struct Settings {
    Settings();
    ~Settings();

    int channels = 1;
    int input_rate = 0;  ///< Hz.
    int output_rate = 0; ///< Hz; 0 lets `apply_settings` choose.
    int kbps = 0;        ///< 0 lets `apply_settings` choose.
    bool reservoir_off = false;

    Mode mode = Mode::Mono;
    Version version = Version::Mpeg1;
    int sample_rate_index = 0;
    int bitrate_index = 0;
    int granules = 0;          ///< In a frame.
    int samples_per_frame = 0; ///< Of one channel.
    int side_info_bytes = 0;   ///< The header included.
    int lowpass = 0;           ///< Hz.
    int lowpass_band = 0;      ///< The first subband that the lowpass silences; 32 for none.

    std::unique_ptr<State> state;
};

void set_sample_rate(Settings& settings, int rate);

/// False, and nothing changes, unless `channels` is 1 or 2.
[[nodiscard]] bool set_channels(Settings& settings, int channels);

void set_kbps(Settings& settings, int kbps);

/// Derives the stream's format and makes the state. False if Layer III has no such format.
[[nodiscard]] bool apply_settings(Settings& settings);

/// The length of a frame without padding is this many bytes, divided by the output rate.
[[nodiscard]] int frame_bytes_times_rate(const Settings& settings);

/// The lowest MPEG sample rate that is at least `rate`, or else the highest there is.
[[nodiscard]] int nearest_sample_rate(int rate);

/// The bit rate of `version` that is nearest to `kbps`; of two, the lower.
[[nodiscard]] int nearest_bitrate(int kbps, Version version);

[[nodiscard]] Version version_of(int sample_rate);
[[nodiscard]] std::optional<int> find_sample_rate_index(int rate);
[[nodiscard]] std::optional<int> find_bitrate_index(int kbps, Version version);

} // namespace mp3enc
