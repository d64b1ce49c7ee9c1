/*
 * Runs Xvfb for a test and looks at it from outside, as a user or a window manager would. The
 * constructor starts the server, waits for its display number and puts that into DISPLAY, from
 * which xdotool and connect() then find it. Each method that uses Xlib opens a connection of its
 * own and closes it on return.
 */
#include "support/x_server.h"

#include <algorithm>
#include <csignal>
#include <memory>
#include <sstream>

// Last, because of their macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test {
namespace {

/// The server picks a free number, and writes it on a line of its own once it is ready.
std::string await_display_name(const Process& server)
{
    std::string line;
    const bool is_ready = eventually([&] {
        std::istringstream output(server.output());
        // A line that ends with the output rather than with a newline may be half written: "1"
        // could still become "12". Reading it sets eof, so it does not count yet.
        while (std::getline(output, line) && !output.eof()) {
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                return true;
        }
        return false;
    });
    if (!is_ready)
        throw std::runtime_error("Xvfb did not start: " + server.output());
    return ":" + line;
}

std::string sanitizer_options()
{
    // Options that are already set stay in force, with the suppressions added behind them.
    const char* given = std::getenv("TSAN_OPTIONS");
    return std::string(given ? given : "") + " suppressions='" +
           source_path("tests/support/xlib.supp").string() + "'";
}

auto connect()
{
    // A null name makes Xlib take the display from DISPLAY, so display_ must be set by then.
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        throw std::runtime_error("cannot reach Xvfb");
    return display;
}

} // namespace

// Members are built in the order of their declaration, so the server runs before its output is
// awaited. Without -noreset it would start afresh whenever its last client leaves, which the short
// connections made here could bring about.
XServer::XServer()
    : process_({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x1024x24", "-noreset", "-nocursor",
                "-nolisten", "tcp"})
    , display_("DISPLAY", await_display_name(process_))
    , sanitizer_options_("TSAN_OPTIONS", sanitizer_options())
{}

XServer::~XServer()
{
    stop();
}

std::string XServer::xdotool(std::vector<std::string> arguments) const
{
    arguments.insert(arguments.begin(), "xdotool");
    const Outcome outcome = run(arguments);
    if (outcome.status != 0)
        throw std::runtime_error("xdotool failed: " + outcome.output);
    return outcome.output;
}

std::optional<unsigned long> XServer::find_window(const std::string& title) const
{
    // The anchors keep "Main" from finding "Main menu". The title is read as a regular expression,
    // and of several windows the first one printed counts.
    const Outcome found = run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
    return found.status == 0 ? std::optional(std::stoul(found.output)) : std::nullopt;
}

unsigned long XServer::await_window(const std::string& title) const
{
    std::optional<unsigned long> window;
    if (!eventually([&] { return (window = find_window(title)).has_value(); }))
        throw std::runtime_error("no window is called " + title);
    xdotool({"mousemove", "0", "0"});
    return *window;
}

platform::Bitmap XServer::capture(platform::Size size) const
{
    const auto display = connect();
    // The area must lie within the 1024x1024 screen, or the server refuses the request.
    XImage* image = XGetImage(display.get(), XDefaultRootWindow(display.get()), 0, 0, size.width,
                              size.height, AllPlanes, ZPixmap);
    platform::Bitmap seen(size);
    for (int y = 0; y < size.height; ++y) {
        // A pixel of the 24-bit screen carries no alpha, so it is added here.
        for (int x = 0; x < size.width; ++x)
            seen.at({x, y}) = XGetPixel(image, x, y) | platform::alpha_bits;
    }
    XDestroyImage(image);
    return seen;
}

bool XServer::has_icon(unsigned long window) const
{
    const auto display = connect();
    const Atom icon = XInternAtom(display.get(), "_NET_WM_ICON", False);
    int count = 0;
    Atom* properties = XListProperties(display.get(), window, &count);
    const bool found = std::count(properties, properties + count, icon) > 0;
    XFree(properties);
    return found;
}

void XServer::close_window(unsigned long window) const
{
    const auto display = connect();
    XEvent request{.xclient = {.type = ClientMessage,
                               .window = window,
                               .message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False),
                               .format = 32}};
    request.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    // With no event mask the message goes to the client that created the window. Closing the
    // connection on return also flushes it out.
    XSendEvent(display.get(), window, False, NoEventMask, &request);
}

void XServer::stop()
{
    // The destructor comes here too, so after an explicit stop this runs a second time.
    process_.signal(SIGTERM);
    process_.wait();
}

} // namespace test
