#include "app/hardware_key.h"

#include "app/texts.h"
#include "base/files/path.h"
#include "base/settings/registry.h"
#include "platform/registry/registry.h"

#include <algorithm>

namespace {

constexpr std::u16string_view command_value;
constexpr std::u16string_view former_command_value = u"ResetCmd";

} // namespace

HardwareKey::HardwareKey(std::u16string key_path)
    : key_path_(std::move(key_path))
    , display_name_(read(u"Name"))
    , command_(read(command_value))
{}

std::vector<HardwareKey> HardwareKey::list()
{
    std::vector<HardwareKey> keys;
    for (const std::u16string& name : liba::registry_sub_keys(platform::hardware_buttons_key))
        keys.emplace_back(liba::join_path(platform::hardware_buttons_key, name));
    std::ranges::stable_sort(keys, less_nocase, &HardwareKey::display_name);
    return keys;
}

bool HardwareKey::is_assigned() const
{
    return command_ == own_command(u"record");
}

void HardwareKey::assign()
{
    liba::registry_write_string(key_path_, former_command_value, command_);
    set_command(own_command(u"record"));
}

void HardwareKey::restore()
{
    set_command(read(former_command_value));
}

std::u16string HardwareKey::read(std::u16string_view name) const
{
    std::u16string text;
    liba::registry_read_string(key_path_, name, text);
    return text;
}

void HardwareKey::set_command(const std::u16string& command)
{
    command_ = command;
    liba::registry_write_string(key_path_, command_value, command);
}

std::u16string own_command(std::u16string_view argument)
{
    return (u'"' + liba::system_path(u"%app_full_name%") + u"\" ").append(argument);
}
