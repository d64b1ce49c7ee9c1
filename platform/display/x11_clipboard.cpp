/*
 * Moves text both ways between this program and the X clipboard, whose content stays with its
 * owner until another client asks for it. Offered text is kept here as UTF-8 and handed out by
 * on_request(), once for each request. Asking is asynchronous: ask() sends a request, the answer
 * arrives later as an event, and on_answer() passes the text to the stored receiver. Both handlers
 * rely on the window's event loop to call them.
 */
#include "platform/display/x11_clipboard.h"

#include "platform/text/unicode.h"

#include <X11/Xatom.h>

#include <array>
#include <utility>

namespace platform {
namespace {

// XGetWindowProperty counts in 32-bit words, so 1 << 18 of them is 1 MiB.
constexpr long longest_text_in_words = 1 << 18;

} // namespace

X11Clipboard::X11Clipboard(const X11Connection& connection, ::Window window)
    : connection_(connection)
    , window_(window)
    , clipboard_(connection.atom("CLIPBOARD"))
    , utf8_(connection.atom("UTF8_STRING"))
{}

void X11Clipboard::offer(std::string utf8)
{
    offered_ = std::move(utf8);
    XSetSelectionOwner(connection_.get(), clipboard_, window_, CurrentTime);
}

void X11Clipboard::ask(Receiver receiver)
{
    receiver_ = std::move(receiver);
    convert_to(utf8_);
}

void X11Clipboard::convert_to(Atom type) const
{
    XConvertSelection(connection_.get(), clipboard_, type, clipboard_, window_, CurrentTime);
}

void X11Clipboard::on_request(const XSelectionRequestEvent& request) const
{
    // Older clients may leave the property out; by convention the target's name then serves.
    const Atom property = request.property != None ? request.property : request.target;
    const bool is_given = hand_out(request.requestor, request.target, property);
    // An answer goes out even on refusal, with None as its property, or the requestor would wait
    // in vain.
    XEvent answer{.xselection = {.type = SelectionNotify,
                                 .requestor = request.requestor,
                                 .selection = request.selection,
                                 .target = request.target,
                                 .property = is_given ? property : None,
                                 .time = request.time}};
    XSendEvent(connection_.get(), request.requestor, False, NoEventMask, &answer);
}

bool X11Clipboard::hand_out(::Window requestor, Atom type, Atom property) const
{
    const Atom targets = connection_.atom("TARGETS");
    if (type == targets)
        connection_.set_property(requestor, property, XA_ATOM,
                                 std::array{targets, utf8_, XA_STRING});
    else if (type == utf8_)
        connection_.set_property(requestor, property, type, offered_);
    else if (type == XA_STRING)
        connection_.set_property(requestor, property, type, to_latin1(from_utf8(offered_)));
    else
        return false;
    return true;
}

void X11Clipboard::on_answer(const XSelectionEvent& answer)
{
    if (!receiver_)
        return;
    const bool is_refused = answer.property == None;
    // UTF-8 is asked for first; its refusal brings one more try as Latin-1, and a refusal of that
    // gives the receiver nullopt. Emptying receiver_ before the call lets the receiver ask()
    // again.
    if (is_refused && answer.target == utf8_)
        convert_to(XA_STRING);
    else
        std::exchange(receiver_, {})(is_refused ? std::nullopt : take_text(answer.property));
}

std::optional<std::u16string> X11Clipboard::take_text(Atom property) const
{
    Atom type = None;
    int bits = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(connection_.get(), window_, property, 0, longest_text_in_words, True,
                       AnyPropertyType, &type, &bits, &count, &left, &data);
    if (!data)
        return std::nullopt;
    const std::string bytes(reinterpret_cast<const char*>(data), count);
    XFree(data);

    if (type == utf8_)
        return from_utf8(bytes);
    return type == XA_STRING ? std::optional(from_latin1(bytes)) : std::nullopt;
}

} // namespace platform
