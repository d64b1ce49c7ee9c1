#pragma once

#include "platform/text/line_editor.h"
#include "platform/text/line_layout.h"
#include "platform/windows/window.h"

namespace platform {

/// The system's edit box for one line: a child window of the class "edit", hidden at first. It is
/// moved, shown and focused, and its text set and read, through its window like any other.
///
/// It belongs to the window system's thread.
class EditWindow {
public:
    /// The Command that the parent is sent after each change of the text. Its handler may destroy
    /// the edit window.
    static constexpr int change_notification = 0x300;

    enum class InputMode { Text, Numbers };

    EditWindow(WindowHandle parent, const Rect& rect);
    EditWindow(const EditWindow&) = delete;
    EditWindow& operator=(const EditWindow&) = delete;
    ~EditWindow();

    [[nodiscard]] WindowHandle window() const { return window_; }

    void set_selection(int anchor, int caret);
    void set_read_only(bool read_only);
    void set_password_char(char16_t character);
    /// In bytes of UTF-8; see `LineEditor::set_limit`.
    void set_limit(size_t utf8_bytes) { line_.set_limit(utf8_bytes); }
    /// Limits what can be typed, not what can be pasted or set.
    void set_input_mode(InputMode mode) { input_mode_ = mode; }

private:
    int on_message(const Message& message);
    void on_key(VirtualKey key);
    void on_typed(std::u16string_view text);
    void on_stylus(const Message& message);
    void on_window_text_set();
    /// Shows an edit, and tells the parent if it has changed the text.
    void publish();
    /// Repaints with the caret lit, and has it blink from now on while the window has the focus.
    void show_caret();

    void paint();
    [[nodiscard]] Rect text_area() const;

    WindowHandle window_ = no_window;
    LineEditor line_;
    LineLayout layout_;
    InputMode input_mode_ = InputMode::Text;
    bool is_caret_lit_ = false;
};

} // namespace platform
