#pragma once

#include "support/host.h"

#include <map>

namespace test {

/// Environment variables, by name.
using Variables = std::map<std::string, std::string>;

/// Makes this process, and those it starts, a new and empty device: a Pocket PC with its screen in
/// memory and an unheard speaker, unless `variables` say otherwise.
class ScratchDevice {
public:
    explicit ScratchDevice(Variables variables = {});

    /// The host path of something on the device, such as "My Documents/a.wav".
    [[nodiscard]] std::filesystem::path path(std::string_view relative) const;

    /// A host path beside the device, out of its reach, that goes when the device does.
    [[nodiscard]] std::filesystem::path outside(std::string_view relative) const;

    /// Changes one variable of the device.
    void set(const std::string& name, const std::string& value);

private:
    TemporaryFolder folder_;
    std::map<std::string, ScopedVariable> variables_;
};

} // namespace test
