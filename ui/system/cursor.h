#pragma once

#include "base/nocopy.h"
#include "platform/windows/screen.h"

#include <string_view>

namespace skinner {

/// The pointer's shape over a control; the arrow unless another is set.
class Cursor {
public:
    /// Takes a name such as "HAND". False, with the cursor unchanged, for an unknown one.
    bool parse(std::u16string_view name);
    void apply() const { platform::SetCursor(shape_); }

    bool operator==(const Cursor&) const = default;

private:
    platform::SystemCursor shape_ = platform::SystemCursor::Arrow;
};

/// Shows the busy cursor for as long as it lives.
class WaitCursor : liba::Nocopy {
public:
    WaitCursor();
    ~WaitCursor();

private:
    platform::SystemCursor previous_;
};

} // namespace skinner
