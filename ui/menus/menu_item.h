#pragma once

#include <string>
#include <vector>

namespace skinner {

class Listener;
struct MenuItem;

/// The entries of one menu, in order.
class VBCollection {
public:
    [[nodiscard]] bool empty() const;
    [[nodiscard]] int count() const;

    /// An index outside the collection is a fatal error.
    [[nodiscard]] MenuItem& operator[](int index);
    [[nodiscard]] const MenuItem& operator[](int index) const;

    /// Returns the stored entry, which stays in place until the next `append`.
    MenuItem& append(MenuItem item);

    /// Puts a separator after the last entry so far, if there is one.
    void mark_last_separator();

    [[nodiscard]] auto begin() { return items_.begin(); }
    [[nodiscard]] auto end() { return items_.end(); }
    [[nodiscard]] auto begin() const { return items_.begin(); }
    [[nodiscard]] auto end() const { return items_.end(); }

private:
    [[nodiscard]] size_t checked(int index) const;

    std::vector<MenuItem> items_;
};

/// One entry of a menu bar, a soft key or a pop-up menu. An entry with sub-items is a sub-menu.
struct MenuItem {
    MenuItem() = default;
    MenuItem(std::u16string command, std::u16string caption);

    std::u16string id;          ///< The command that is sent when the entry is chosen.
    std::u16string text;        ///< May hold '&' mnemonics.
    std::u16string accelerator; ///< Shown at the entry's far end.
    Listener* owner = nullptr;  ///< Receives the command, and fills the sub-menu before it opens.
    bool enabled = true;
    bool checked = false;
    bool separator_after = false; ///< Has no effect on the last entry of a menu.
    int image_index = -1;         ///< The toolbar image; -1 for none.
    VBCollection sub_items;
};

/// Makes `owner` the owner of `item`, and of each of its descendants, that has none yet.
void set_menu_owner(MenuItem& item, Listener* owner);

} // namespace skinner
