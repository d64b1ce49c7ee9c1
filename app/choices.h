#pragma once

#include "audio/chains/codec_names.h"

#include <array>
#include <utility>

// What the user can choose from. The settings file stores an index into each of these tables, so
// their order is fixed.

/// New recordings are mono, with 16 bits a sample.
struct RecordingFormat {
    std::u16string_view name; ///< Follows "Format_" in its command, and "Menu_" in its text's key.
    std::u16string_view extension;
    std::u16string_view codec;
    int sample_rate;
    int bitrate;
};

inline constexpr std::array<RecordingFormat, 6> recording_formats{{
    {u"MP3_low", u"mp3", audio::codec_name::mp3, 22050, 32000},
    {u"MP3_middle", u"mp3", audio::codec_name::mp3, 44100, 64000},
    {u"MP3_high", u"mp3", audio::codec_name::mp3, 44100, 96000},
    {u"WAV_low", u"wav", audio::codec_name::pcm, 8000, 0},
    {u"WAV_middle", u"wav", audio::codec_name::pcm, 22050, 0},
    {u"WAV_high", u"wav", audio::codec_name::pcm, 44100, 0},
}};

struct ScreenOffChoice {
    std::u16string_view name; ///< Follows "ScreenOff_" in its command.
    int seconds;
};

inline constexpr std::array<ScreenOffChoice, 5> screen_off_choices{{
    {u"never", 0},
    {u"10sec", 10},
    {u"30sec", 30},
    {u"1min", 60},
    {u"2min", 120},
}};

struct BoostChoice {
    std::u16string_view text_key;
    int level;
};

inline constexpr std::array<BoostChoice, 4> boost_choices{{
    {u"Boost_off", 1},
    {u"Boost_on1", 2},
    {u"Boost_on2", 4},
    {u"Boost_on3", 8},
}};

/// The first choice stands in for an index that a hand-edited settings file has made up.
template <typename Choice, size_t Count>
[[nodiscard]] constexpr const Choice& choice_at(const std::array<Choice, Count>& choices, int index)
{
    return choices[index >= 0 && std::cmp_less(index, Count) ? index : 0];
}
