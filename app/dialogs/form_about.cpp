#include "app/dialogs/form_about.h"

#include "base/diagnostics/log.h"
#include "base/services/links.h"
#include "base/text/string_translator.h"
#include "ui/skin/properties.h"

namespace dialogs {

AboutControls::AboutControls(skinner::Form& form, std::u16string_view product)
    : form_(form)
    , portal_(liba::StringTranslator(u"%app_path%/portal.txt").translate(u"Portal", u""))
{
    product_.set_text(product);
    show_logo();
}

void AboutControls::on_click(const skinner::Control& sender) const
{
    if (&sender == &portal_link_)
        liba::open_url(form_.get_properties().translate(portal_ + u"_LOGO_URL"));
    else if (&sender == &maker_link_)
        liba::open_url(form_.get_properties().translate(u"BRELVIK_URL"));
}

skinner::Picture AboutControls::load_logo(std::u16string_view key_suffix,
                                          const char* log_name) const
{
    const auto name = form_.get_properties().translate(portal_ + std::u16string(key_suffix));
    skinner::Picture logo = skinner::Picture::load(u"%app_path%/fun/", name, true);
    liba::log() << "picture " << log_name << " = '" << logo.size().width << ","
                << logo.size().height << "'\n";
    return logo;
}

void AboutControls::show_logo()
{
    const skinner::Picture small = load_logo(u"_LOGO_S", "small");
    const skinner::Picture medium = load_logo(u"_LOGO_M", "middle");
    const bool medium_fits = medium.is_loaded() && medium.size().width <= logo_.rect().width() &&
                             medium.size().height <= logo_.rect().height();

    const skinner::Picture& chosen = medium_fits ? medium : small;
    if (chosen.is_loaded()) {
        logo_.set_picture(chosen);
        return;
    }
    logo_.set_visible(false);
    portal_link_.set_visible(false);
}

FormAbout::FormAbout(skinner::Form& parent, skinner::Properties& properties,
                     std::u16string_view form_name, std::u16string_view product)
    : Form(&parent, properties, form_name)
    , controls_(*this, product)
{}

void FormAbout::on_click(skinner::Control& sender, const skinner::ClickEvent& /*event*/)
{
    if (sender.name() == u"btnOk")
        close();
    controls_.on_click(sender);
}

} // namespace dialogs
