#pragma once

#include "ui/controls/buttons/control_button.h"

namespace skinner {

/// Shows one picture, made smaller if it doesn't fit. It takes neither the pointer nor the focus.
class ControlPicture : public ControlButton {
public:
    ControlPicture(Container& parent, std::u16string_view name,
                   ControlMode mode = ControlMode::Member);

    void set_picture(const Picture& picture);

    [[nodiscard]] bool hit_test(Point /*point*/) const override { return false; }
    void paint(Canvas& canvas, const Rect& clip) override;
    void load_properties() override;

private:
    void load_picture_properties();

    Picture picture_;
    Alignment picture_alignment_;
};

} // namespace skinner
