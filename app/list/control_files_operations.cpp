// While a question is open, a call or a second start may begin a recording, which adds to the list
// and sorts it. So each operation notes the paths that it is about before it asks.

#include "app/dialogs/form_message.h"
#include "app/list/control_files.h"
#include "base/files/file_info.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/text/convert.h"
#include "ui/menus/popup_menu.h"

#include <algorithm>

using skinner::MenuItem;
using skinner::Point;

bool ControlFiles::on_key_down(skinner::KeyCode key)
{
    if (ControlGrid::on_key_down(key))
        return true;
    if (key != skinner::action_key())
        return false;
    show_context_menu(current_row(), std::nullopt);
    return true;
}

void ControlFiles::on_item_click(skinner::Control& /*sender*/, const skinner::GridItemEvent& event)
{
    show_context_menu(current_row(), event.position);
}

void ControlFiles::show_context_menu(int row, std::optional<Point> point)
{
    if (!has_row(row))
        return;
    const int height = row_height(row);
    const auto row_area =
        skinner::Rect::at(cell_position(IconColumn, row), {rect().width() + 1, height + 1});
    if (point && !row_area.contains(*point))
        return;

    const Point at_name = cell_position(NameColumn, row) + Point{height, height / 2};
    const MenuItem menu = context_menu(entries_[row]);
    on_command(track_popup_menu_top_left(get_form(), menu.sub_items, point.value_or(at_name)).id());
}

MenuItem ControlFiles::context_menu(const FileEntry& entry) const
{
    MenuItem menu;
    const auto add = [&](const std::u16string& command) -> MenuItem& {
        return menu.sub_items.append({command, text(u"Menu_" + command)});
    };

    add(u"Play");
    add(u"Append").separator_after = true;
    add(u"Rename");
    skinner::VBCollection& locations = add(u"Location").sub_items;
    for (const StoreEntry& store : stores_) {
        MenuItem item(u"Location_" + liba::chars_of(locations.count()), store.caption);
        item.checked = liba::is_path_prefix(store.path, entry.path);
        locations.append(std::move(item));
    }
    add(u"Send");
    add(u"Delete").separator_after = true;
    add(u"Cancel");
    return menu;
}

void ControlFiles::start_rename()
{
    if (!has_row(current_row()))
        return;
    start_inplace_edit(&editor_, NameColumn, current_row());
    edited_path_ = selected_path();
    const std::u16string name = liba::path_base_name(edited_path_);
    editor_.set_text(name);
    editor_.set_selection(0, static_cast<int>(name.size()));
}

void ControlFiles::on_inplace_edit_done(skinner::Control& /*sender*/,
                                        const skinner::GridEditEvent& event)
{
    const std::u16string path = std::exchange(edited_path_, {});
    // A name with a dot in it would lose its end to the extension, without having been touched.
    if (event.commit && editor_.get_text() != liba::path_base_name(path))
        rename(path, editor_.get_text());
}

void ControlFiles::rename(const std::u16string& path, const std::u16string& typed_name)
{
    constexpr std::u16string_view caption = u"Rename";
    constexpr std::u16string_view failure = u"Sorry_cannot_rename";
    if (typed_name.empty() || typed_name.find_first_of(liba::path_separators) != typed_name.npos)
        return report(caption, text_about(failure, path));

    const std::u16string new_path = liba::change_extension(
        liba::join_path(liba::path_parent(path), typed_name), liba::path_extension(path));
    if (os::FileInfo(new_path).exists() && !liba::same_path(new_path, path))
        return report(caption, text_about(u"Sorry_file_exists", new_path));
    move_file(path, new_path, caption, failure);
}

void ControlFiles::delete_selected()
{
    const std::u16string path = selected_path();
    if (path.empty() || !ask(u"Delete_file", text_about(u"Confirm_deleting", path)))
        return;
    remove_files({path});
}

void ControlFiles::delete_all()
{
    std::vector<std::u16string> paths(entries_.size());
    std::ranges::transform(entries_, paths.begin(), &FileEntry::path);
    if (paths.empty() || !ask(u"Delete_files", text(u"Confirm_deleting_all")))
        return;
    remove_files(paths);
}

void ControlFiles::remove_files(const std::vector<std::u16string>& paths)
{
    const skinner::WaitCursor wait_cursor;
    for (const std::u16string& path : paths)
        os::remove_file(path);
    if (reload() && !entries_.empty())
        set_current(std::min(current_row(), row_count() - 1));
    ControlGrid::on_selection_changed();
}

void ControlFiles::change_location(int store_index)
{
    if (store_index < 0 || store_index >= std::ssize(stores_) || !has_row(current_row()))
        return;
    const FileEntry entry = selected_entry();
    const std::u16string store = stores_[store_index].path;
    const std::u16string folder = liba::join_path(store, entry.call_folder());
    if (liba::is_path_prefix(folder, entry.path))
        return;

    constexpr std::u16string_view caption = u"Change_location";
    if (!ask(caption, text_about(u"Confirm_change_location", entry.path)))
        return;

    // Making the folders of a card that has been pulled out would make a false card of that name.
    reload_stores();
    if (std::ranges::count(stores_, store, &StoreEntry::path) == 0)
        return report(caption, text_about(u"Sorry_cannot_move", entry.path));

    const std::u16string new_path = liba::join_path(folder, entry.name);
    if (os::FileInfo(new_path).exists())
        return report(caption, text_about(u"Sorry_file_exists", new_path));
    os::create_directories(folder);
    if (os::free_space(folder) < static_cast<double>(os::FileInfo(entry.path).size()))
        return report(caption, text(u"Sorry_no_memory"));
    move_file(entry.path, new_path, caption, u"Sorry_cannot_move");
}

void ControlFiles::move_file(const std::u16string& from, const std::u16string& to,
                             std::u16string_view caption_key, std::u16string_view failure_key)
{
    bool is_moved = false;
    {
        const skinner::WaitCursor wait_cursor;
        is_moved = os::FileInfo(from).move_to(to);
        if (reload())
            select_path(is_moved ? to : from);
    }
    if (!is_moved)
        report(caption_key, text_about(failure_key, from));
}

bool ControlFiles::reload()
{
    const std::u16string selected = selected_path();
    refresh_list();
    if (!is_enabled())
        select_path(selected);
    return is_enabled();
}

std::u16string ControlFiles::text_about(std::u16string_view key, std::u16string_view path) const
{
    return text(key) + u"\n\"" + liba::path_file_name(path) + u'"';
}

bool ControlFiles::ask(std::u16string_view caption_key, const std::u16string& question) const
{
    return ask_yes_no(get_form(), text(caption_key), question + u'?');
}

void ControlFiles::report(std::u16string_view caption_key, std::u16string_view message) const
{
    show_report(get_form(), text(caption_key), message);
}
