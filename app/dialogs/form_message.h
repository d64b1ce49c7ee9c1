#pragma once

#include "ui/controls/buttons/control_button.h"
#include "ui/controls/control_frame.h"
#include "ui/form.h"
#include "ui/menus/control_menu_main.h"

/// A skinned message box. Its answer buttons are whichever the skin's form lists.
class FormMessage final : public skinner::Form {
public:
    FormMessage(skinner::Form& parent, skinner::Properties& properties, std::u16string_view caption,
                std::u16string_view message, std::u16string_view form_name);

    /// The name of the control that closed the form; empty when it was closed in another way.
    std::u16string run();

    void on_click(skinner::Control& sender, const skinner::ClickEvent& event) override;

private:
    skinner::ControlMenuMain menu_main_{*this, u"MenuMain"};
    skinner::ControlButton caption_{*this, u"btnCaption"};
    skinner::ControlFrame text_{*this, u"frmText"};
    std::u16string result_;
};

// The program goes on handling events while these wait for the user, so anything may have changed
// when they return: a call may have started a recording, for one.

/// True only for a clear yes.
[[nodiscard]] bool ask_yes_no(skinner::Form& parent, std::u16string_view caption,
                              std::u16string_view question);
void show_report(skinner::Form& parent, std::u16string_view caption, std::u16string_view report);
