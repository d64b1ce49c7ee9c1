#include "ui/menus/menu_manager.h"

#include "ui/form.h"
#include "ui/skin/properties.h"

#include <algorithm>

namespace skinner {
namespace {

bool is_soft_key_group(std::u16string_view group)
{
    return group == menu_group::ok || group == menu_group::menu || group == menu_group::tab;
}

/// The id stands in until the key turns out to be a single entry. No form knows it as a command.
MenuItem empty_soft_key()
{
    return {u"#FakeId#", {}};
}

void fill_sub_menu(MenuItem& record, Listener* owner)
{
    if (!owner)
        return;
    owner->build_menu(record);
    set_menu_owner(record, owner);
}

} // namespace

void MenuManager::add_item(Item& item)
{
    if (!has_item(&item))
        items_.push_back(&item);
    std::ranges::stable_sort(items_, {}, &Item::order);
    invalidate();
}

void MenuManager::remove_item(Item& item)
{
    std::erase(items_, &item);
    invalidate();
}

void MenuManager::invalidate()
{
    form_.update_menu();
}

MenuItem MenuManager::left_soft_key() const
{
    MenuItem key = empty_soft_key();
    for_each_item([&key](Item& item) {
        if (item.group() == menu_group::ok)
            append_item_records(item, key, Placement::Merged);
    });
    return finish_soft_key(std::move(key), u"menuSoftButtonOk", u"Action");
}

MenuItem MenuManager::right_soft_key() const
{
    MenuItem key = empty_soft_key();
    for_each_item([&key](Item& item) {
        if (!is_soft_key_group(item.group()))
            append_item_records(item, key, Placement::Whole);
    });
    for_each_item([&key](Item& item) {
        if (item.group() == menu_group::menu)
            append_item_records(item, key, Placement::Merged);
    });
    for_each_item([&key](Item& item) {
        if (item.group() != menu_group::tab)
            return;
        key.sub_items.mark_last_separator();
        append_item_records(item, key, Placement::Merged);
        key.sub_items.mark_last_separator();
    });
    return finish_soft_key(std::move(key), u"menuSoftButtonMenu", u"Menu");
}

void MenuManager::dispatch_popup_choice(MenuItem& record) const
{
    for_each_item([&record](Item& item) {
        if (const MenuItem description = item.describe(); description.id == record.id)
            fill_sub_menu(record, description.owner);
    });
}

void MenuManager::for_each_item(const std::function<void(Item&)>& visit) const
{
    const std::vector<Item*> snapshot = items_;
    for (Item* item : snapshot) {
        if (has_item(item))
            visit(*item);
    }
}

bool MenuManager::has_item(const Item* item) const
{
    return std::ranges::find(items_, item) != items_.end();
}

void MenuManager::append_item_records(Item& item, MenuItem& target, Placement placement)
{
    MenuItem record = item.describe();
    const bool has_popup = item.has_popup();
    if (has_popup) {
        fill_sub_menu(record, record.owner);
        set_menu_owner(target, record.owner);
    }
    if (!has_popup || placement == Placement::Whole) {
        target.sub_items.append(std::move(record));
        return;
    }
    for (MenuItem& child : record.sub_items)
        target.sub_items.append(std::move(child));
    if (target.text.empty())
        target.text = record.text;
}

MenuItem MenuManager::finish_soft_key(MenuItem key, std::u16string_view title_key,
                                      std::u16string_view default_title) const
{
    if (key.sub_items.count() == 1)
        return std::move(key.sub_items[0]);
    if (!key.sub_items.empty() && key.text.empty())
        key.text = form_.get_properties().translate_or(title_key, default_title);
    return key;
}

} // namespace skinner
