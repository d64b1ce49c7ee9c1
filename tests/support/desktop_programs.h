#pragma once

#include "support/host.h"

#include <vector>

namespace test {

/// Puts stand-ins for xdg-email and xdg-open on PATH, which note how they were started.
class DesktopPrograms {
public:
    DesktopPrograms();

    /// Waits for the next start, and gives the program's name and its arguments.
    [[nodiscard]] std::vector<std::string> next_start() const;

private:
    TemporaryFolder folder_;
    ScopedVariable path_;
};

} // namespace test
