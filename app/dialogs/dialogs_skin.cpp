#include "app/dialogs/dialogs_skin.h"

#include "ui/system/edition.h"

void load_dialogs_skin(skinner::Properties& properties, const skinner::Form& parent)
{
    properties.set_skin_and_language(u"%app_path%/skins/settings/dialogs.skin",
                                     parent.get_properties().language(), skinner::screen_size());
}
