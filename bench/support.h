#pragma once

#include "audio/flow/slices.h"
#include "mp3_support/mp3_support.h"

#include <sys/types.h>

#include <string_view>

namespace bench {

/// A new slice with a copy of the sound.
[[nodiscard]] audio::PCMData slice_of(const test::mp3::Sound& sound);

/// Makes a file on the device that holds the sound `times` times over.
void record_file(std::u16string_view path, std::u16string_view codec, int bitrate,
                 const test::mp3::Sound& sound, int times);

struct ResidentMegabytes {
    double now = 0;
    double peak = 0;
};

[[nodiscard]] ResidentMegabytes resident_memory(pid_t process);

} // namespace bench
