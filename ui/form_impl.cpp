/*
 * Turns the messages of a form's window into calls on the form, and paints it through a back
 * buffer or straight onto the screen. `on_message` gives each message to `handle`, which leaves
 * input to `on_input`; for most messages the menu bar is then brought up to date. A handler may
 * destroy the form and this object with it, which is why several methods test a `watch()` that
 * they took beforehand. Modal loops deliver through `filter_message`, which joins a key press and
 * its character for `on_keystroke` and stops the loop at the message that `on_close` posts.
 */
#include "ui/form_impl.h"

#include "base/application.h"
#include "base/diagnostics/log.h"
#include "base/settings/registry.h"
#include "base/time/stopwatch.h"
#include "platform/windows/input.h"
#include "platform/windows/message_loop.h"
#include "ui/form.h"
#include "ui/menus/menu_manager_impl.h"
#include "ui/system/edition.h"
#include "ui/system/focus_log.h"

#include <algorithm>
#include <utility>

namespace skinner {
namespace {

using platform::Message;
using platform::MessageId;

/// A Pocket PC's key press together with its character, so that a control gets the one or the
/// other.
constexpr MessageId keystroke_message = platform::user_message(2);

/// Where a press ends when the capture is taken away: outside every control.
constexpr Point nowhere{-1, -1};

// Loud colours show a skin's author what the skin leaves uncovered.
constexpr Color uncovered_in_buffer = Color::rgb(0x00FFFF);
constexpr Color uncovered_on_screen = Color::rgb(0xFF00FF);

bool is_printable(char16_t character)
{
    // Backspace (8) and return (13) lie below the space (32), so they reach the form as keys and
    // not as text.
    return character >= u' ';
}

void send_keystroke(platform::WindowHandle window, platform::VirtualKey key, char16_t character)
{
    platform::SendMessage(
        {.window = window, .id = keystroke_message, .key = key, .character = character});
}

bool is_followed_by_menu_update(MessageId id)
{
    return id != MessageId::SetFocus && id != MessageId::Close && id != MessageId::Composition;
}

} // namespace

bool flicker_setting()
{
    std::uint32_t flicker = 0;
    liba::registry_read_dword(liba::program_registry_key, u"Flicker", flicker);
    return flicker != 0;
}

bool filter_message(const Message& message)
{
    platform::TranslateMessage(message);
    // Taken before the key is dispatched, whose handlers may run a loop of their own.
    const bool joins_keystrokes = !static_capability_is_smartphone();
    // `TranslateMessage` has already queued the character, if the key has one. Left in the queue,
    // it would come round as a second keystroke. The A key thus gives one message with key 65 and
    // character 97, and a function key gives one with character 0.
    std::optional<Message> typed;
    if (joins_keystrokes && message.id == MessageId::KeyDown)
        typed = platform::PeekMessage({.window = message.window, .id = MessageId::Char});
    platform::DispatchMessage(message);

    if (joins_keystrokes && message.id == MessageId::KeyDown)
        send_keystroke(message.window, message.key, typed ? typed->character : u'\0');
    else if (joins_keystrokes && message.id == MessageId::Char)
        send_keystroke(message.window, platform::VirtualKey{message.character}, message.character);
    return message.id != end_of_modal_message;
}

FormImpl::FormImpl(platform::WindowHandle parent, bool visible)
    : menu_bar_(make_menu_manager_impl())
    , flicker_(flicker_setting())
{
    const platform::WindowClass form_class{
        .name = os::Application::get_instance()->get_class_name(),
        .double_clicks = true,
    };
    const platform::WindowOptions options{
        .text = u"Loading...",
        .parent = parent,
        .is_visible = visible,
        .has_system_menu = parent == platform::no_window && !static_capability_is_smartphone(),
    };
    attach(platform::CreateWindow(form_class, options));
}

std::unique_ptr<FormImpl> FormImpl::create(platform::WindowHandle parent, bool visible)
{
    return std::make_unique<FormImpl>(parent, visible);
}

FormImpl::~FormImpl()
{
    // `DestroyWindow` sends the window further messages while it runs. Detaching first keeps them
    // away from an object that is being destroyed, and the handle is copied because it is needed
    // after that.
    const platform::WindowHandle own = window();
    detach();
    platform::DestroyWindow(own);
}

void FormImpl::update_menu_bar()
{
    if (form_ && form_->has_menu_main())
        menu_bar_->update(*form_);
}

void FormImpl::bring_to_front()
{
    if (platform::IsWindowEnabled(window())) {
        platform::SetForegroundWindow(window());
        return;
    }
    // A window that is disabled can't be activated to any use, so the first enabled top-level
    // window that it owns comes forward instead. Without one, nothing changes.
    const std::vector<platform::WindowHandle> windows = platform::EnumWindows();
    const auto dialog = std::ranges::find_if(windows, [this](platform::WindowHandle other) {
        return platform::GetParent(other) == window() && platform::IsWindowEnabled(other);
    });
    if (dialog != windows.end())
        platform::SetForegroundWindow(*dialog);
}

int FormImpl::on_message(const Message& message, bool& pass_on)
{
    if (!form_)
        return 0;
    const auto alive = watch();
    pass_on = !handle(message);
    if (alive && is_followed_by_menu_update(message.id))
        update_menu_bar();
    return 0;
}

bool FormImpl::handle(const Message& message)
{
    switch (message.id) {
    case MessageId::Size:
        form_->set_rect(Rect::at({}, message.size));
        // The old buffer has the old client size. The next paint makes one that fits.
        reset_back_buffer();
        return false;
    case MessageId::Activate:
    case MessageId::Deactivate:
        return on_activate(message.id == MessageId::Activate);
    case MessageId::SetFocus:
    case MessageId::KillFocus:
        log_focus_change(u"", message, platform::GetParent(message.other) == window());
        return message.id == MessageId::SetFocus;
    case MessageId::Paint:
        on_paint();
        return true;
    case MessageId::Close:
        on_close();
        return true;
    case MessageId::SettingChange:
        on_setting_change();
        return false;
    case MessageId::CopyData:
        form_->on_copydata(message.text);
        return false;
    case MessageId::Timer:
        form_->on_timer(message.number);
        return false;
    default:
        on_input(message);
        return false;
    }
}

void FormImpl::on_input(const Message& message)
{
    if (message.id == keystroke_message)
        return on_keystroke(message);
    switch (message.id) {
    case MessageId::KeyDown:
        // On other devices the key arrives in `keystroke_message`, and handling it here as well
        // would report it twice.
        if (static_capability_is_smartphone())
            form_->on_key_down(key_from_virtual_key(message.key));
        return;
    case MessageId::KeyUp:
        form_->on_key_up(key_from_virtual_key(message.key));
        return;
    case MessageId::Char:
        if (static_capability_is_smartphone() && is_printable(message.character))
            form_->on_text({&message.character, 1});
        return;
    case MessageId::Composition:
        form_->on_text(message.text);
        return;
    case MessageId::Command:
        return menu_bar_->on_command(*form_, message);
    case MessageId::InitMenuPopup:
        return menu_bar_->on_init_popup(*form_, message);
    case MessageId::HotKeyDown:
    case MessageId::HotKeyUp:
        return menu_bar_->on_hotkey(*form_, message);
    case MessageId::MouseMove:
        return form_->pointer_move(message.point);
    case MessageId::LButtonDown:
        return on_stylus_down(message.point);
    case MessageId::LButtonDoubleClick:
        return pointer_down(message.point, true);
    case MessageId::LButtonUp:
        return pointer_up(message.point);
    case MessageId::CaptureChanged:
        liba::log() << u"WM_CAPTURECHANGED\n";
        return end_press();
    default:
        return;
    }
}

bool FormImpl::on_activate(bool active)
{
    if (static_capability_is_smartphone())
        return active && form_->set_native_focus();

    const auto alive = watch();
    form_->set_active(active);
    if (alive && active) {
        form_->place();
        menu_bar_->set_visible(*form_, platform::IsWindowVisible(window()));
    }
    return false;
}

void FormImpl::on_close()
{
    liba::log() << liba::tick_count() << u" WM_CLOSE received\n";
    // Copied before `may_close` runs, so that the steps after it need no member of this object.
    const platform::WindowHandle own = window();
    if (!form_->may_close())
        return;
    platform::PostMessage({.window = own, .id = end_of_modal_message});
    // The owner is activated while this window still shows. Hiding the active window first would
    // leave it to the system which window comes next.
    platform::SetForegroundWindow(platform::GetParent(own));
    platform::ShowWindow(own, false);
}

void FormImpl::on_setting_change()
{
    const auto alive = watch();
    form_->on_command(u"#ScreenResolution#");
    if (alive)
        form_->place();
}

void FormImpl::on_keystroke(const Message& message)
{
    const auto alive = watch();
    // Text goes first, and the key follows only if the form didn't take the character. Return
    // isn't printable, so it goes straight to `on_key_down`.
    const bool typed = is_printable(message.character) && form_->on_text({&message.character, 1});
    if (alive && !typed)
        form_->on_key_down(key_from_virtual_key(message.key));
}

void FormImpl::invalidate(const Rect& area)
{
    if (area.is_empty())
        return;
    // Areas add up to one bounding rectangle until the next paint: (0, 0)-(10, 10) and (20,
    // 20)-(30, 30) become (0, 0)-(30, 30).
    dirty_ = dirty_.united(area);
    platform::InvalidateRect(window(), dirty_);
}

void FormImpl::reset_back_buffer()
{
    // An empty buffer is what tells `on_paint` to allocate a new one and paint the whole form into
    // it.
    back_buffer_ = {};
    platform::InvalidateRect(window());
}

void FormImpl::on_paint()
{
    const platform::DeviceContext screen = platform::BeginPaint(window());
    const Rect client = platform::GetClientRect(window());
    // Emptied before anything is painted, so that an `invalidate` call made during the painting
    // counts for the next paint and isn't wiped out.
    Rect dirty = std::exchange(dirty_, {});
    if (flicker_) {
        platform::FillRect(screen, client, uncovered_on_screen);
        paint_form(screen, dirty.united(client));
        return;
    }

    if (back_buffer_.is_empty()) {
        back_buffer_ = platform::Bitmap(client.size());
        platform::FillRect(platform::DeviceContext(back_buffer_), client, uncovered_in_buffer);
        dirty = Rect::at({}, form_->size());
    }
    // When the window was merely uncovered, nothing is dirty and copying the buffer is enough.
    if (!dirty.is_empty())
        paint_form(platform::DeviceContext(back_buffer_), dirty);
    platform::BitBlt(screen, client, back_buffer_);
}

void FormImpl::paint_form(const platform::DeviceContext& dc, const Rect& area)
{
    Canvas canvas(dc, area);
    form_->background().draw(canvas, Rect::at({}, form_->size()));
    form_->paint_children(canvas, area);
}

void FormImpl::on_stylus_down(Point point)
{
    const auto alive = watch();
    // `SHRecognizeGesture` waits to see whether the stylus is held down, so it is called only
    // where the form accepts gestures; elsewhere a press starts without that delay.
    const bool held = form_->accepts_gestures(point) && platform::SHRecognizeGesture();
    if (!alive)
        return;
    if (!held)
        return pointer_down(point, false);
    // A held stylus starts no press, so an LButtonUp that follows finds `press_` empty and is
    // ignored.
    form_->on_context_down(point, false);
    if (alive)
        form_->on_context_up(point, false);
}

void FormImpl::pointer_down(Point point, bool double_tap)
{
    if (!press_)
        platform::SetCapture(window());
    // Set before the form is told, because its handler may cause the capture to be lost, and
    // `end_press` must then find a press to end.
    press_ = Press{.double_tap = double_tap, .release_point = nowhere};
    form_->on_pointer_down(point, double_tap);
}

void FormImpl::pointer_up(Point point)
{
    if (!press_)
        return;
    // Stored first, because `ReleaseCapture` sends CaptureChanged before it returns and
    // `end_press` reads the point then. If another window has the capture, no such message will
    // come, and the press is ended directly.
    press_->release_point = point;
    if (platform::GetCapture() == window())
        platform::ReleaseCapture(); // CaptureChanged ends the press.
    else
        end_press();
}

void FormImpl::end_press()
{
    // The press is cleared before the form hears of the release, so a CaptureChanged that arrives
    // during `on_pointer_up` can't deliver it again.
    if (const std::optional<Press> press = std::exchange(press_, std::nullopt))
        form_->on_pointer_up(press->release_point, press->double_tap);
}

} // namespace skinner
