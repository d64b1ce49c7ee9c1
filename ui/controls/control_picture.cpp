#include "ui/controls/control_picture.h"

namespace skinner {

ControlPicture::ControlPicture(Container& parent, std::u16string_view name, ControlMode mode)
    : ControlButton(parent, name, mode)
{
    set_want_focus(false);
    load_picture_properties();
}

void ControlPicture::load_properties()
{
    ControlButton::load_properties();
    load_picture_properties();
}

void ControlPicture::load_picture_properties()
{
    picture_alignment_ = Alignment::load(*this, u"Picture");
    picture_ = get_picture(u"Picture", picture_);
}

void ControlPicture::set_picture(const Picture& picture)
{
    picture_ = picture;
    invalidate();
}

void ControlPicture::paint(Canvas& canvas, const Rect& /*clip*/)
{
    const Size full = picture_.size();
    if (full.is_empty())
        return;
    const double factor = std::min({1.0, static_cast<double>(rect().width()) / full.width,
                                    static_cast<double>(rect().height()) / full.height});
    const Point size = scale_point(to_point(full), factor);
    const Point spare = to_point(rect().size()) - size;
    const Point offset{platform::room_before(spare.x, picture_alignment_.horizontal),
                       platform::room_before(spare.y, picture_alignment_.vertical)};
    picture_.draw(canvas, Rect::at(rect().origin() + offset, to_size(size)));
}

} // namespace skinner
