#include "ui/menus/menu_manager_impl_pocket.h"

#include "base/diagnostics/fatal_error.h"
#include "base/diagnostics/log.h"
#include "ui/form.h"

namespace skinner {
namespace {

using Mode = MenuManagerImplPocket::Mode;

/// The numbers below it are the system's, such as that of the title bar's OK button.
constexpr int first_command = 100;

/// The bar resources that no bar is using. The last one is taken first.
std::vector<int>& free_resource_ids(Mode mode)
{
    static std::vector<int> toolbar{117, 118, 119, 120, 121};
    static std::vector<int> soft_buttons{1117, 1118, 1119, 1120, 1121};
    return mode == Mode::Toolbar ? toolbar : soft_buttons;
}

int take_resource_id(Mode mode)
{
    std::vector<int>& ids = free_resource_ids(mode);
    if (ids.empty())
        liba::fatal_error(u"ControlMenuMainImpl", u"Add more tolbar ids to the resource file! :)");
    const int id = ids.back();
    ids.pop_back();
    return id;
}

} // namespace

MenuManagerImplPocket::MenuManagerImplPocket(Mode mode)
    : mode_(mode)
{}

MenuManagerImplPocket::~MenuManagerImplPocket()
{
    if (!resource_id_)
        return;
    free_resource_ids(mode_).push_back(*resource_id_);
    liba::log() << u"~MenuManagerImplPocket() returning id" << *resource_id_ << u"\n";
}

void MenuManagerImplPocket::on_command(Form& /*form*/, const platform::Message& message)
{
    if (message.number >= first_command && message.number < std::ssize(commands_))
        commands_[message.number].send();
}

void MenuManagerImplPocket::on_init_popup(Form& form, const platform::Message& message)
{
    auto* menu = message.pointer<platform::Menu>();
    if (!menu || message.number < first_command || message.number >= button_id_count_)
        return;
    const MenuItem record = drop_down_record(form.menu_manager(), message.number - first_command);
    // Should the owner have changed the bar just now, a later rebuild would drop these commands.
    update(form);
    commands_.resize(button_id_count_);
    menu->clear();
    append_menu_items(record.sub_items, *menu, commands_);
}

void MenuManagerImplPocket::set_visible(Form& form, bool shown)
{
    if (bar()) {
        liba::log() << u"MenuManagerImplPocket::set_visible=" << (shown ? u"true" : u"false")
                    << u"\n";
    }
    MenuManagerImpl::set_visible(form, shown);
}

std::unique_ptr<platform::MenuBar> MenuManagerImplPocket::build(Form& form)
{
    if (!resource_id_)
        resource_id_ = take_resource_id(mode_);
    liba::log() << u"MenuManagerImplPocket::build() creating " << *resource_id_ << u"\n";
    std::unique_ptr<platform::MenuBar> new_bar = platform::MenuBar::create(form.window());
    if (!new_bar)
        liba::log() << u"ERROR: SHCreateMenuBar failed\n";

    if (mode_ == Mode::SoftButtons) {
        liba::log() << u"MenuManagerImplPocket::build() creating softbuttons\n";
    } else {
        // The program carries no toolbar bitmaps, so every button shows its text alone.
        liba::log() << u"MenuManagerImplPocket::build() loading bitmaps\n"
                    << u"ERROR: LoadBitmap failed\n"
                    << u"ERROR: Toolbar image failed to load\n";
    }
    return new_bar;
}

std::vector<platform::BarButton> MenuManagerImplPocket::make_buttons(Form& form)
{
    const MenuManager& manager = form.menu_manager();
    commands_.assign(first_command, {});
    std::vector<platform::BarButton> buttons;
    if (mode_ == Mode::SoftButtons) {
        for (const MenuItem& key : {manager.left_soft_key(), manager.right_soft_key()})
            buttons.push_back(add_button(key, !key.sub_items.empty()));
    } else {
        for (MenuManager::Item* item : manager.items()) {
            const MenuItem record = item->describe();
            buttons.push_back(add_button(record, item->has_popup()));
            buttons.back().separator_after =
                record.separator_after && item != manager.items().back();
        }
    }
    button_id_count_ = static_cast<int>(commands_.size());
    return buttons;
}

platform::BarButton MenuManagerImplPocket::add_button(const MenuItem& record, bool has_popup)
{
    liba::log() << u"wince_bug_resource_id=" << record.image_index << u" text=" << record.text
                << u" id=" << record.id << u"\n";
    platform::BarButton button{.text = record.text,
                               .command = static_cast<int>(commands_.size()),
                               .enabled = record.enabled,
                               .has_menu = has_popup};
    std::erase(button.text, u'&');
    commands_.emplace_back(record);
    return button;
}

MenuItem MenuManagerImplPocket::drop_down_record(const MenuManager& manager, size_t button) const
{
    if (mode_ == Mode::SoftButtons)
        return button == 0 ? manager.left_soft_key() : manager.right_soft_key();
    if (button >= manager.items().size())
        return {};
    MenuItem record = manager.items()[button]->describe();
    manager.dispatch_popup_choice(record);
    return record;
}

} // namespace skinner
