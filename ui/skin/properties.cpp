#include "ui/skin/properties.h"

#include "base/diagnostics/log.h"
#include "base/time/stopwatch.h"
#include "ui/form.h"
#include "ui/skin/properties_impl.h"
#include "ui/skin/skin_limits.h"

#include <algorithm>

namespace skinner {

Properties::Properties()
    : impl_(std::make_unique<PropertiesImpl>())
{}

Properties::Properties(std::u16string_view path, Size screen)
    : impl_(std::make_unique<PropertiesImpl>(path, screen))
{}

Properties::~Properties() = default;

void Properties::set_skin(std::u16string_view path, Size screen)
{
    impl_ = std::make_unique<PropertiesImpl>(path, screen);
    refresh_skin();
}

void Properties::set_skin_and_language(std::u16string_view skin_path,
                                       const liba::StringTranslator& language, Size screen)
{
    language_ = language;
    set_skin(skin_path, screen);
}

bool Properties::set_language(std::u16string_view path)
{
    liba::StringTranslator language;
    if (!language.load(path))
        return false;
    language_ = std::move(language);
    refresh_skin();
    return true;
}

void Properties::refresh_skin()
{
    const liba::Stopwatch stopwatch;
    liba::log() << "Properties::refresh_skin() " << impl_->path() << "\n";
    impl_->take_counters();
    for (Form* form : Form::all_forms()) {
        if (&form->get_properties() == this)
            form->reload_skin();
    }
    const PropertiesImpl::Counters counters = impl_->take_counters();
    liba::log() << "elapsed=" << stopwatch.elapsed() << "\nCompareCounter=" << counters.comparisons
                << "\nPropertyCounter=" << counters.requests << "\n";
}

bool Properties::is_valid() const
{
    return impl_->is_valid();
}

bool Properties::check_version(std::u16string_view tag, Size screen) const
{
    return impl_->check_version(tag, screen);
}

std::u16string Properties::language_path() const
{
    return language_.get_path();
}

std::u16string Properties::translate(std::u16string_view key) const
{
    return translate_or(key, key);
}

std::u16string Properties::translate_or(std::u16string_view key, std::u16string_view fallback) const
{
    return language_.translate(key, fallback);
}

int Properties::get_int(Name form, Name control, Name property, int fallback) const
{
    const auto node = impl_->find_control_node(form, control);
    return impl_->image().find_int(node, property).value_or(fallback);
}

int Properties::get_scaled_int(Name form, Name control, Name property, int fallback) const
{
    const auto stored = impl_->image().find_int(impl_->find_control_node(form, control), property);
    constexpr int longest = skin_limits::scaled_length;
    return stored ? std::clamp(*stored, -longest, longest) * impl_->scale() : fallback;
}

Point Properties::get_scaled_point(Name form, Name control, Name property, Point fallback) const
{
    return impl_->point(impl_->find_control_node(form, control), property, fallback);
}

Color Properties::get_color(Name form, Name control, Name property, Color fallback) const
{
    const auto node = impl_->find_control_node(form, control);
    return impl_->image().find_color(node, property).value_or(fallback);
}

std::u16string Properties::get_string(Name form, Name control, Name property,
                                      std::u16string_view fallback) const
{
    const auto text = impl_->image().find_string(impl_->find_control_node(form, control), property);
    return text ? translate(*text) : std::u16string(fallback);
}

Cursor Properties::get_cursor(Name form, Name control, Name property, Cursor fallback) const
{
    const auto name = impl_->image().find_string(impl_->find_control_node(form, control), property);
    Cursor cursor;
    return name && cursor.parse(*name) ? cursor : fallback;
}

Picture Properties::get_picture(Name form, Name control, Name property,
                                const Picture& fallback) const
{
    return impl_->picture(impl_->find_control_node(form, control), property, fallback);
}

Font Properties::get_font(Name form, Name control, Name property, const Font& fallback) const
{
    return impl_->font(impl_->find_control_node(form, control), property, fallback);
}

int Properties::get_form_int(Name form, Name property, int fallback) const
{
    return impl_->image().find_int(impl_->find_form_node(form), property).value_or(fallback);
}

Point Properties::get_form_point(Name form, Name property, Point fallback) const
{
    return impl_->point(impl_->find_form_node(form), property, fallback);
}

Picture Properties::get_form_picture(Name form, Name property, const Picture& fallback) const
{
    return impl_->picture(impl_->find_form_node(form), property, fallback);
}

int Properties::auto_control_count(Name form) const
{
    return impl_->image().auto_control_count(impl_->find_form_node(form));
}

AutoControl Properties::auto_control(Name form, int index) const
{
    return impl_->image().auto_control(impl_->find_form_node(form), index);
}

} // namespace skinner
