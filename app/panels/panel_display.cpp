#include "app/panels/panel_display.h"

#include "app/texts.h"

using skinner::KeyCode;

void PanelDisplay::show(double seconds, std::u16string_view title, std::u16string_view format)
{
    clock_.set_text(duration_text(seconds));
    title_.set_text(title);
    info_.set_text(format);
}

void PanelDisplay::show_paused(bool paused)
{
    if (skinner::Control* hint = container().find_control(u"hintPaused"))
        hint->set_visible(paused);
}

bool PanelDisplay::on_key_down(KeyCode key)
{
    if (key != KeyCode::Left && key != KeyCode::Right)
        return false;
    on_command(key == KeyCode::Left ? u"Prev" : u"Next");
    return true;
}

void PanelDisplay::on_click(skinner::Control& sender, const skinner::ClickEvent& event)
{
    if (sender.name() == u"btnPrev")
        on_command(u"Prev");
    else if (sender.name() == u"btnNext")
        on_command(u"Next");
    else
        ControlPanel::on_click(sender, event);
}
