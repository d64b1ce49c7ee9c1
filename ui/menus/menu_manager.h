#pragma once

#include "ui/menus/menu_item.h"

#include <functional>
#include <span>
#include <string_view>

namespace skinner {

class Form;

/// The soft-key groups. An entry of any other group goes to the top of the right key's menu, whole.
namespace menu_group {
/// The left key. The entries of a sub-menu are merged into the key's own menu.
inline constexpr std::u16string_view ok = u"#smartphone_ok#";
/// The right key, merged likewise.
inline constexpr std::u16string_view menu = u"#smartphone_menu#";
/// The end of the right key's menu, merged and set off by separators.
inline constexpr std::u16string_view tab = u"#smartphone_tab#";
} // namespace menu_group

/// The entries that want a place on a form's menu bar, and how they are shared out among the two
/// soft keys.
class MenuManager {
public:
    class Item {
    public:
        virtual ~Item() = default;

        [[nodiscard]] virtual MenuItem describe() = 0;
        /// True for a sub-menu, whose entries its owner supplies through `build_menu`.
        [[nodiscard]] virtual bool has_popup() const = 0;
        [[nodiscard]] virtual std::u16string group() const = 0;
        [[nodiscard]] virtual int order() const = 0;
    };

    explicit MenuManager(Form& form)
        : form_(form)
    {}
    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    /// `item` must be removed before it is destroyed. Adding one that is listed changes nothing.
    void add_item(Item& item);
    void remove_item(Item& item);

    /// Has the bar rebuilt, after a change in what an item describes.
    void invalidate();

    /// By `order`; those of equal order as they were added.
    [[nodiscard]] std::span<Item* const> items() const { return items_; }

    /// What a soft key stands for: nothing (no owner), a single entry, or a menu (sub-items).
    [[nodiscard]] MenuItem left_soft_key() const;
    [[nodiscard]] MenuItem right_soft_key() const;

    /// Lets the owner of the item that has the id of `record` fill its sub-items.
    void dispatch_popup_choice(MenuItem& record) const;

private:
    enum class Placement { Whole, Merged };

    /// Calls `visit` with each item. An owner's `build_menu` may add and remove items meanwhile.
    void for_each_item(const std::function<void(Item&)>& visit) const;
    [[nodiscard]] bool has_item(const Item* item) const;
    static void append_item_records(Item& item, MenuItem& target, Placement placement);
    [[nodiscard]] MenuItem finish_soft_key(MenuItem key, std::u16string_view title_key,
                                           std::u16string_view default_title) const;

    Form& form_;
    std::vector<Item*> items_;
};

} // namespace skinner
