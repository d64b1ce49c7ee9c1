#pragma once

#include <memory>
#include <string>

namespace platform {

/// A microphone or a speaker, or else the reason why there is none.
template <typename Port>
struct Opened {
    std::unique_ptr<Port> port;
    std::string error;
};

} // namespace platform
