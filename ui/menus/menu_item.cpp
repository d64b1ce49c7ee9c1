#include "ui/menus/menu_item.h"

#include "base/diagnostics/fatal_error.h"

namespace skinner {

bool VBCollection::empty() const
{
    return items_.empty();
}

int VBCollection::count() const
{
    return static_cast<int>(items_.size());
}

MenuItem& VBCollection::operator[](int index)
{
    return items_[checked(index)];
}

const MenuItem& VBCollection::operator[](int index) const
{
    return items_[checked(index)];
}

MenuItem& VBCollection::append(MenuItem item)
{
    return items_.emplace_back(std::move(item));
}

void VBCollection::mark_last_separator()
{
    if (!empty())
        items_.back().separator_after = true;
}

size_t VBCollection::checked(int index) const
{
    if (index < 0 || index >= count())
        liba::fatal_error(u"VBCollection::operator[]", u"pos is invalid");
    return index;
}

MenuItem::MenuItem(std::u16string command, std::u16string caption)
    : id(std::move(command))
    , text(std::move(caption))
{}

void set_menu_owner(MenuItem& item, Listener* owner)
{
    if (!item.owner)
        item.owner = owner;
    for (MenuItem& child : item.sub_items)
        set_menu_owner(child, owner);
}

} // namespace skinner
