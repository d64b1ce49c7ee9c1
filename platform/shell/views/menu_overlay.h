#pragma once

#include "platform/shell/views/menu_pane.h"
#include "platform/shell/views/overlay.h"

namespace platform {

/// An open menu, with the sub-menus that are open from it.
class MenuOverlay final : public Overlay {
public:
    /// `menu` is not empty and outlives this object.
    MenuOverlay(const Menu& menu, Point point, MenuAlignment alignment, WindowHandle owner);

    /// What was chosen, or 0.
    [[nodiscard]] int command() const { return command_; }

    void on_key_down(const Message& message) override;
    bool choose(std::u16string_view caption) override;

private:
    /// The stylus, while it is down.
    struct Touch {
        Point point; ///< Where it came down, or how far it has dragged the pane.
        bool is_dragging = false;
        bool is_outside = false;
    };

    void on_message(const Message& message) override;
    void paint(const DeviceContext& dc) const override;

    void on_stylus_down(Point point);
    void on_stylus_move(Point point);
    void on_stylus_up(Point point);

    [[nodiscard]] MenuPane& innermost() { return panes_.back(); }
    void highlight(std::optional<size_t> row);
    void step(int direction);
    void activate(std::optional<size_t> row);
    void close_innermost();
    void invalidate_panes() const;

    std::vector<MenuPane> panes_; ///< The outermost first; never empty.
    std::optional<Touch> touch_;
    int command_ = 0;
};

} // namespace platform
