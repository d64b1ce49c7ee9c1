#pragma once

#include "ui/controls/axis.h"
#include "ui/controls/control_progress_base.h"

namespace skinner {

/// A bar that is filled up to its position, with a thumb at the edge: a meter or a slider.
class ControlProgress : public ControlProgressBase {
public:
    ControlProgress(Container& parent, std::u16string_view name,
                    ControlMode mode = ControlMode::Member);

    void paint(Canvas& canvas, const Rect& clip) override;
    void load_properties() override;

protected:
    [[nodiscard]] double position_from_point(Point point) const override;

private:
    /// The way the fill grows, by the numbers that skins use.
    enum class Orientation { Down, Left, Up, Right };

    void load_progress_properties();
    void paint_parts(Canvas& canvas) const;
    [[nodiscard]] bool has_orientation() const;
    [[nodiscard]] bool grows_backward() const;
    [[nodiscard]] Axis axis() const;
    /// How far the thumb can move.
    [[nodiscard]] int travel() const;

    Picture progress_;
    Orientation orientation_ = Orientation::Right;
    int track_size_ = 0;
};

} // namespace skinner
