#pragma once

#include <array>
#include <cstdint>

namespace audio {

/// A factor in fixed point.
using Gain = std::int64_t;
inline constexpr Gain unity_gain = 1 << 14;

/// How loud a peak becomes under a boost: three straight pieces, the middle one as steep as the
/// level says. The first keeps background noise down, the last leads to full scale.
class GainCurve {
public:
    explicit GainCurve(int level);

    /// The gain that brings a sample of this value onto the curve; 0 for a value of 0.
    [[nodiscard]] Gain gain_for(int peak) const;

private:
    struct Corner {
        std::int64_t in = 0;
        std::int64_t out = 0;
    };

    std::array<Corner, 4> corners_;
};

} // namespace audio
