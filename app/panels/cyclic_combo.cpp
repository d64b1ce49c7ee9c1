#include "app/panels/cyclic_combo.h"

namespace {

int wrap_index(int index, int count)
{
    return (index % count + count) % count;
}

} // namespace

void CyclicCombo::set_items(std::vector<std::u16string> items)
{
    items_ = std::move(items);
    update();
}

void CyclicCombo::set_index(int index)
{
    index_ = index;
    update();
}

void CyclicCombo::on_click(skinner::Control& sender, const skinner::ClickEvent& event)
{
    set_index(index_ + direction_of(sender));
    PanelStepper::on_click(*this, event);
}

void CyclicCombo::update()
{
    index_ = items_.empty() ? 0 : wrap_index(index_, static_cast<int>(items_.size()));
    text_.set_text(items_.empty() ? u"" : items_[index_]);
}
