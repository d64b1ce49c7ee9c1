#include "app/main_form/form_main.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/text/convert.h"
#include "ui/system/edition.h"

using skinner::MenuItem;

namespace {

struct LanguageFinder final : os::Finder {
    bool on_file(const std::u16string& path) override
    {
        names.push_back(liba::path_file_name(path));
        return true;
    }

    std::vector<std::u16string> names;
};

void add_choice(MenuItem& menu, MenuItem choice, bool is_chosen)
{
    menu.sub_items.append(std::move(choice)).checked = is_chosen;
}

void add_unless_empty(MenuItem& menu, MenuItem sub_menu)
{
    if (!sub_menu.sub_items.empty())
        menu.sub_items.append(std::move(sub_menu));
}

} // namespace

/// Built at every opening, so that a new card or language file shows without a restart.
void FormMain::build_menu(MenuItem& item)
{
    if (item.id != u"Menu")
        return;
    const bool is_pocket_pc = !skinner::static_capability_is_smartphone();
    skinner::VBCollection& entries = item.sub_items;

    entries.append(arrange_menu());
    if (files_.row_count() > 0)
        entries.append(menu_entry(u"DeleteAll"));
    entries.mark_last_separator();

    if (audio::call_recording_supported()) {
        add_choice(item, menu_entry(u"AutoRecord"), auto_record_);
        entries.mark_last_separator();
    }

    if (is_pocket_pc)
        entries.append(screen_off_menu());
    entries.append(format_menu());
    entries.append(store_menu());
    if (is_pocket_pc)
        add_unless_empty(item, buttons_menu());
    add_unless_empty(item, language_menu());
    entries.mark_last_separator();

    entries.append(menu_entry(u"About"));
    entries.append(menu_entry(u"Exit"));
}

MenuItem FormMain::menu_entry(const std::u16string& command) const
{
    return {command, text(u"Menu_" + command)};
}

MenuItem FormMain::arrange_menu() const
{
    MenuItem menu = menu_entry(u"Arrange");
    menu.sub_items.append(menu_entry(u"RefreshList"));
    if (files_.row_count() > 0) {
        add_choice(menu, menu_entry(u"Sort_name"), sorts_by_name(files_.sort_mode()));
        add_choice(menu, menu_entry(u"Sort_date"), !sorts_by_name(files_.sort_mode()));
    }
    return menu;
}

MenuItem FormMain::screen_off_menu() const
{
    MenuItem menu = menu_entry(u"ScreenOff");
    for (const ScreenOffChoice& choice : screen_off_choices) {
        add_choice(menu, menu_entry(u"ScreenOff_" + std::u16string(choice.name)),
                   menu.sub_items.count() == screen_off_);
    }
    return menu;
}

MenuItem FormMain::format_menu() const
{
    MenuItem menu = menu_entry(u"RecordingFormat");
    for (const RecordingFormat& format : recording_formats) {
        const std::u16string name(format.name);
        add_choice(menu, {u"Format_" + name, text(u"Menu_" + name)},
                   menu.sub_items.count() == format_);
    }
    return menu;
}

MenuItem FormMain::store_menu()
{
    files_.refresh_stores();
    MenuItem menu = menu_entry(u"Store");
    for (const StoreEntry& store : files_.stores())
        add_choice(menu, {u"Store_" + store.path, store.caption}, store.path == store_path_);
    return menu;
}

MenuItem FormMain::buttons_menu()
{
    hardware_keys_ = HardwareKey::list();
    MenuItem menu = menu_entry(u"Buttons");
    for (const HardwareKey& key : hardware_keys_) {
        add_choice(menu, {u"Buttons_" + liba::chars_of(menu.sub_items.count()), key.display_name()},
                   key.is_assigned());
    }
    return menu;
}

MenuItem FormMain::language_menu() const
{
    LanguageFinder finder;
    os::walk_folder(finder, u"%app_path%", u"*.lng", u"*", os::Recurse::No);

    MenuItem menu = menu_entry(u"Language");
    for (const std::u16string& name : finder.names) {
        const std::u16string path = u"%app_path%/" + name;
        add_choice(menu, {u"Language_" + path, liba::path_base_name(name)}, path == language_);
    }
    return menu;
}
