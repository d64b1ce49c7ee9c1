#include "app/dialogs/dialogs_skin.h"
#include "app/dialogs/form_about.h"
#include "app/main_form/form_main.h"
#include "base/services/links.h"
#include "base/text/convert.h"

#include <algorithm>

namespace {

template <typename Choices>
std::optional<int> index_by_name(const Choices& choices, std::u16string_view name)
{
    const auto found = std::ranges::find(choices, name, &Choices::value_type::name);
    if (found == choices.end())
        return std::nullopt;
    return static_cast<int>(found - choices.begin());
}

} // namespace

void FormMain::on_command(const skinner::NamedCommand& command)
{
    using enum SortMode;
    static constexpr std::pair<std::u16string_view, void (*)(FormMain&)> plain_commands[] = {
        {u"Play",
         [](FormMain& f) {
             f.set_play_mode();
             f.play(f.files_.selected_path());
         }},
        {u"Record", [](FormMain& f) { f.record(); }},
        {u"Append", [](FormMain& f) { f.append_recording(f.files_.selected_path()); }},
        {u"Pause", [](FormMain& f) { f.pause(true); }},
        {u"Resume", [](FormMain& f) { f.pause(false); }},
        {u"Stop", [](FormMain& f) { f.return_to_list(); }},
        {u"Prev", [](FormMain& f) { f.play_step(false); }},
        {u"Next", [](FormMain& f) { f.play_step(true); }},
        {u"Rename", [](FormMain& f) { f.files_.start_rename(); }},
        {u"Delete", [](FormMain& f) { f.files_.delete_selected(); }},
        {u"DeleteAll", [](FormMain& f) { f.files_.delete_all(); }},
        {u"Send", [](FormMain& f) { f.send_selected(); }},
        {u"RefreshList", [](FormMain& f) { f.refresh_list(f.files_.sort_mode()); }},
        {u"Sort_name", [](FormMain& f) { f.toggle_sort(NameAscending, NameDescending); }},
        {u"Sort_date", [](FormMain& f) { f.toggle_sort(OldestFirst, NewestFirst); }},
        {u"AutoRecord", [](FormMain& f) { f.set_auto_record(!f.auto_record_); }},
        {u"About", [](FormMain& f) { f.show_about(); }},
        {u"Exit", [](FormMain& f) { f.exit(); }},
    };
    using Chooser = void (FormMain::*)(std::u16string_view argument);
    static constexpr std::pair<std::u16string_view, Chooser> prefixed_commands[] = {
        {u"ScreenOff_", &FormMain::choose_screen_off},
        {u"Format_", &FormMain::choose_format},
        {u"Store_", &FormMain::choose_store},
        {u"Buttons_", &FormMain::choose_hardware_key},
        {u"Language_", &FormMain::choose_language},
        {u"Location_", &FormMain::choose_location},
    };

    for (const auto& [name, action] : plain_commands) {
        if (command == name)
            return action(*this);
    }
    for (const auto& [prefix, choose] : prefixed_commands) {
        if (command.starts_with(prefix))
            return (this->*choose)(command.substr(prefix.size()));
    }
}

void FormMain::pause(bool paused)
{
    if (!play_chain_ && !recorder_)
        return;
    set_paused(paused);
    if (recorder_)
        audio::connect(level_meter_, paused ? nullptr : &time_meter_);
    else if (paused)
        player_.pause();
    else
        player_.play();
}

void FormMain::send_selected()
{
    if (const std::u16string path = files_.selected_path(); !path.empty())
        liba::mail_file(path, u"", u"", u"");
}

void FormMain::refresh_list(SortMode mode)
{
    const std::u16string selected = files_.selected_path();
    files_.set_sort_mode(mode);
    files_.reload_stores();
    files_.refresh_list();
    files_.select_path(selected);
    save_settings();
}

void FormMain::toggle_sort(SortMode first, SortMode second)
{
    refresh_list(files_.sort_mode() == first ? second : first);
}

void FormMain::show_about()
{
    skinner::Properties properties;
    load_dialogs_skin(properties, *this);
    dialogs::FormAbout(*this, properties, u"About", u"BRELVIK Quillory v1.2").do_modal();
}

void FormMain::exit()
{
    is_exit_requested_ = true;
    close();
}

void FormMain::choose_screen_off(std::u16string_view name)
{
    if (const auto index = index_by_name(screen_off_choices, name))
        set_screen_off(*index);
}

void FormMain::choose_format(std::u16string_view name)
{
    format_ = index_by_name(recording_formats, name).value_or(format_);
    save_settings();
}

void FormMain::choose_store(std::u16string_view path)
{
    store_path_ = path;
    save_settings();
}

/// The recorder has one button at most, and choosing that one gives it back.
void FormMain::choose_hardware_key(std::u16string_view number)
{
    int chosen = 0;
    if (!liba::convert(number, chosen))
        return;
    for (int index = 0; HardwareKey & key : hardware_keys_) {
        if (key.is_assigned())
            key.restore();
        else if (index == chosen)
            key.assign();
        ++index;
    }
}

void FormMain::choose_language(std::u16string_view path)
{
    language_ = path;
    apply_language();
    save_settings();
}

void FormMain::choose_location(std::u16string_view number)
{
    if (int store_index = 0; liba::convert(number, store_index))
        files_.change_location(store_index);
}
