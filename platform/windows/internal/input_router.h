#pragma once

#include "platform/windows/internal/inbox.h"

namespace platform {

/// Makes messages for windows out of what the user does.
class InputRouter {
public:
    /// Nothing when no window is to hear of it.
    [[nodiscard]] std::optional<Message> route(const Input& input);

    [[nodiscard]] bool recognize_hold();
    [[nodiscard]] const Modifiers& modifiers() const { return modifiers_; }

private:
    [[nodiscard]] std::optional<Message> route_key(Message message);
    [[nodiscard]] std::optional<Message> route_stylus(const Input& input);
    void note_hover(WindowHandle window);
    [[nodiscard]] bool is_second_press(const Input& input) const;
    [[nodiscard]] MessageId note_press(const Input& input, WindowHandle window);
    [[nodiscard]] bool is_held_still() const;

    Modifiers modifiers_;
    Input last_press_;
    WindowHandle hovered_ = no_window;
    bool ignores_lift_ = false;
    std::optional<VirtualKey> ignored_key_;
};

} // namespace platform
