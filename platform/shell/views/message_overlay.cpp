/*
 * Lays out a message box once, when it is built, and afterwards draws it from the stored result.
 * The constructor breaks the text into lines as wide as the card allows, stops before the card
 * outgrows the screen, and places card and button. The paint method steps down the card by the
 * same measures, so the two must change together. The accepted keys, a tap on the button and a
 * matching `choose` all end in `close`, which lets `run` return.
 */
#include "platform/shell/views/message_overlay.h"

#include "platform/shell/views/theme.h"
#include "platform/text/unicode.h"

namespace platform {
namespace {

using theme::px;

constexpr double greatest_width = 216;
constexpr double screen_margin = 10;
constexpr double padding = 14;
constexpr double line_height = 16;
constexpr double caption_height = 22;
constexpr double button_gap = 12;
constexpr double button_width = 64;
constexpr double button_height = 22;
constexpr std::uint8_t scrim_opacity = 130;

/// Removes one line from `text`: up to a line feed, else the words that fit in `width`, else the
/// characters that do.
std::u16string_view take_line(std::u16string_view& text, int width)
{
    const Font font = theme::font();
    std::u16string_view line = text.substr(0, text.find(u'\n'));
    size_t fitting = 0;
    for (std::u16string_view rest = line; !rest.empty(); fitting = line.size() - rest.size()) {
        take_code_point(rest);
        // The first character is taken unmeasured, so that each call uses up some text even if
        // `width` is too small for it.
        if (fitting > 0 &&
            font.text_extent(line.substr(0, line.size() - rest.size())).width > width)
            break;
    }
    // A space just after the last fitting character counts too. If 8 characters of "hello world"
    // fit, the space at 5 is found and the line is "hello"; with no space, the cut stays at 8.
    if (fitting < line.size())
        line = line.substr(0, std::min(line.rfind(u' ', fitting), fitting));

    text.remove_prefix(line.size());
    // Drops only the one separator that ended the line, so two line feeds in a row leave an empty
    // line between them.
    if (text.starts_with(u' ') || text.starts_with(u'\n'))
        text.remove_prefix(1);
    return line;
}

} // namespace

MessageOverlay::MessageOverlay(std::u16string_view text, std::u16string_view caption)
    : Overlay(no_window)
    , caption_(caption)
{
    const Rect room = bounds().inset(px(screen_margin), px(screen_margin));
    const int width = std::min(room.width(), px(greatest_width));
    int height = 2 * px(padding) + px(caption_height) + px(button_gap) + px(button_height);
    // With lengths unscaled on a 240 by 320 screen, the room is 300 high and the fixed parts take
    // 84, which leaves space for 13 lines of 16.
    for (; !text.empty() && height + px(line_height) <= room.height(); height += px(line_height))
        lines_.emplace_back(take_line(text, width - 2 * px(padding)));
    // Text is left over only when the height ran out. The ellipsis may make the line too wide, but
    // `draw_label` shortens it to its box.
    if (!text.empty() && !lines_.empty())
        lines_.back() += u'\u2026';

    card_ = Rect::at(room.center() - Point{width / 2, height / 2}, {width, height});
    button_ = card_.inset(px(padding), px(padding));
    button_.left = button_.right - px(button_width);
    button_.top = button_.bottom - px(button_height);
}

void MessageOverlay::on_key_down(const Message& message)
{
    if (message.key == VirtualKey::Return || message.key == VirtualKey::Space ||
        message.key == VirtualKey::Escape || message.key == VirtualKey::SoftLeft)
        close();
}

bool MessageOverlay::choose(std::u16string_view caption)
{
    if (!equal_ignoring_case(caption, theme::ok_label))
        return false;
    close();
    return true;
}

void MessageOverlay::paint(const DeviceContext& dc) const
{
    FillRect(dc, bounds(), black, scrim_opacity);
    theme::draw_card(dc, card_);

    Rect line = card_.inset(px(padding), px(padding));
    line.bottom = line.top + px(line_height);
    theme::draw_label(dc, theme::bold_font(), theme::text, caption_, line);
    line = line.moved({0, px(caption_height)});
    for (const std::u16string& text : lines_) {
        theme::draw_label(dc, theme::font(), theme::text, text, line);
        line = line.moved({0, line.height()});
    }
    theme::draw_ok_button(dc, button_, is_pressed(0));
}

} // namespace platform
