#pragma once

#include "platform/drawing/font.h"

/// The look that all of the shell's windows share.
namespace platform::theme {

inline constexpr Color background = Color::rgb(0x14181F);
inline constexpr Color surface = Color::rgb(0x1C222B);
inline constexpr Color raised = Color::rgb(0x262E3A);
inline constexpr Color hairline = Color::rgb(0x333D4C);
inline constexpr Color text = Color::rgb(0xE8ECF2);
inline constexpr Color dim_text = Color::rgb(0x8E9AAB);
inline constexpr Color disabled = Color::rgb(0x566173);
inline constexpr Color accent = Color::rgb(0x4DA3FF);
inline constexpr Color selection = Color::rgb(0x23456B);

/// Lengths are given as on a screen 240 pixels wide. This is the same length on the device's.
[[nodiscard]] int px(double length);

[[nodiscard]] Font font();
[[nodiscard]] Font bold_font();

/// One line within `box`, cut short with an ellipsis if it is too long.
void draw_label(const DeviceContext& dc, const Font& font, Color color, std::u16string_view label,
                const Rect& box, HAlignment alignment = HAlignment::Left);

enum class Mark { Check, Cross, Up, Down, Right };

void draw_mark(const DeviceContext& dc, Mark mark, Point center, Color color);

/// A rounded panel that floats above what is there.
void draw_card(const DeviceContext& dc, const Rect& area);
/// Makes a card recede behind the one that is drawn next.
void dim_card(const DeviceContext& dc, const Rect& area);
[[nodiscard]] Rect with_shadow(const Rect& card);

void draw_ok_button(const DeviceContext& dc, const Rect& area, bool is_pressed);
inline constexpr std::u16string_view ok_label = u"OK";

} // namespace platform::theme
