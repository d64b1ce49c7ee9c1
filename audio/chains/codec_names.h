#pragma once

#include <string_view>

/// What the formats are called. The names are compared exactly.
namespace audio::codec_name {

inline constexpr std::u16string_view pcm = u"PCM";
inline constexpr std::u16string_view mp3 = u"mp3";
inline constexpr std::u16string_view adpcm = u"ADPCM";
inline constexpr std::u16string_view gsm = u"GSM";
inline constexpr std::u16string_view vorbis = u"Vorbis";
inline constexpr std::u16string_view mpc = u"MPC";

} // namespace audio::codec_name
