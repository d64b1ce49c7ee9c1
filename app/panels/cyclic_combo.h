#pragma once

#include "app/panels/panel_stepper.h"
#include "ui/controls/control_frame.h"

/// Shows one of its items, and steps through them round and round. A step comes out as a click on
/// the combo itself.
class CyclicCombo final : public PanelStepper {
public:
    using PanelStepper::PanelStepper;

    void set_items(std::vector<std::u16string> items);

    [[nodiscard]] int index() const { return index_; }

    /// Any number will do: it is wrapped around.
    void set_index(int index);

    void on_click(skinner::Control& sender, const skinner::ClickEvent& event) override;

private:
    void update();

    skinner::ControlFrame text_{container(), u"frmText"};
    std::vector<std::u16string> items_;
    int index_ = 0;
};
