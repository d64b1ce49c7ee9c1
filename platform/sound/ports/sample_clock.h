#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

/// Counts frames in real time from the moment it is made, as a sound card's crystal does.
class SampleClock {
public:
    /// How often it is worth looking at.
    static constexpr std::chrono::milliseconds period{25};

    explicit SampleClock(int sample_rate)
        : sample_rate_(sample_rate)
    {}

    [[nodiscard]] std::int64_t frames() const
    {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
        return static_cast<std::int64_t>(elapsed.count() * sample_rate_);
    }

private:
    int sample_rate_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace platform
