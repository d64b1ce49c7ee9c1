#pragma once

#include "support/scratch_device.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Files = std::vector<std::string>;

/// Something that reads bytes from outside.
struct Target {
    std::string_view name;

    /// Does with `file` what the recorder would, and returns whether it was understood. Whatever
    /// the bytes, that must neither crash nor hang.
    bool (*read)(test::ScratchDevice& device, std::string_view file);

    /// Small, sound files for the fuzzer to start from, the same every time.
    Files (*make_seeds)(const test::ScratchDevice& device);

    /// Makes the checksums of a mutated file right again, so that the damage gets past them.
    void (*reseal)(std::span<std::byte> file) = nullptr;
};

extern const Target audio_target;
extern const Target skin_target;
extern const Target picture_target;
extern const Target system_picture_target;
extern const Target text_target;

inline constexpr std::array targets{&audio_target, &skin_target, &picture_target,
                                    &system_picture_target, &text_target};

/// Ends the process, as a crash would, unless `promise` was kept.
void require(bool kept, std::string_view promise);

/// Runs a program that makes a seed, and requires it to succeed.
void run_tool(const std::vector<std::string>& command);

} // namespace fuzz
