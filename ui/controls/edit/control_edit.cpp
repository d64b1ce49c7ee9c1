#include "ui/controls/edit/control_edit.h"

#include "platform/files/storage.h"
#include "ui/form.h"

// The properties of an edit control, its focus and its look. The rest is in control_edit_input.cpp.

namespace skinner {
namespace {

constexpr int caret_width = 1;
constexpr double blink_tick = 0.05;
constexpr int ticks_lit = 5;
constexpr int blink_period = 2 * ticks_lit;

/// The box's one use is to rename a recording, whose name can take no more. So typing into a full
/// box, or pasting a whole document, costs no more than a name.
constexpr size_t longest_text = platform::longest_name;

} // namespace

ControlEdit::ControlEdit(Container& parent, std::u16string_view name, ControlMode mode)
    : Control(parent, name, mode)
{
    line_.set_limit(longest_text);
    line_.set_text(get_string(u"Text"));
    load_edit_properties();
    // A control that is born with the focus gets it before it can be told.
    if (is_focused())
        ControlEdit::on_focus_gained();
}

void ControlEdit::load_properties()
{
    Control::load_properties();
    load_edit_properties();
}

void ControlEdit::load_edit_properties()
{
    borders_ = Borders::load(*this);
    input_mode_ = get_string(u"InputMode", input_mode_);
    normal_ = ItemStyle::load(*this, u"Normal", {});
    highlighted_ = {get_picture(u"Highlighted", normal_.picture), normal_.font, normal_.color};
    disabled_ = ItemStyle::load(*this, u"Disabled", normal_);
    read_only_ = ItemStyle::load(*this, u"Readonly", disabled_);
    selection_picture_ = get_picture(u"Selection");
    selection_color_ = get_color(u"Selection", normal_.color);
    line_.set_read_only(get_bool(u"Readonly", line_.is_read_only()));
    const std::u16string mask =
        get_string(u"PasswordChar", std::u16string(is_password() ? 1 : 0, line_.password_char()));
    line_.set_password_char(mask.empty() ? u'\0' : mask.front());

    impl_.reset();
    impl_ = make_edit_impl(*this);
    impl_->move(rect());
    impl_->set_input_mode(input_mode_);
    impl_->set_read_only(line_.is_read_only());
    impl_->set_password_char(line_.password_char());
    impl_->set_limit(longest_text);
    impl_->set_text(line_.text());
    impl_->show(is_visible());
    // Otherwise a skin that is reloaded in the middle of an edit would leave the keys to the form.
    if (is_focused() && is_visible())
        impl_->set_focus();
}

void ControlEdit::set_rect(const Rect& rect)
{
    impl_->move(rect);
    Control::set_rect(rect);
}

void ControlEdit::on_focus_gained()
{
    if (is_enabled() && !line_.is_read_only())
        get_form().set_sip(true);
    if (impl_->draws_itself())
        start_timer(blink_tick);
    invalidate();
    impl_->focus_and_select_all();
}

void ControlEdit::on_focus_lost()
{
    line_.select(0, 0);
    blink_counter_ = 0;
    stop_timer();
    get_form().set_sip(false);
    invalidate();
    impl_->release_focus();
}

void ControlEdit::on_timer()
{
    blink_counter_ = (blink_counter_ + 1) % blink_period;
    if (blink_counter_ % ticks_lit == 0)
        invalidate();
}

bool ControlEdit::is_caret_visible() const
{
    return !selecting_ && blink_counter_ < ticks_lit && is_focused();
}

const ItemStyle& ControlEdit::state_style() const
{
    if (line_.is_read_only())
        return read_only_;
    if (!is_enabled())
        return disabled_;
    return is_highlighted() ? highlighted_ : normal_;
}

bool ControlEdit::hit_test(Point point) const
{
    return impl_->draws_itself() && !state_style().picture.is_transparent_at(point, rect());
}

int ControlEdit::char_index_at(Point point) const
{
    return std::min(layout_.index_at(point.x - text_area().left), line_.length());
}

void ControlEdit::update_layout()
{
    const Font& font = state_style().font;
    layout_.update(line_.shown_text(), caret(), text_area().width() - caret_width,
                   [&font](std::u16string_view part) { return font.text_extent(part).width; });
}

void ControlEdit::paint(Canvas& canvas, const Rect& clip)
{
    if (impl_->draws_itself()) {
        state_style().picture.draw(canvas, rect());
        update_layout();
        paint_selection(canvas);
        paint_text(canvas);
    }
    Control::paint(canvas, clip);
}

// The caret is the selection's edge: it blinks by moving that edge to and fro.
void ControlEdit::paint_selection(Canvas& canvas) const
{
    const Rect area = text_area();
    Rect box{area.left + layout_.x_of(line_.selection_start()), area.top,
             area.left + layout_.x_of(line_.selection_end()), area.bottom};
    if (is_caret_visible())
        (caret() < anchor() ? box.left : box.right) += caret_width;
    if (const Rect visible = box.intersected(area); !visible.is_empty())
        selection_picture_.draw(canvas, visible);
}

void ControlEdit::paint_text(Canvas& canvas) const
{
    const ItemStyle& style = state_style();
    const Rect area = text_area();
    const std::u16string text = line_.shown_text();
    const auto draw_run = [&](int from, int to, Color color) {
        const Rect box{area.left + layout_.x_of(from), area.top, area.right, area.bottom};
        style.font.draw_text(canvas, color, std::u16string_view(text).substr(from, to - from), box,
                             HAlignment::Left, VAlignment::Center);
    };
    canvas.push_clip(area);
    draw_run(0, line_.selection_start(), style.color);
    draw_run(line_.selection_start(), line_.selection_end(), selection_color_);
    draw_run(line_.selection_end(), line_.length(), style.color);
    canvas.pop_clip();
}

} // namespace skinner
