#pragma once

#include "support/process.h"

namespace test {

/// The small program in tests/guest, running on the current device.
class Guest : public Process {
public:
    explicit Guest(const std::string& command_line = "");

    /// Waits until it has written `text`.
    [[nodiscard]] bool says(std::string_view text) const;
};

/// Runs quillory-device.
Outcome work_device(std::vector<std::string> command);

} // namespace test
