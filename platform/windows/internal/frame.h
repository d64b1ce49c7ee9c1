#pragma once

#include "platform/drawing/bitmap.h"
#include "platform/windows/internal/window_tree.h"

#include <utility>

namespace platform {

/// The pixels of the screen, and which of them are out of date.
class Frame {
public:
    explicit Frame(Size size);

    [[nodiscard]] Bitmap& pixels() { return pixels_; }

    void invalidate(Rect area);
    [[nodiscard]] bool is_valid() const { return invalid_.empty(); }

    /// Has each invalid area painted by the windows that show in it, from back to front.
    void repaint(WindowTree& windows);

    /// What was painted since the last call.
    [[nodiscard]] std::vector<Rect> take_changes() { return std::exchange(changed_, {}); }

private:
    void repaint(WindowTree& windows, const Rect& area);

    Bitmap pixels_;
    std::vector<Rect> invalid_;
    std::vector<Rect> changed_;
};

} // namespace platform
