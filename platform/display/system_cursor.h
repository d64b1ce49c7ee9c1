/*
 * Names the pointer shapes, in the order that the X11 cursor table follows.
 */
#pragma once

namespace platform {

enum class SystemCursor {
    Arrow,
    Hand,
    IBeam,
    SizeNESW,
    SizeNS,
    SizeNWSE,
    SizeWE,
    Wait,
    SizeAll,
    No,
    Help,
    AppStarting,
};

} // namespace platform
