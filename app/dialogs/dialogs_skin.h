#pragma once

#include "ui/form.h"
#include "ui/skin/properties.h"

/// Loads the skin of the About and message forms into `properties`, in the language of `parent`.
void load_dialogs_skin(skinner::Properties& properties, const skinner::Form& parent);
