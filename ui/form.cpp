#include "ui/form.h"

#include "base/diagnostics/fatal_error.h"
#include "base/diagnostics/log.h"
#include "base/nocopy.h"
#include "base/time/stopwatch.h"
#include "platform/shell/message_box.h"
#include "platform/shell/shell_calls.h"
#include "platform/windows/message_loop.h"
#include "ui/menus/menu_manager.h"
#include "ui/menus/menu_manager_impl.h"
#include "ui/system/edition.h"

#include <algorithm>
#include <chrono>

namespace skinner {
namespace {

std::vector<Form*> existing_forms;
std::vector<Form*> modal_forms; ///< The innermost is the last.
int last_timer_id = 0;

/// Keeps input from all forms but a dialog, for as long as it lives.
class FormDisabler : liba::Nocopy {
public:
    explicit FormDisabler(const Form& dialog)
    {
        for (const Form* form : existing_forms) {
            if (form != &dialog && platform::IsWindowEnabled(form->window()))
                disabled_.push_back(form->window());
        }
        enable(false);
    }
    ~FormDisabler() { enable(true); }

private:
    void enable(bool enabled) const
    {
        for (const platform::WindowHandle window : disabled_)
            platform::EnableWindow(window, enabled);
    }

    std::vector<platform::WindowHandle> disabled_;
};

platform::WindowHandle window_of(const Form* form)
{
    return form ? form->window() : platform::no_window;
}

void log_modal_step(int step)
{
    liba::log() << liba::seconds_since_start() << u" Form::do_modal: " << step << u"\n";
}

} // namespace

Form::Form(Form* parent, Properties& properties, std::u16string_view form_name, Listener* owner)
    : Form(parent, FormImpl::create(window_of(parent), true), properties, form_name, owner)
{}

Form::Form(Form* parent, std::unique_ptr<FormImpl> impl, Properties& properties,
           std::u16string_view form_name, Listener* owner)
    : Container(*this, properties, form_name, owner)
    , impl_(std::move(impl))
    , parent_(parent)
    , menu_manager_(std::make_unique<MenuManager>(*this))
{
    impl_->set_form(this);
    existing_forms.push_back(this);
    load_form_properties();
    create_auto_controls();
}

Form::~Form()
{
    impl_->set_form(nullptr);
    std::erase(existing_forms, this);
    std::erase(modal_forms, this);
    // On their way out they still use the menu manager and the window.
    delete_auto_controls();
}

const std::vector<Form*>& Form::all_forms()
{
    return existing_forms;
}

Form* Form::modal_form()
{
    return modal_forms.empty() ? nullptr : modal_forms.back();
}

bool Form::is_modal() const
{
    return std::ranges::find(modal_forms, this) != modal_forms.end();
}

void Form::do_modal()
{
    const auto alive = watch();
    modal_forms.push_back(this);
    log_modal_step(1);
    log_modal_step(2);
    set_active(true);
    log_modal_step(3);

    message_loop();

    if (alive) {
        modal_forms.pop_back();
        set_active(false);
    }
    if (Form* outer = modal_form())
        outer->update_menu();
}

void Form::message_loop()
{
    const auto alive = watch();
    Form* const parent = parent_;
    const auto parent_alive = parent ? parent->watch() : Watch{};

    std::optional<FormDisabler> disabler;
    if (parent)
        disabler.emplace(*this);
    // A menu or a message box that is open when a form closes must not swallow the message.
    platform::set_modal_end_message(end_of_modal_message);
    impl_->update_menu_bar();
    while (alive) {
        const std::optional<platform::Message> message = platform::GetMessage();
        if (!message || !filter_message(*message))
            break;
    }
    disabler.reset();

    if (parent_alive && platform::IsWindowVisible(parent->window()))
        parent->impl().bring_to_front();
}

void Form::show(bool visible)
{
    if (visible == platform::IsWindowVisible(window()))
        return;
    platform::ShowWindow(window(), visible);
    invalidate(Rect::at({}, size()));
    impl_->menu_bar().set_visible(*this, visible);
}

void Form::close()
{
    liba::log() << u"Form WM_CLOSE sent\n";
    platform::SendMessage({.window = impl_->window(), .id = platform::MessageId::Close});
}

void Form::on_copydata(std::u16string_view /*text*/)
{
    impl_->bring_to_front();
}

void Form::reload_skin()
{
    Container::reload_skin();
    load_form_properties();
    relayout();
}

void Form::load_form_properties()
{
    const auto get_rule = [this](std::u16string_view name, StartPosition fallback) {
        return static_cast<StartPosition>(get_form_int(name, static_cast<int>(fallback)));
    };
    background_ = get_form_picture(u"Background");
    start_position_ = get_rule(u"StartPosition", start_position_);
    start_position_x_ = get_rule(u"StartPositionX", start_position_);
    start_position_y_ = get_rule(u"StartPositionY", start_position_);
    font_.set(u"14 1 0 0 Tahoma");
    place();
    reset_back_buffer();
    menu_manager_->invalidate();
}

void Form::place()
{
    if (start_position_x_ == StartPosition::Unmoved ||
        start_position_y_ == StartPosition::Unmoved || size() == Size{})
        return;

    const Rect area = work_area(true);
    const Rect from_skin = Rect::at(get_form_point(u"Position"), min_size());
    const Rect current = Rect::at(window_position(), size());
    const Rect parent = parent_ ? Rect::at(parent_->window_position(), parent_->size()) : area;
    const auto along = [&](Extent (*axis)(const Rect&), StartPosition rule) {
        return Placement{axis(from_skin), axis(current), axis(area), axis(parent)}.by(rule);
    };
    move_window(to_rect(along(x_extent, start_position_x_), along(y_extent, start_position_y_)));
}

Point Form::window_position() const
{
    return platform::GetWindowRect(window()).origin();
}

void Form::move_window(const Rect& rect)
{
    platform::MoveWindow(impl_->window(), rect);
}

void Form::set_sip(bool up)
{
    if (!static_capability_is_smartphone())
        platform::SHSipPreference(up);
}

int Form::set_timer(double seconds)
{
    const auto interval = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(seconds));
    platform::SetTimer(impl_->window(), ++last_timer_id, interval);
    return last_timer_id;
}

void Form::kill_timer(int timer_id)
{
    if (timer_id != 0)
        platform::KillTimer(impl_->window(), timer_id);
}

void Form::register_menu_main(Control& control)
{
    if (menu_main_)
        liba::fatal_error(u"Form::register_menu_main", u"Menu main is already exists");
    menu_main_ = &control;
    menu_manager_->invalidate();
}

void Form::unregister_menu_main(Control& control)
{
    if (menu_main_ != &control)
        liba::fatal_error(u"Form::unregister_menu_main", u"Menus do not match");
    menu_main_ = nullptr;
    menu_manager_->invalidate();
}

void Form::update_menu()
{
    if (!menu_main_)
        return;
    impl_->menu_bar().set_dirty(*this);
    menu_main_->invalidate();
}

void message_box(const Form* /*form*/, std::u16string_view caption, std::u16string_view text)
{
    platform::MessageBox(text, caption);
}

} // namespace skinner
