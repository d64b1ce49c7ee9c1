#pragma once

#include "ui/control.h"

namespace skinner {

/// A position from 0 to 1. Dragging doesn't move it: that raises `on_progress_request`, and the
/// owner sets the position if it agrees.
class ControlProgressBase : public Control {
public:
    [[nodiscard]] double position() const { return position_; }
    /// Keeps it within 0 to 1. A change raises `on_progress_changed`.
    void set_position(double position);
    /// 0 when the range is empty.
    void set_position_in_range(double min, double max, double value);

    void on_pointer_down(Point point, bool double_tap) override;
    void on_pointer_move(Point point) override;
    void on_pointer_up(Point point, bool double_tap) override;
    void load_properties() override;

protected:
    ControlProgressBase(Container& parent, std::u16string_view name, ControlMode mode);

    virtual void request_position(double position) { on_progress_request(*this, position); }
    virtual void on_position_changed() { on_progress_changed(*this); }
    [[nodiscard]] virtual double position_from_point(Point point) const = 0;

    [[nodiscard]] const Picture& background() const { return background_; }
    /// The thumb, as it looks now.
    [[nodiscard]] const Picture& track() const { return is_enabled() ? track_ : track_disabled_; }

private:
    void load_base_properties();

    Picture background_;
    Picture track_;
    Picture track_disabled_;
    double position_ = 0.0;
    bool dragging_ = false;
};

} // namespace skinner
