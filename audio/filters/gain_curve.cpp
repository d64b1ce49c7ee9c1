#include "audio/filters/gain_curve.h"

#include <algorithm>
#include <cstdlib>

namespace audio {
namespace {

constexpr int noise_floor = 200;
constexpr int loud = 20'000;
constexpr int full_scale = 32'768;

} // namespace

GainCurve::GainCurve(int level)
{
    const int noise_out = std::clamp(3 * noise_floor * level / (level + 4), noise_floor, loud - 1);
    const int loud_in =
        std::clamp(noise_floor + (loud - noise_out) / level, noise_floor + 1, full_scale - 1);
    corners_ = {{{0, 0}, {noise_floor, noise_out}, {loud_in, loud}, {full_scale, full_scale}}};
}

Gain GainCurve::gain_for(int peak) const
{
    const std::int64_t in = std::abs(peak);
    if (in == 0)
        return 0;
    const auto to = std::find_if(corners_.begin(), corners_.end() - 1,
                                 [in](const Corner& corner) { return in < corner.in; });
    const auto from = to - 1;
    const std::int64_t out =
        ((in - from->in) * to->out + (to->in - in) * from->out) * unity_gain / (to->in - from->in);
    return out / in;
}

} // namespace audio
