#pragma once

#include "ui/geometry.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace skinner {

class ControlEdit;

/// What an edit control needs of its device. As it stands it is the Pocket PC's, which needs
/// nothing: the control draws and edits by itself.
class ControlEditImpl {
public:
    virtual ~ControlEditImpl() = default;

    /// False when a window of the system does the drawing and the editing.
    [[nodiscard]] virtual bool draws_itself() const { return true; }

    virtual void move(const Rect& /*rect*/) {}
    virtual void show(bool /*visible*/) {}
    /// Knows "TextDefault" and "Numbers". Any other name changes nothing.
    virtual void set_input_mode(std::u16string_view /*name*/) {}
    virtual void set_read_only(bool /*read_only*/) {}
    virtual void set_password_char(char16_t /*character*/) {}
    /// The most bytes that the text may take in UTF-8.
    virtual void set_limit(size_t /*utf8_bytes*/) {}
    virtual void set_text(std::u16string_view /*text*/) {}
    virtual void set_selection(int /*anchor*/, int /*caret*/) {}
    /// True when a window of the system has taken the focus.
    virtual bool set_focus() { return false; }
    virtual void focus_and_select_all() {}
    virtual void release_focus() {}
};

/// The one for this device.
[[nodiscard]] std::unique_ptr<ControlEditImpl> make_edit_impl(ControlEdit& control);

} // namespace skinner
