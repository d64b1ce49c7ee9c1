#pragma once

#include "app/list/file_entry.h"
#include "app/list/store_entry.h"
#include "base/files/file_system.h"
#include "ui/controls/edit/control_edit.h"
#include "ui/controls/grid/control_grid.h"
#include "ui/controls/grid/grid_selection_strategy_single_row.h"
#include "ui/menus/menu_item.h"

#include <array>
#include <optional>

/// The recordings of every store, one to a row, and what can be done to their files. Nothing
/// watches the folders: what others change there shows at the next refresh.
class ControlFiles final : public skinner::ControlGrid,
                           public skinner::GridSelectionStrategySingleRow {
public:
    ControlFiles(skinner::Container& parent, std::u16string_view name,
                 skinner::ControlMode mode = skinner::ControlMode::Member);

    // The stores. There is always at least the one in main memory, once they have been refreshed.

    /// Looks at the top of the device again only where a card may have come or gone since.
    void refresh_stores();

    /// Looks at the top of the device whether or not it seems to have changed: a card behind a link
    /// can go without a trace there.
    void reload_stores();

    [[nodiscard]] const std::vector<StoreEntry>& stores() const { return stores_; }

    /// Makes `subfolder` in the store with this path, or else in the first store, and gives its
    /// path. Nothing when it can't be made.
    [[nodiscard]] std::optional<std::u16string>
    prepare_record_folder(std::u16string_view store_path, std::u16string_view subfolder);

    // The entries.

    void refresh_list();
    void add_file(std::u16string_view path);

    /// Reads the size and the date of one listed file again.
    void refresh_entry(std::u16string_view path);

    /// Deletes the files without asking, and shows the folders as they are then. While a recording
    /// or a playback has the list, the selection stays on its file.
    void remove_files(const std::vector<std::u16string>& paths);

    [[nodiscard]] SortMode sort_mode() const { return sort_mode_; }

    /// Takes effect with the next refresh.
    void set_sort_mode(SortMode mode) { sort_mode_ = mode; }

    /// An empty entry for an index outside the list.
    [[nodiscard]] const FileEntry& entry_at(int index) const;
    [[nodiscard]] const FileEntry& selected_entry() const { return entry_at(current_row()); }

    /// Empty when nothing is selected.
    [[nodiscard]] std::u16string selected_path() const { return selected_entry().path; }

    /// Selects the first row when the path is not listed.
    void select_path(std::u16string_view path);

    // What the user can do to the files. Each asks and reports for itself.

    void start_rename();
    void delete_selected();
    void delete_all();
    void change_location(int store_index);

    [[nodiscard]] int row_count() const override { return static_cast<int>(entries_.size()); }
    [[nodiscard]] int column_count() const override { return ColumnCount; }
    void load_properties() override;
    bool on_key_down(skinner::KeyCode key) override;
    void on_item_click(skinner::Control& sender, const skinner::GridItemEvent& event) override;
    void on_inplace_edit_done(skinner::Control& sender,
                              const skinner::GridEditEvent& event) override;

private:
    enum Column { IconColumn, IndentColumn, NameColumn, ColumnCount };

    [[nodiscard]] int column_width(int column) const override;
    void paint_cell(int column, int row, skinner::Canvas& canvas, const skinner::Rect& cell,
                    bool selected, bool highlighted) override;
    void load_icons();
    void sort();
    [[nodiscard]] std::optional<int> row_of(std::u16string_view path) const;
    [[nodiscard]] bool has_row(int row) const { return row >= 0 && row < row_count(); }

    /// At `point`, which must lie on the row; without one, at the row's name.
    void show_context_menu(int row, std::optional<skinner::Point> point);
    [[nodiscard]] skinner::MenuItem context_menu(const FileEntry& entry) const;

    void rename(const std::u16string& path, const std::u16string& typed_name);
    void move_file(const std::u16string& from, const std::u16string& to,
                   std::u16string_view caption_key, std::u16string_view failure_key);

    /// Shows the folders as they are now. False when a recording or a playback has taken the list
    /// over meanwhile: the selection then stays on its file.
    bool reload();

    [[nodiscard]] std::u16string text(std::u16string_view key) const;
    [[nodiscard]] std::u16string text_about(std::u16string_view key,
                                            std::u16string_view path) const;
    [[nodiscard]] bool ask(std::u16string_view caption_key, const std::u16string& question) const;
    void report(std::u16string_view caption_key, std::u16string_view message) const;

    std::vector<FileEntry> entries_;
    std::vector<StoreEntry> stores_;
    std::optional<os::DrivesStamp> top_when_stores_found_;
    SortMode sort_mode_ = SortMode::NameAscending;

    int icon_width_ = 1;
    int indent_width_ = 0;
    std::array<skinner::Picture, 4> icons_; ///< By `LocationKind`.

    skinner::ControlEdit editor_{container(), u"EditInList", skinner::ControlMode::Kind};
    std::u16string edited_path_; ///< Not a row: the list may be sorted anew under the editor.
};
