#pragma once

#include <cstdint>
#include <numbers>

// The signal is held in 64-bit integers, and the coefficients that it is multiplied by have 14
// fraction bits ("Q14"). Floating point appears here only to work out tables while compiling.

namespace mp3enc {

constexpr int q14_bits = 14;

/// Truncates toward zero.
[[nodiscard]] constexpr std::int64_t to_q14(double value)
{
    return static_cast<std::int64_t>(value * (1 << q14_bits));
}

[[nodiscard]] constexpr std::int64_t multiply_q14(std::int64_t value, std::int64_t coefficient)
{
    return (value * coefficient) >> q14_bits;
}

/// For up to half a turn either way. By its power series, since `std::cos` isn't constexpr.
[[nodiscard]] constexpr double cos_degrees(double degrees)
{
    const double x = degrees * std::numbers::pi / 180;
    double sum = 0;
    double term = 1;
    for (int n = 2; n < 40; n += 2) {
        sum += term;
        term *= -x * x / (n * (n - 1));
    }
    return sum;
}

[[nodiscard]] constexpr double sin_degrees(double degrees)
{
    return cos_degrees(90 - degrees);
}

} // namespace mp3enc
