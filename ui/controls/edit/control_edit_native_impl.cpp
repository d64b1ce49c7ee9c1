#include "ui/controls/edit/control_edit_native_impl.h"

#include "base/diagnostics/log.h"
#include "ui/controls/edit/control_edit.h"
#include "ui/form.h"
#include "ui/system/focus_log.h"

namespace skinner {
namespace {

using platform::EditWindow;
using platform::MessageId;

constexpr Rect initial_rect{0, 0, 100, 30};

} // namespace

ControlEditNativeImpl::ControlEditNativeImpl(ControlEdit& control)
    : control_(control)
    , edit_(control.get_form().window(), initial_rect)
{
    parent_monitor_.attach(control.get_form().window());
    attach(edit_.window());
    liba::log() << u"ControlEditNativeImpl::ControlEditNativeImpl hwnd="
                << static_cast<int>(window()) << u" form_hwnd="
                << static_cast<int>(parent_monitor_.window()) << u"\n";
}

void ControlEditNativeImpl::set_input_mode(std::u16string_view name)
{
    if (name == u"TextDefault")
        edit_.set_input_mode(EditWindow::InputMode::Text);
    else if (name == u"Numbers")
        edit_.set_input_mode(EditWindow::InputMode::Numbers);
}

bool ControlEditNativeImpl::set_focus()
{
    platform::SetFocus(window());
    return true;
}

void ControlEditNativeImpl::focus_and_select_all()
{
    set_focus();
    set_selection(0, static_cast<int>(control_.get_text().size()));
}

int ControlEditNativeImpl::on_message(const platform::Message& message, bool& /*pass_on*/)
{
    if (message.id == MessageId::KeyDown) {
        control_.get_form().on_key_down(key_from_virtual_key(message.key));
    } else if (message.id == MessageId::KeyUp) {
        control_.get_form().on_key_up(key_from_virtual_key(message.key));
    } else if (message.id == MessageId::SetFocus || message.id == MessageId::KillFocus) {
        const platform::WindowHandle form = parent_monitor_.window();
        log_focus_change(u"ControlEditNativeImpl::", message,
                         message.other == form || platform::GetParent(message.other) == form);
    }
    return 0;
}

int ControlEditNativeImpl::ControlEditParentMonitor::on_message(const platform::Message& message,
                                                                bool& /*pass_on*/)
{
    if (message.id == MessageId::Command && message.number == EditWindow::change_notification &&
        message.other == impl_.window())
        impl_.on_en_change();
    return 0;
}

void ControlEditNativeImpl::on_en_change()
{
    const std::u16string text = platform::GetWindowText(window());
    if (text == control_.get_text())
        return;
    if (!control_.is_password())
        liba::log() << u"ControlEditNativeImpl::on_en_change text=" << text << u"\n";
    control_.take_native_text(text);
}

} // namespace skinner
