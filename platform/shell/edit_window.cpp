/*
 * Runs a one-line edit box from its window's messages. The text stands in two places, line_ and
 * the window itself: typing changes line_, and publish copies it to the window, while a text set
 * from outside comes in as TextChanged and is copied into line_. Both ways lead to
 * on_window_text_set, which alone tells the parent. paint updates layout_, and the stylus code
 * uses that layout to turn a point into a position in the text.
 */
#include "platform/shell/edit_window.h"

#include "platform/shell/views/theme.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/input.h"

namespace platform {
namespace {

constexpr int blink_timer = 1;
constexpr std::chrono::milliseconds blink_interval{500};
constexpr std::u16string_view digits = u"0123456789";

} // namespace

EditWindow::EditWindow(WindowHandle parent, const Rect& rect)
{
    // The procedure holds `this`, so the object must stay at its address as long as the window
    // lives; the deleted copy operations see to that.
    const WindowClass edit_class{
        .name = u"edit",
        .procedure = [this](const Message& message) { return on_message(message); },
        .double_clicks = true,
    };
    window_ = CreateWindow(edit_class, {.rect = rect, .parent = parent, .is_child = true});
}

EditWindow::~EditWindow()
{
    // The members are still alive here, so a message that comes during the destruction finds them
    // intact.
    DestroyWindow(window_);
}

void EditWindow::set_selection(int anchor, int caret)
{
    line_.select(anchor, caret);
    show_caret();
}

void EditWindow::set_read_only(bool read_only)
{
    line_.set_read_only(read_only);
    InvalidateRect(window_);
}

void EditWindow::set_password_char(char16_t character)
{
    line_.set_password_char(character);
    InvalidateRect(window_);
}

int EditWindow::on_message(const Message& message)
{
    switch (message.id) {
    case MessageId::Paint:
        paint();
        break;
    // show_caret looks up the focus itself, so it serves both gaining and losing it. After a new
    // size it brings the repaint that fits the layout to the new width.
    case MessageId::Size:
    case MessageId::SetFocus:
    case MessageId::KillFocus:
        show_caret();
        break;
    case MessageId::Timer:
        is_caret_lit_ = !is_caret_lit_;
        InvalidateRect(window_);
        break;
    case MessageId::TextChanged:
        on_window_text_set();
        break;
    case MessageId::KeyDown:
        on_key(message.key);
        break;
    case MessageId::Char:
        on_typed({&message.character, 1});
        break;
    case MessageId::Composition:
        on_typed(message.text);
        break;
    default:
        on_stylus(message);
        break;
    }
    return 0;
}

void EditWindow::on_key(VirtualKey key)
{
    const bool shift = GetKeyState(VirtualKey::Shift);
    const bool control = GetKeyState(VirtualKey::Control);
    if (edit_line(line_, edit_command_for(key, shift, control), shift, control))
        publish();
}

void EditWindow::on_typed(std::u16string_view text)
{
    // Control characters such as '\b' are not text. When nothing else is left the selection has to
    // stay, and replacing it with an empty text would delete it.
    const std::u16string typed = without_control_characters(std::u16string(text));
    // In Numbers mode one other character turns the whole text away: "12a" adds nothing, not 12.
    const bool fits_mode =
        input_mode_ == InputMode::Text || typed.find_first_not_of(digits) == std::u16string::npos;
    if (typed.empty() || !fits_mode || line_.is_read_only())
        return;
    line_.replace_selection(typed);
    publish();
}

void EditWindow::on_stylus(const Message& message)
{
    const bool is_held = GetCapture() == window_;
    // Positions in layout_ count from the left edge of the text area, and are those of the last
    // paint.
    const auto index = [&] { return layout_.index_at(message.point.x - text_area().left); };
    if (message.id == MessageId::LButtonDown) {
        SetFocus(window_);
        // With the capture, a drag that leaves the window goes on selecting.
        SetCapture(window_);
        set_selection(index(), index());
    } else if (message.id == MessageId::LButtonDoubleClick) {
        line_.select_word();
        show_caret();
    } else if (message.id == MessageId::MouseMove && is_held) {
        // The anchor stays where the stylus went down, and only the caret follows it.
        set_selection(line_.anchor(), index());
    } else if (message.id == MessageId::LButtonUp && is_held) {
        ReleaseCapture();
    }
}

void EditWindow::publish()
{
    show_caret();
    // A key that only moves the caret leaves the text equal, so the parent hears nothing. The
    // parent's handler may destroy this object during the call, so no member may be used after it.
    if (line_.text() != GetWindowText(window_))
        SetWindowText(window_, line_.text());
}

void EditWindow::on_window_text_set()
{
    // After publish the two are equal, and only the notification is left to do. Replacing the text
    // then would lose the caret's place.
    if (const std::u16string text = GetWindowText(window_); text != line_.text()) {
        line_.select_all();
        line_.replace_selection(text);
        show_caret();
    }
    SendMessage({.window = GetParent(window_),
                 .id = MessageId::Command,
                 .number = change_notification,
                 .other = window_});
}

void EditWindow::show_caret()
{
    is_caret_lit_ = GetFocus() == window_;
    if (is_caret_lit_)
        SetTimer(window_, blink_timer, blink_interval);
    else
        KillTimer(window_, blink_timer);
    InvalidateRect(window_);
}

Rect EditWindow::text_area() const
{
    return GetClientRect(window_).inset(theme::px(4), theme::px(2));
}

void EditWindow::paint()
{
    const DeviceContext dc = BeginPaint(window_);
    const bool has_focus = GetFocus() == window_;
    const int stroke = theme::px(1);
    const Rect bounds = GetClientRect(window_);
    // The border is what the second, smaller fill leaves of this one.
    FillRect(dc, bounds, has_focus ? theme::accent : theme::hairline);
    FillRect(dc, bounds.inset(stroke, stroke), theme::background);

    const Font font = theme::font();
    const Rect area = text_area();
    const std::u16string text = line_.shown_text();
    // One stroke of the width is held back, as room for the caret behind the last character.
    layout_.update(text, line_.caret(), area.width() - stroke,
                   [&](std::u16string_view part) { return font.text_extent(part).width; });

    const DeviceContext inside = dc.clipped(area);
    const int top = area.top + (area.height() - font.line_height()) / 2;
    const auto stretch = [&](int from, int to) {
        return Rect{area.left + from, top, area.left + to, top + font.line_height()};
    };
    if (has_focus) {
        FillRect(
            inside,
            stretch(layout_.x_of(line_.selection_start()), layout_.x_of(line_.selection_end())),
            theme::selection);
    }
    font.draw(inside, {area.left + layout_.x_of(0), top}, text,
              line_.is_read_only() ? theme::dim_text : theme::text);
    if (is_caret_lit_) {
        const int x = layout_.x_of(line_.caret());
        FillRect(inside, stretch(x, x + stroke), theme::accent);
    }
}

} // namespace platform
