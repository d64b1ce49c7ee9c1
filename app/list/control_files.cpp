#include "app/list/control_files.h"

#include "base/files/file_info.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "ui/skin/properties.h"

#include <algorithm>

ControlFiles::ControlFiles(skinner::Container& parent, std::u16string_view name,
                           skinner::ControlMode mode)
    : ControlGrid(parent, name, mode)
{
    editor_.set_visible(false);
    load_icons();
}

void ControlFiles::refresh_stores()
{
    // The soft keys ask at every change of the menu, far more often than cards come and go.
    const auto top = os::drives_stamp();
    if (top && top == top_when_stores_found_ && stores_.front().caption == text(u"Menu_MainMemory"))
        return;
    reload_stores();
}

void ControlFiles::reload_stores()
{
    top_when_stores_found_ = os::drives_stamp();
    stores_ = find_stores(text(u"Menu_MainMemory"));
}

std::optional<std::u16string> ControlFiles::prepare_record_folder(std::u16string_view store_path,
                                                                  std::u16string_view subfolder)
{
    // The chosen card may have been pulled out since the stores were last looked at.
    reload_stores();
    const auto chosen = std::ranges::find(stores_, store_path, &StoreEntry::path);
    const StoreEntry& store = chosen == stores_.end() ? stores_.front() : *chosen;

    std::u16string folder = liba::strip_trailing_separator(liba::join_path(store.path, subfolder));
    os::create_directories(folder);
    if (!os::FileInfo(folder).exists())
        return std::nullopt;
    return folder;
}

void ControlFiles::refresh_list()
{
    entries_.clear();
    std::vector<std::u16string> folders;
    for (const StoreEntry& store : stores_)
        folders.push_back(store.path);
    find_recordings(folders, entries_);
    sort();
}

void ControlFiles::add_file(std::u16string_view path)
{
    if (!row_of(path))
        entries_.emplace_back(path);
    sort();
}

void ControlFiles::refresh_entry(std::u16string_view path)
{
    if (const auto row = row_of(path))
        entries_[*row] = FileEntry(path);
}

const FileEntry& ControlFiles::entry_at(int index) const
{
    static const FileEntry placeholder;
    return has_row(index) ? entries_[index] : placeholder;
}

void ControlFiles::select_path(std::u16string_view path)
{
    const int row = entries_.empty() && !path.empty() ? -1 : row_of(path).value_or(0);
    set_current(row);
    // The row after it too, if there is room, so that the user sees that the list goes on.
    ensure_row_visible(row + 1);
    ensure_row_visible(row);
    // Even when the row has stayed the same, it may hold another file now.
    ControlGrid::on_selection_changed();
}

void ControlFiles::load_properties()
{
    ControlGrid::load_properties();
    load_icons();
}

int ControlFiles::column_width(int column) const
{
    constexpr int all_the_rest = -1;
    if (column == IconColumn)
        return icon_width_;
    return column == IndentColumn ? indent_width_ : all_the_rest;
}

void ControlFiles::paint_cell(int column, int row, skinner::Canvas& canvas,
                              const skinner::Rect& cell, bool selected, bool highlighted)
{
    const skinner::ItemStyle& style = get_item_style(selected, highlighted);
    style.picture.draw(canvas, cell);

    const FileEntry& entry = entry_at(row);
    if (column == IconColumn) {
        const skinner::Picture& icon = icons_[static_cast<size_t>(entry.location)];
        const skinner::Point margin{(cell.width() - icon.size().width) / 2,
                                    (cell.height() - icon.size().height) / 2};
        icon.draw(canvas, skinner::Rect::at(cell.origin() + margin, icon.size()));
    } else if (column == NameColumn) {
        style.font.draw_text_ellipsis(canvas, style.color, entry.name, cell,
                                      skinner::HAlignment::Left, skinner::VAlignment::Center);
    }
}

void ControlFiles::load_icons()
{
    icon_width_ = get_scaled_int(u"IconWidth", icon_width_);
    indent_width_ = get_scaled_int(u"IndentWidth", indent_width_);
    icons_ = {get_picture(u"IconMainMemory"), get_picture(u"IconStorageCard"),
              get_picture(u"IconIncoming"), get_picture(u"IconOutgoing")};
}

void ControlFiles::sort()
{
    sort_entries(entries_, sort_mode_);
    refresh();
}

std::optional<int> ControlFiles::row_of(std::u16string_view path) const
{
    const std::u16string name = liba::normalize_path(liba::path_file_name(path));
    for (int row = row_count() - 1; row >= 0; --row) {
        if (entries_[row].sort_name == name && liba::same_path(entries_[row].path, path))
            return row;
    }
    return std::nullopt;
}

std::u16string ControlFiles::text(std::u16string_view key) const
{
    return get_properties().translate(key);
}
