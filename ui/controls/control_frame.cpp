#include "ui/controls/control_frame.h"

namespace skinner {
namespace {

/// A line of a language file can't hold a newline, so it holds this instead.
constexpr std::u16string_view line_break = u"\\n";

/// Adds the lines of a text that has no line breaks. A word wider than `width` stays whole.
void wrap_paragraph(std::u16string_view text, const Font& font, int width,
                    std::vector<std::u16string>& lines)
{
    std::size_t start = 0;
    std::size_t last_blank = 0;
    for (std::size_t end = 0; end <= text.size(); ++end) {
        if (end < text.size() && text[end] > u' ')
            continue;
        if (last_blank > start && font.text_extent(text.substr(start, end - start)).width > width) {
            lines.emplace_back(text.substr(start, last_blank - start));
            start = last_blank + 1;
        }
        last_blank = end;
    }
    lines.emplace_back(text.substr(start));
}

std::vector<std::u16string> wrap(std::u16string_view text, const Font& font, int width)
{
    std::vector<std::u16string> lines;
    for (;;) {
        const std::size_t end = std::min(text.find(u'\n'), text.find(line_break));
        wrap_paragraph(text.substr(0, end), font, width, lines);
        if (end == std::u16string_view::npos)
            return lines;
        text.remove_prefix(end + (text[end] == u'\n' ? 1 : line_break.size()));
    }
}

} // namespace

ControlFrame::ControlFrame(Container& parent, std::u16string_view name, ControlMode mode)
    : Control(parent, name, mode)
{
    set_want_focus(false);
    load_frame_properties();
}

void ControlFrame::load_properties()
{
    Control::load_properties();
    load_frame_properties();
}

void ControlFrame::load_frame_properties()
{
    borders_ = Borders::load(*this);
    alignment_ = Alignment::load(*this);
    style_ = ItemStyle::load(*this, u"Normal", {style_.picture, Font(), style_.color});
    text_ = get_string(u"Text", text_);
    wrap_ = get_bool(u"Wrap", false);
    auto_size_ = get_bool(u"AutoSize", false);
    ellipsis_ = get_bool(u"Ellipsis", false);
    layout();
}

void ControlFrame::set_text(std::u16string_view text)
{
    if (text == text_)
        return;
    text_ = text;
    layout();
    invalidate();
}

void ControlFrame::layout()
{
    lines_ = wrap_ ? wrap(text_, style_.font, borders_.inside(rect()).width()) : std::vector{text_};
    text_size_ = {};
    for (const std::u16string& line : lines_) {
        const Size extent = style_.font.text_extent(line);
        text_size_ = {std::max(text_size_.width, extent.width), text_size_.height + extent.height};
    }
}

Size ControlFrame::min_size() const
{
    const Point text = auto_size_ ? to_point(text_size_) : Point{};
    return point_max(to_size(text + borders_.total()), Control::min_size());
}

void ControlFrame::paint(Canvas& canvas, const Rect& clip)
{
    style_.picture.draw(canvas, rect());
    if (lines_.size() == 1) {
        paint_single_line(canvas);
    } else {
        canvas.push_clip(rect());
        paint_lines(canvas);
        canvas.pop_clip();
    }
    Control::paint(canvas, clip);
}

void ControlFrame::paint_single_line(Canvas& canvas) const
{
    Rect box = borders_.inside(rect());
    // A centred line may reach into the margins, rather than lose its top and bottom to them.
    if (alignment_.vertical == VAlignment::Center)
        box = box.inset(0, -std::min(borders_.min.y, borders_.max.y));
    draw_line(canvas, lines_.front(), box, alignment_.vertical);
}

void ControlFrame::paint_lines(Canvas& canvas) const
{
    Rect box = borders_.inside(rect());
    if (alignment_.vertical == VAlignment::Bottom)
        box.top = box.bottom - text_size_.height;
    else if (alignment_.vertical == VAlignment::Center)
        box.top += std::max(0, (rect().height() - text_size_.height) / 2);

    for (const std::u16string& line : lines_) {
        const int height = style_.font.text_extent(line).height;
        if (box.height() < height) {
            box.top = box.bottom - height;
            if (ellipsis_)
                style_.font.draw_text(canvas, style_.color, u"\u2026", box, alignment_.horizontal,
                                      VAlignment::Top);
            return;
        }
        draw_line(canvas, line, box, VAlignment::Top);
        box.top += height;
    }
}

void ControlFrame::draw_line(Canvas& canvas, std::u16string_view line, const Rect& box,
                             VAlignment vertical) const
{
    const auto draw = ellipsis_ ? &Font::draw_text_ellipsis : &Font::draw_text;
    (style_.font.*draw)(canvas, style_.color, line, box, alignment_.horizontal, vertical);
}

} // namespace skinner
