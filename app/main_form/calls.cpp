#include "app/main_form/form_main.h"
#include "base/diagnostics/log.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "platform/files/shortcut.h"

void FormMain::set_auto_record(bool on)
{
    // With this shortcut the device starts the recorder, hidden, so that no call is missed.
    const std::u16string shortcut = liba::expand_path(u"%startup%/Quillory Auto.lnk");
    auto_record_ = on;
    if (on) {
        const skinner::WaitCursor wait_cursor;
        contacts_.refresh();
        call_monitor_.emplace(static_cast<CallMonitor::Listener&>(*this));
        platform::SHCreateShortcut(shortcut, own_command(u"auto"));
    } else {
        call_monitor_.reset();
        os::remove_file(shortcut);
    }
    save_settings();
}

void FormMain::on_call_start(const Call& call)
{
    liba::log() << "on_call_start " << call.name << " " << call.number << "\n";
    if (!audio::call_recording_supported())
        return;
    start_recording(call.direction == CallDirection::Incoming ? incoming_folder : outgoing_folder,
                    call_recording_name(call));
}

void FormMain::on_call_stop(const Call& /*call*/)
{
    if (auto_record_)
        return_to_list();
}

std::u16string FormMain::call_recording_name(const Call& call) const
{
    if (!call.name.empty())
        return call.name;
    const std::u16string name = contacts_.caller_name(call.number);
    return name.empty() ? call.number : name;
}
