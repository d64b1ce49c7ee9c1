#include "platform/device/device.h"

#include <langinfo.h>

#include <clocale>

// Last, because of its macros.
#include "platform/display/x11_connection.h"

namespace platform {
namespace {

/// Dead keys and input methods work in the language of the C locale.
void adopt_user_locale()
{
    const bool is_usable = std::setlocale(LC_CTYPE, "") && XSupportsLocale() &&
                           std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    if (!is_usable)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

::Display* open_display()
{
    adopt_user_locale();
    if (::Display* display = XOpenDisplay(nullptr))
        return display;
    fail("cannot open the X display \"" + std::string(XDisplayName(nullptr)) +
         "\"; set DISPLAY, or QUILLORY_DISPLAY=none to run without a window");
}

} // namespace

X11Connection::X11Connection()
    : display_(open_display())
{
    // Left to itself, Xlib ends the process on any error, even that of answering a window which has
    // just closed, and a recording would end with it.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    XSetIOErrorHandler([](::Display*) { return 0; });
    XSetIOErrorExitHandler(
        display_, [](::Display*, void* is_lost) { *static_cast<bool*>(is_lost) = true; },
        &is_lost_);
}

X11Connection::~X11Connection()
{
    XCloseDisplay(display_);
}

Atom X11Connection::atom(const char* name) const
{
    return XInternAtom(display_, name, False);
}

void X11Connection::set_property(::Window window, Atom property, Atom type,
                                 std::string_view bytes) const
{
    XChangeProperty(display_, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
}

void X11Connection::set_property(::Window window, Atom property, Atom type,
                                 std::span<const unsigned long> numbers) const
{
    XChangeProperty(display_, window, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(numbers.data()),
                    static_cast<int>(numbers.size()));
}

} // namespace platform
