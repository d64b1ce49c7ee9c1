#pragma once

#include "ui/control.h"

namespace skinner {

/// Gives its form a menu bar. It is neither seen nor hit, and a form may have only one.
class ControlMenuMain final : public Control {
public:
    ControlMenuMain(Container& parent, std::u16string_view name,
                    ControlMode mode = ControlMode::Member);
    ~ControlMenuMain() override;

    void paint(Canvas& /*canvas*/, const Rect& /*clip*/) override {}
    [[nodiscard]] bool hit_test(Point /*point*/) const override { return false; }
};

} // namespace skinner
