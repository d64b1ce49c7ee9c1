#pragma once

#include "platform/shell/views/menu_pane.h"
#include "platform/shell/views/overlay.h"

namespace platform {

/// An open menu, with the sub-menus that are open from it.
class MenuOverlay final : public Overlay {
public:
    /// How long the mouse must rest on a row before the sub-menus follow it. So it may cross other
    /// rows on its way into one.
    static constexpr std::chrono::milliseconds rest_time{200};

    /// `menu` is not empty and outlives this object.
    MenuOverlay(const Menu& menu, Point point, MenuAlignment alignment, WindowHandle owner);

    /// What was chosen, or 0.
    [[nodiscard]] int command() const { return command_; }

    void on_key_down(const Message& message) override;
    bool choose(std::u16string_view caption) override;

private:
    /// The stylus, while it is down.
    struct Touch {
        Point point; ///< Where it came down.
        bool is_dragging = false;
        bool is_outside = false;
        int scroll = 0; ///< The innermost pane's, when the drag began.
    };

    void on_message(const Message& message) override;
    void paint(const DeviceContext& dc) const override;

    void on_stylus_down(Point point);
    void on_stylus_move(Point point);
    void on_stylus_up(Point point);
    /// Opens the sub-menu of the row under the mouse, in place of any other.
    void on_mouse_rest();

    [[nodiscard]] MenuPane& innermost() { return panes_.back(); }
    /// Of the innermost pane at `point`: 1 for the outermost, 0 for none.
    [[nodiscard]] size_t depth_at(Point point) const;
    void highlight(std::optional<size_t> row);
    void step(int direction);
    void activate(std::optional<size_t> row);
    [[nodiscard]] MenuPane sub_menu_of(size_t row);
    void open(MenuPane pane);
    void close_beyond(size_t depth);
    void close_innermost();
    void invalidate_panes() const;

    std::vector<MenuPane> panes_; ///< The outermost first; never empty.
    std::optional<Touch> touch_;
    Point mouse_; ///< Where it last moved with no button down.
    int command_ = 0;
};

} // namespace platform
