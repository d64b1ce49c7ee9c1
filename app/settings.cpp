#include "app/settings.h"

#include "app/choices.h"
#include "base/settings/xml.h"

namespace {

constexpr std::u16string_view file_path = u"%app_path%/Settings.xml";
constexpr std::u16string_view element_name = u"Settings";

template <typename T>
void read(const liba::XmlNode& element, std::u16string_view name, T& setting)
{
    // A failed conversion may leave a zero behind, which must not replace the default.
    if (T value{}; liba::xml_get_attribute(element, name, value))
        setting = value;
}

template <typename T>
void read_index(const liba::XmlNode& element, std::u16string_view name, T& setting, int count)
{
    int index = -1;
    read(element, name, index);
    if (index >= 0 && index < count)
        setting = static_cast<T>(index);
}

} // namespace

Settings Settings::load()
{
    const liba::XmlNode element = liba::xml_child(liba::xml_load(file_path), element_name);
    Settings settings;
    read(element, u"Language", settings.language);
    read(element, u"SelectedPath", settings.selected_path);
    read_index(element, u"SortMode", settings.sort_mode, sort_mode_count);
    read(element, u"AutoRecord", settings.auto_record);
    read(element, u"ScreenOff", settings.screen_off);
    read(element, u"Volume", settings.volume);
    read(element, u"VasLevel", settings.vas_level);
    read(element, u"Boost", settings.boost);
    read(element, u"StorePath", settings.store_path);
    read_index(element, u"Format", settings.format, recording_formats.size());
    return settings;
}

void Settings::save() const
{
    // What a person or a later version put in the file stays there, as it was written.
    auto file = liba::XmlRewrite::load(file_path, element_name);
    if (!file)
        return;
    file->set_attribute(u"Language", language);
    file->set_attribute(u"SelectedPath", selected_path);
    file->set_attribute(u"SortMode", static_cast<int>(sort_mode));
    file->set_attribute(u"AutoRecord", auto_record);
    file->set_attribute(u"ScreenOff", screen_off);
    file->set_attribute(u"Volume", volume);
    file->set_attribute(u"VasLevel", vas_level);
    file->set_attribute(u"Boost", boost);
    file->set_attribute(u"StorePath", store_path);
    file->set_attribute(u"Format", format);
    file->save();
}
