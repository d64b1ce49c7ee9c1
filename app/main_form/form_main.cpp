#include "app/main_form/form_main.h"

#include "app/texts.h"
#include "platform/windows/screen.h"
#include "ui/skin/properties.h"

namespace {

constexpr double display_interval_seconds = 0.2;

} // namespace

FormMain::FormMain(skinner::Form* parent, skinner::Properties& properties)
    : Form(parent, skinner::FormImpl::create(platform::no_window, false), properties, u"FormMain")
    , language_(properties.language_path())
{
    apply_language();
    folder_.set_text(store_folder_name);
    show_mode(Mode::Idle, list_area_idle_);

    audio::connect(booster_, &level_meter_);
    audio::connect(time_meter_, &buffer_);
    display_timer_ = set_timer(display_interval_seconds);
}

FormMain::~FormMain()
{
    call_monitor_.reset();
    stop();
}

bool FormMain::may_close()
{
    return is_exit_requested_ || !auto_record_;
}

void FormMain::on_copydata(std::u16string_view command_line)
{
    if (command_line == u"record" && !recorder_)
        record();
    show(true);
    impl().bring_to_front();
}

void FormMain::on_timer(int timer_id)
{
    if (timer_id == display_timer_ && update_display())
        return_to_list();
    Form::on_timer(timer_id);
}

void FormMain::on_click(skinner::Control& sender, const skinner::ClickEvent& /*event*/)
{
    if (&sender == &record_panel_.boost)
        set_boost(record_panel_.boost.index());
}

void FormMain::on_progress_changed(skinner::Control& sender)
{
    if (&sender == &play_panel_.levels.slider())
        player_.set_volume(play_panel_.levels.slider().position());
    else if (&sender == &record_panel_.levels.slider())
        level_meter_.set_threshold(record_panel_.levels.slider().position());
    else if (&sender == &play_panel_.position.slider())
        seek(play_panel_.position.slider().position());
}

void FormMain::on_selection_changed(skinner::Control& sender)
{
    if (&sender != &files_)
        return;
    const FileEntry& entry = files_.selected_entry();
    size_.set_text(size_text(entry.size));
    date_.set_text(entry.created == liba::DateTime() ? u"" : date_text(entry.created));
    show_hints();
}

void FormMain::set_idle_mode()
{
    power_manager_.set_interval(0);
    show_mode(Mode::Idle, list_area_idle_);
    save_settings();
}

void FormMain::set_play_mode()
{
    show_mode(Mode::Play, list_area_playing_);
    play_panel_.levels.take_focus();
    show_audio();
    set_screen_off(screen_off_);
}

void FormMain::set_record_mode()
{
    show_mode(Mode::Record, list_area_recording_);
    record_panel_.levels.take_focus();
    show_audio();
    set_screen_off(screen_off_);
}

void FormMain::show_mode(Mode mode, const skinner::Control& list_area)
{
    const bool is_idle = mode == Mode::Idle;
    files_.set_enabled(is_idle);
    files_.set_design_rect(list_area.design_rect());
    play_panel_.set_visible(mode == Mode::Play);
    record_panel_.set_visible(mode == Mode::Record);

    menu_key_.set_visible(is_idle);
    record_key_.set_visible(is_idle);
    stop_key_.set_visible(!is_idle);
    pause_key_.set_visible(!is_idle);
    resume_key_.set_visible(false);
    show_hints();
}

void FormMain::set_paused(bool paused)
{
    is_paused_ = paused;
    pause_key_.set_visible(!paused);
    resume_key_.set_visible(paused);
    show_hints();
}

/// A skin may have something to show for an empty list and for a pause, but need not.
void FormMain::show_hints()
{
    if (skinner::Control* hint = find_control(u"hintEmpty"))
        hint->set_visible(files_.row_count() == 0);
    play_panel_.display.show_paused(resume_key_.is_visible());
    record_panel_.display.show_paused(resume_key_.is_visible());
}

/// Ends whatever plays or records, and leaves the mode as it is.
void FormMain::stop()
{
    finish_playback();
    finish_recording();
    on_selection_changed(files_);
}

void FormMain::return_to_list()
{
    set_idle_mode();
    stop();
}

bool FormMain::update_display()
{
    if (control_audio())
        return true;
    show_audio();
    return false;
}

bool FormMain::control_audio()
{
    if (!play_chain_ && !recorder_)
        return false;
    platform::SystemIdleTimerReset();
    return play_chain_ ? player_.is_finished() : control_recording();
}

void FormMain::show_audio()
{
    if (play_chain_)
        show_playback();
    else if (recorder_)
        show_recording();
}

std::u16string FormMain::text(std::u16string_view key) const
{
    return get_properties().translate(key);
}
