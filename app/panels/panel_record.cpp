#include "app/panels/panel_record.h"

bool PanelRecord::on_key_down(skinner::KeyCode key)
{
    if (ControlPanel::on_key_down(key))
        return true;
    if (key != skinner::action_key())
        return false;
    on_command(u"Pause");
    return true;
}
