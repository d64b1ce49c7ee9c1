#include "app/dialogs/form_message.h"

#include "app/dialogs/dialogs_skin.h"

namespace {

std::u16string run_message(skinner::Form& parent, std::u16string_view caption,
                           std::u16string_view message, std::u16string_view form_name)
{
    skinner::Properties properties;
    load_dialogs_skin(properties, parent);
    return FormMessage(parent, properties, caption, message, form_name).run();
}

} // namespace

FormMessage::FormMessage(skinner::Form& parent, skinner::Properties& properties,
                         std::u16string_view caption, std::u16string_view message,
                         std::u16string_view form_name)
    : Form(&parent, properties, form_name)
{
    caption_.set_text(caption);
    text_.set_text(message);
}

std::u16string FormMessage::run()
{
    do_modal();
    return result_;
}

void FormMessage::on_click(skinner::Control& sender, const skinner::ClickEvent& /*event*/)
{
    if (&sender == &caption_)
        return;
    result_ = sender.name();
    close();
}

bool ask_yes_no(skinner::Form& parent, std::u16string_view caption, std::u16string_view question)
{
    return run_message(parent, caption, question, u"MessageYesNo") == u"btnYes";
}

void show_report(skinner::Form& parent, std::u16string_view caption, std::u16string_view report)
{
    run_message(parent, caption, report, u"MessageOk");
}
