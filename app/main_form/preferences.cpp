#include "app/main_form/form_main.h"
#include "ui/skin/properties.h"

void FormMain::load_settings(const Settings& saved)
{
    files_.set_sort_mode(saved.sort_mode);
    files_.refresh_stores();
    files_.refresh_list();
    files_.select_path(saved.selected_path);

    set_auto_record(saved.auto_record);
    screen_off_ = saved.screen_off;
    format_ = saved.format;
    store_path_ = saved.store_path.empty() ? files_.stores().front().path : saved.store_path;

    // The player is told directly as well: a slider that stays at zero reports no change.
    player_.set_volume(saved.volume);
    play_panel_.levels.slider().set_position(saved.volume);
    record_panel_.levels.slider().set_position(saved.vas_level);
    set_boost(saved.boost);
    record_panel_.boost.set_index(saved.boost);

    has_loaded_settings_ = true;
    save_settings();
}

void FormMain::save_settings()
{
    if (!has_loaded_settings_)
        return;
    const Settings settings{
        .language = language_,
        .selected_path = files_.selected_path(),
        .sort_mode = files_.sort_mode(),
        .auto_record = auto_record_,
        .screen_off = screen_off_,
        .volume = play_panel_.levels.slider().position(),
        .vas_level = record_panel_.levels.slider().position(),
        .boost = record_panel_.boost.index(),
        .store_path = store_path_,
        .format = format_,
    };
    settings.save();
}

void FormMain::apply_language()
{
    if (!get_properties().set_language(language_)) {
        language_ = fallback_language;
        get_properties().set_language(language_);
    }
    fill_boost_combo();
    show_hints();
}

void FormMain::fill_boost_combo()
{
    std::vector<std::u16string> items;
    items.reserve(boost_choices.size());
    for (const BoostChoice& choice : boost_choices)
        items.push_back(text(choice.text_key));
    record_panel_.boost.set_items(std::move(items));
}

void FormMain::set_boost(int index)
{
    booster_.set_level(choice_at(boost_choices, index).level);
    save_settings();
}

void FormMain::set_screen_off(int index)
{
    screen_off_ = index;
    power_manager_.set_interval(choice_at(screen_off_choices, index).seconds);
    power_manager_.reset_idle();
    save_settings();
}
