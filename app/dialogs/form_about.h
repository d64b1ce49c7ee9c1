#pragma once

#include "ui/controls/control_frame.h"
#include "ui/controls/control_picture.h"
#include "ui/form.h"
#include "ui/menus/control_menu_main.h"

namespace dialogs {

/// The product's name, the logo of the portal that "portal.txt" names, and links to the pages of
/// that portal and of the maker. The language file says where the logos and the pages are.
class AboutControls {
public:
    AboutControls(skinner::Form& form, std::u16string_view product);

    void on_click(const skinner::Control& sender) const;

private:
    [[nodiscard]] skinner::Picture load_logo(std::u16string_view key_suffix,
                                             const char* log_name) const;
    void show_logo();

    skinner::Form& form_;
    skinner::ControlFrame product_{form_, u"frmProduct"};
    skinner::ControlPicture logo_{form_, u"frmLOGO"};
    skinner::ControlButton portal_link_{form_, u"btnLOGO"};
    skinner::ControlButton maker_link_{form_, u"btnBRELVIK"};
    std::u16string portal_;
};

class FormAbout final : public skinner::Form {
public:
    FormAbout(skinner::Form& parent, skinner::Properties& properties, std::u16string_view form_name,
              std::u16string_view product);

    void on_click(skinner::Control& sender, const skinner::ClickEvent& event) override;

private:
    AboutControls controls_;
    skinner::ControlMenuMain menu_main_{*this, u"MenuMain"};
};

} // namespace dialogs
