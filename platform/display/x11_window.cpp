/*
 * Puts the device's picture in an X window and turns that window's events into stylus, key,
 * clipboard and power calls. The picture lives in memory: callers change it, then show_picture()
 * sends the changed part, and an Expose event sends a part again. handle_events() drains the
 * queue, lets the input method filter each event, and passes the rest to handle(), which sorts
 * them by type. Requests made by the other methods may wait in Xlib's buffer until handle_events()
 * next runs.
 */
#include "platform/device/device.h"
#include "platform/windows/input.h"
#include "platform/windows/message_loop.h"

#include <array>
#include <bit>

// Last, because of its macros.
#include "platform/display/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

namespace platform {
namespace {

constexpr int color_depth = 24;
constexpr int bits_per_pixel = 32;
constexpr unsigned long red_bits = 0xFF0000;
constexpr unsigned long green_bits = 0x00FF00;
constexpr unsigned long blue_bits = 0x0000FF;

/// In the order of SystemCursor.
constexpr std::array cursor_shapes{
    XC_left_ptr,
    XC_hand2,
    XC_xterm,
    XC_bottom_left_corner,
    XC_sb_v_double_arrow,
    XC_bottom_right_corner,
    XC_sb_h_double_arrow,
    XC_watch,
    XC_fleur,
    XC_circle,
    XC_question_arrow,
    XC_watch,
};
// This checks the number of entries only; their order has to be kept by hand.
static_assert(cursor_shapes.size() == static_cast<size_t>(SystemCursor::AppStarting) + 1);

::Window create_window(::Display* display, Size size)
{
    XVisualInfo colors{};
    if (!XMatchVisualInfo(display, XDefaultScreen(display), color_depth, TrueColor, &colors) ||
        colors.red_mask != red_bits)
        fail("the X display does not offer 24-bit colour");

    const ::Window root = XDefaultRootWindow(display);
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(display, root, colors.visual, AllocNone);
    attributes.event_mask = ExposureMask | StructureNotifyMask | FocusChangeMask | KeyPressMask |
                            KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | LeaveWindowMask;
    // A window whose visual differs from its parent's needs its own colormap and border pixel, or
    // the server refuses it with BadMatch.
    return XCreateWindow(display, root, 0, 0, size.width, size.height, 0, color_depth, InputOutput,
                         colors.visual, CWBackPixel | CWBorderPixel | CWColormap | CWEventMask,
                         &attributes);
}

// One notch of the wheel arrives as a press and a release of Button4 or Button5. Only the press
// counts, so a notch is one key press.
void on_button(const XButtonEvent& event)
{
    const Point point{event.x, event.y};
    const bool is_down = event.type == ButtonPress;
    if (event.button == Button1 || event.button == Button3) {
        if (is_down)
            stylus_down(point, event.button == Button3 ? Press::Hold : Press::Timed);
        else
            stylus_up(point);
    } else if (is_down && (event.button == Button4 || event.button == Button5)) {
        // The wheel stands in for the keypad's rocker.
        press_key(event.button == Button4 ? VirtualKey::Up : VirtualKey::Down);
    }
}

} // namespace

// Members are built in the order of their declaration, which puts the connection first, and the
// window before the keyboard and clipboard that use it.
X11Window::X11Window(const std::string& title, Size size, std::function<void()> on_restored)
    : display_(connection_.get())
    , picture_(size)
    , window_(create_window(display_, size))
    , context_(XCreateGC(display_, window_, 0, nullptr))
    , keyboard_(connection_, window_)
    , clipboard_(connection_, window_)
    , on_restored_(std::move(on_restored))
{
    introduce(title);
}

X11Window::~X11Window()
{
    // connection_ is still open here, as members are destroyed after this body. Closing it takes
    // the window along.
    XFreeGC(display_, context_);
}

void X11Window::introduce(const std::string& title) const
{
    XSizeHints size{.flags = PMinSize | PMaxSize};
    size.min_width = size.max_width = picture_.size().width;
    size.min_height = size.max_height = picture_.size().height;
    XWMHints input{.flags = InputHint, .input = True};
    std::string name = title;
    XClassHint kind{name.data(), name.data()};
    Xutf8SetWMProperties(display_, window_, name.c_str(), name.c_str(), nullptr, 0, &size, &input,
                         &kind);
    connection_.set_property(window_, connection_.atom("_NET_WM_NAME"),
                             connection_.atom("UTF8_STRING"), title);

    // With this, the close button sends a ClientMessage. Otherwise the window manager would
    // usually cut the connection.
    Atom on_close = connection_.atom("WM_DELETE_WINDOW");
    XSetWMProtocols(display_, window_, &on_close, 1);
}

void X11Window::show_picture(const Rect& area)
{
    // For a 240 by 320 picture, a 100 by 100 area at (200, 300) is cut to 40 by 20.
    const Rect part = area.intersected(picture_.bounds());
    if (part.is_empty())
        return;
    constexpr int byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    // The image only borrows the pixels of picture_, so it must not go to XDestroyImage, which
    // would free them. XInitImage works out the row length, left at zero here.
    XImage image{.width = picture_.size().width,
                 .height = picture_.size().height,
                 .format = ZPixmap,
                 .data = reinterpret_cast<char*>(picture_.pixels().data()),
                 .byte_order = byte_order,
                 .bitmap_unit = bits_per_pixel,
                 .bitmap_bit_order = byte_order,
                 .bitmap_pad = bits_per_pixel,
                 .depth = color_depth,
                 .bits_per_pixel = bits_per_pixel,
                 .red_mask = red_bits,
                 .green_mask = green_bits,
                 .blue_mask = blue_bits};
    XInitImage(&image);
    XPutImage(display_, window_, context_, &image, part.left, part.top, part.left, part.top,
              part.width(), part.height());
}

void X11Window::set_presence(Presence presence)
{
    iconify_request_.reset();
    switch (presence) {
    case Presence::Hidden:
        XWithdrawWindow(display_, window_, XDefaultScreen(display_));
        break;
    case Presence::Iconic:
        // Read before the request is sent, this is its serial number. A MapNotify with a lower one
        // stems from an earlier showing: with 120 here, 115 is ignored and 130 means the window
        // was restored.
        iconify_request_ = XNextRequest(display_);
        XIconifyWindow(display_, window_, XDefaultScreen(display_));
        break;
    case Presence::Shown:
        XMapRaised(display_, window_);
        ask_for_keyboard();
        break;
    }
}

void X11Window::ask_for_keyboard() const
{
    constexpr long from_application = 1;
    XEvent request{.xclient = {.type = ClientMessage,
                               .window = window_,
                               .message_type = connection_.atom("_NET_ACTIVE_WINDOW"),
                               .format = 32,
                               .data = {.l = {from_application, CurrentTime}}}};
    XSendEvent(display_, XDefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
}

void X11Window::set_cursor(SystemCursor cursor) const
{
    const Cursor shape = XCreateFontCursor(display_, cursor_shapes.at(static_cast<size_t>(cursor)));
    XDefineCursor(display_, window_, shape);
    // The server keeps the shape for as long as the window uses it, so only the handle goes.
    XFreeCursor(display_, shape);
}

void X11Window::set_icon(const Bitmap& icon) const
{
    if (icon.is_empty())
        return;
    // Format 32 takes an unsigned long for each number, even where that has 64 bits, so the pixels
    // are widened. A 2 by 1 icon gives four numbers: 2, 1 and two pixels.
    std::vector<unsigned long> numbers{static_cast<unsigned long>(icon.size().width),
                                       static_cast<unsigned long>(icon.size().height)};
    numbers.insert(numbers.end(), icon.pixels().begin(), icon.pixels().end());
    connection_.set_property(window_, connection_.atom("_NET_WM_ICON"), XA_CARDINAL, numbers);
}

void X11Window::reset_idle_time() const
{
    XResetScreenSaver(display_);
}

void X11Window::handle_events()
{
    // XPending may itself find the server gone, hence the check after it.
    while (XPending(display_) > 0 && !connection_.is_lost()) {
        XEvent event{};
        XNextEvent(display_, &event);
        if (!XFilterEvent(&event, None))
            handle(event);
    }
}

void X11Window::handle(XEvent& event)
{
    switch (event.type) {
    case Expose:
        return show_picture(Rect::at({event.xexpose.x, event.xexpose.y},
                                     {event.xexpose.width, event.xexpose.height}));
    case MotionNotify:
        return stylus_move({event.xmotion.x, event.xmotion.y});
    case LeaveNotify:
        // Grabs also send LeaveNotify, with other modes, though the pointer has not left.
        if (event.xcrossing.mode == NotifyNormal)
            stylus_move({event.xcrossing.x, event.xcrossing.y});
        return;
    case ButtonPress:
    case ButtonRelease:
        return on_button(event.xbutton);
    case KeyPress:
    case KeyRelease:
        return keyboard_.on_key(event.xkey);
    case FocusIn:
    case FocusOut:
        return keyboard_.on_focus(event.type == FocusIn);
    case MappingNotify:
        // Xlib caches the key map, and lookups would go on using the old one.
        XRefreshKeyboardMapping(&event.xmapping);
        return;
    case SelectionRequest:
        return clipboard_.on_request(event.xselectionrequest);
    case SelectionNotify:
        return clipboard_.on_answer(event.xselection);
    case MapNotify:
        if (iconify_request_ && event.xmap.serial >= *iconify_request_)
            on_restored_();
        return;
    case DestroyNotify:
        return switch_off();
    case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == connection_.atom("WM_DELETE_WINDOW"))
            switch_off();
        return;
    default:
        return;
    }
}

} // namespace platform
