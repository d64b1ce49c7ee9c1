/*
 * Keeps a row of buttons in step with the menu bar of the foreground window and turns presses into
 * commands for that window. refresh() takes a copy of the buttons and their owner, and painting,
 * searches and presses then work on that copy by index. It has to run after add() or a change of
 * foreground window for the bar to show it. A press ends in on_button(), which sends the button's
 * command, or opens its menu and sends what was chosen there. With soft keys, two halves of the
 * bar take the place of a toolbar.
 */
#include "platform/shell/views/button_bar.h"

#include "platform/device/device.h"
#include "platform/shell/menu.h"
#include "platform/shell/views/caption.h"
#include "platform/shell/views/theme.h"
#include "platform/shell/work_area.h"

namespace platform {
namespace {

using theme::px;

constexpr int soft_key_count = 2;

constexpr double face_margin = 3;
constexpr double face_radius = 5;
constexpr double label_margin = 8;
constexpr double mark_width = 11;
constexpr double separator_width = 7;

Rect bar_rect()
{
    return {0, work_area().bottom, device().screen.width, device().screen.height};
}

int gap_after(const BarButton& button)
{
    return button.separator_after ? px(separator_width) : 0;
}

// Counts the face margin once, since in a toolbar a face is inset at the left but runs to the
// right edge of its area.
int natural_width(const BarButton& button)
{
    const int label = theme::font().text_extent(Caption(button.text).label).width;
    return label + 2 * px(label_margin) + px(face_margin) + (button.has_menu ? px(mark_width) : 0);
}

/// Side by side from the left, all narrowed alike if there is too little room.
std::vector<Rect> toolbar_layout(const std::vector<BarButton>& buttons, const Rect& bar)
{
    int room = bar.width() - px(face_margin);
    int wanted = 0;
    for (const BarButton& button : buttons) {
        wanted += natural_width(button);
        room -= gap_after(button);
    }

    std::vector<Rect> areas;
    int left = 0;
    for (const BarButton& button : buttons) {
        // Rounded down, so the widths never add up to more than `room`. Natural widths of 60 and
        // 100 in a room of 120 become 60 * 120 / 160 = 45 and 75. Without buttons the division is
        // not reached.
        const int width = natural_width(button) * std::min(room, wanted) / wanted;
        areas.push_back({left, bar.top, left + width, bar.bottom});
        left += width + gap_after(button);
    }
    return areas;
}

} // namespace

ButtonBar::ButtonBar()
    : ShellWindow(bar_rect(), Layer::Topmost)
{}

void ButtonBar::add(const MenuBar& bar)
{
    bars_.push_back(&bar);
}

// The bars are kept as plain pointers, so one has to be removed before it is destroyed. It is
// erased first so that refresh() no longer finds it.
void ButtonBar::remove(const MenuBar& bar)
{
    std::erase(bars_, &bar);
    refresh();
}

void ButtonBar::refresh()
{
    const MenuBar* bar = bar_in_front();
    const WindowHandle owner = bar ? bar->owner() : no_window;
    std::vector<BarButton> buttons = bar ? bar->buttons() : std::vector<BarButton>();
    // Matches the two areas that layout() gives: missing buttons are filled in as default ones,
    // and further ones are dropped.
    if (has_soft_keys())
        buttons.resize(soft_key_count);
    // Done before the comparison below, which thus also notices when the owner itself is enabled
    // or disabled.
    for (BarButton& button : buttons)
        button.enabled = button.enabled && IsWindowEnabled(owner);

    if (owner == owner_ && buttons == buttons_)
        return;
    // A press that began on the old buttons must not end on a new one.
    if (GetCapture() == window())
        ReleaseCapture();
    owner_ = owner;
    buttons_ = std::move(buttons);
    acting_.reset();
    invalidate();
}

WindowHandle ButtonBar::back_key_owner() const
{
    const MenuBar* bar = bar_in_front();
    return bar && bar->overrides_back_key() && IsWindowEnabled(owner_) ? owner_ : no_window;
}

std::optional<size_t> ButtonBar::find(std::u16string_view caption) const
{
    // Compares with the label as shown, without its mnemonic mark or accelerator. Disabled buttons
    // are passed over, so an enabled one further on with the same label is still found.
    for (size_t button = 0; button < buttons_.size(); ++button) {
        if (buttons_[button].enabled && Caption(buttons_[button].text).label == caption)
            return button;
    }
    return std::nullopt;
}

void ButtonBar::press(size_t button) const
{
    PostMessage({.window = window(), .id = MessageId::Command, .number = static_cast<int>(button)});
}

void ButtonBar::on_message(const Message& message)
{
    if (message.id == MessageId::Command)
        on_button(message.number);
    else
        ShellWindow::on_message(message);
}

void ButtonBar::paint(const DeviceContext& dc) const
{
    Rect area = bounds();
    FillRect(dc, area, theme::hairline);
    area.top += 1;
    FillRect(dc, area, theme::surface);

    const auto draw_separator = [&](int x) {
        FillRect(dc, Rect{x, area.top, x + 1, area.bottom}.inset(0, px(6)), theme::hairline);
    };
    const std::vector<Rect> areas = layout();
    for (size_t button = 0; button < areas.size(); ++button) {
        paint_button(dc, button, areas[button]);
        // A face reaches the right edge of its area and the next one starts 3 inside its own, so
        // the visible gap is 7 + 3 = 10 and the line stands 5 into it.
        if (buttons_[button].separator_after)
            draw_separator(areas[button].right + px(separator_width + face_margin) / 2);
    }
    if (has_soft_keys() && owner_ != no_window && !acting_)
        draw_separator(area.center().x);
}

void ButtonBar::paint_button(const DeviceContext& dc, size_t button, const Rect& area) const
{
    const BarButton& shown = buttons_[button];
    const std::u16string label = Caption(shown.text).label;
    if (label.empty() && has_soft_keys())
        return;

    Rect face = area.inset(px(face_margin), px(face_margin));
    if (!has_soft_keys())
        face.right = area.right;
    const bool is_lit = is_pressed(button) || acting_ == button;
    if (is_lit || !has_soft_keys())
        RoundRect(dc, face, px(face_radius), is_lit ? theme::selection : theme::raised);

    if (shown.has_menu && !has_soft_keys()) {
        face.right -= px(mark_width);
        theme::draw_mark(dc, theme::Mark::Up, {face.right + px(1), face.center().y + px(1)},
                         shown.enabled ? theme::dim_text : theme::disabled);
    }
    theme::draw_label(dc, has_soft_keys() ? theme::bold_font() : theme::font(),
                      shown.enabled ? theme::text : theme::disabled, label, face,
                      HAlignment::Center);
}

std::vector<Rect> ButtonBar::button_areas() const
{
    std::vector<Rect> areas = layout();
    for (size_t button = 0; button < areas.size(); ++button) {
        // A disabled button keeps its place with an empty area, so that the indices still match
        // `buttons_`.
        if (!buttons_[button].enabled)
            areas[button] = {};
    }
    return areas;
}

void ButtonBar::on_button(size_t button)
{
    // The buttons may have changed since press() posted its message. A negative number has become
    // a huge size_t by now and fails the range check too.
    if (button >= buttons_.size() || !buttons_[button].enabled)
        return;
    // Kept from before the menu opens, since a refresh() in the meantime may replace `owner_`. The
    // command still goes to the window whose button was pressed.
    const WindowHandle owner = owner_;
    set_acting(button);
    const int command = buttons_[button].has_menu ? drop_down(button) : buttons_[button].command;
    if (command != 0)
        SendMessage({.window = owner, .id = MessageId::Command, .number = command});
    set_acting(std::nullopt);
}

const MenuBar* ButtonBar::bar_in_front() const
{
    const auto found = std::ranges::find_if(bars_, [](const MenuBar* bar) {
        return bar->is_shown() && bar->owner() == GetForegroundWindow();
    });
    return found == bars_.end() ? nullptr : *found;
}

std::vector<Rect> ButtonBar::layout() const
{
    Rect area = bounds();
    area.top += 1;
    if (!has_soft_keys())
        return toolbar_layout(buttons_, area);
    const int middle = area.center().x;
    return {{area.left, area.top, middle, area.bottom},
            {middle, area.top, area.right, area.bottom}};
}

int ButtonBar::drop_down(size_t button) const
{
    // The owner may change the buttons while it fills the menu.
    const WindowHandle owner = owner_;
    const Rect area = layout()[button];
    const bool is_at_right = has_soft_keys() && button > 0;

    Menu menu;
    SendMessage({.window = owner,
                 .id = MessageId::InitMenuPopup,
                 .number = buttons_[button].command,
                 .object = &menu});
    // Anchored by its bottom edge to the foot of the work area, the menu opens upwards from the
    // bar.
    return TrackPopupMenuEx(
        menu, {is_at_right ? area.right : area.left, work_area().bottom},
        {is_at_right ? HAlignment::Right : HAlignment::Left, VAlignment::Bottom}, owner);
}

void ButtonBar::set_acting(std::optional<size_t> button)
{
    acting_ = button;
    invalidate();
}

} // namespace platform
