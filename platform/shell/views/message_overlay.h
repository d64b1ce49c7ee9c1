#pragma once

#include "platform/shell/views/overlay.h"

namespace platform {

/// A message box: caption, text and OK button on a card, with the screen dimmed behind it.
class MessageOverlay final : public Overlay {
public:
    MessageOverlay(std::u16string_view text, std::u16string_view caption);

    void on_key_down(const Message& message) override;
    bool choose(std::u16string_view caption) override;

private:
    void paint(const DeviceContext& dc) const override;
    [[nodiscard]] std::vector<Rect> button_areas() const override { return {button_}; }
    void on_button(size_t /*button*/) override { close(); }

    std::u16string caption_;
    std::vector<std::u16string> lines_;
    Rect card_;
    Rect button_;
};

} // namespace platform
