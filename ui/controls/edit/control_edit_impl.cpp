#include "ui/controls/edit/control_edit_impl.h"

#include "ui/controls/edit/control_edit_native_impl.h"
#include "ui/system/edition.h"

namespace skinner {

std::unique_ptr<ControlEditImpl> make_edit_impl(ControlEdit& control)
{
    if (static_capability_is_smartphone())
        return std::make_unique<ControlEditNativeImpl>(control);
    return std::make_unique<ControlEditImpl>();
}

} // namespace skinner
