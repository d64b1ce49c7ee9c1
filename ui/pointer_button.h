#pragma once

#include <array>
#include <cstddef>

namespace skinner {

/// A tap is the primary button, and tap-and-hold the context button.
enum class PointerButton { Primary, Middle, Context };

inline constexpr std::array pointer_buttons{PointerButton::Primary, PointerButton::Middle,
                                            PointerButton::Context};

[[nodiscard]] constexpr std::size_t index_of(PointerButton button)
{
    return static_cast<std::size_t>(button);
}

} // namespace skinner
