/*
 * Settles the environment of a simulated device and makes the platform read it. The constructor
 * merges the caller's variables with defaults, and every change ends in a reload, since the
 * platform would otherwise go on with the old values.
 */
#include "support/scratch_device.h"

#include "platform/device/device.h"

namespace test {

ScratchDevice::ScratchDevice(Variables variables)
{
    // Names that are already present stay as they are, so the caller's values win over these
    // defaults.
    variables.insert({
        {"QUILLORY_DEVICE", folder_.path() / "device"},
        {"QUILLORY_MODEL", "pocketpc"},
        {"QUILLORY_SCREEN", ""},
        {"QUILLORY_DISPLAY", "none"},
        {"QUILLORY_MIC", "file:" + source_path("tests/data/speech-22050.wav").string()},
        {"QUILLORY_SPEAKER", "none"},
    });
    for (const auto& [name, value] : variables)
        variables_.try_emplace(name, name, value);
    platform::reload_device();
}

std::filesystem::path ScratchDevice::path(std::string_view relative) const
{
    return folder_.path() / "device" / relative;
}

std::filesystem::path ScratchDevice::outside(std::string_view relative) const
{
    return folder_.path() / relative;
}

void ScratchDevice::set(const std::string& name, const std::string& value)
{
    // An entry that exists would make try_emplace do nothing, so the old one has to go first.
    variables_.erase(name);
    variables_.try_emplace(name, name, value);
    platform::reload_device();
}

} // namespace test
