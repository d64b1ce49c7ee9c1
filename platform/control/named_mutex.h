#pragma once

#include "platform/device/descriptor.h"

#include <string_view>

namespace platform {

/// Holds a lock that all processes of one device share. It is released with this object, or with
/// the process however that ends.
class NamedMutex {
public:
    /// Waits for the lock. Gives up if it cannot be made, or a signal arrives meanwhile.
    explicit NamedMutex(std::u16string_view name);

    [[nodiscard]] bool is_held() const { return static_cast<bool>(file_); }

private:
    Descriptor file_;
};

} // namespace platform
