#pragma once

#include "platform/display/x11_connection.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

/// Text on the desktop's clipboard, which X keeps with whoever copied it.
class X11Clipboard {
public:
    using Receiver = std::function<void(std::optional<std::u16string>)>;

    X11Clipboard(const X11Connection& connection, ::Window window);

    void offer(std::string utf8);

    /// `receiver` is called once, unless the owner fails to answer before the next ask().
    void ask(Receiver receiver);

    void on_request(const XSelectionRequestEvent& request) const;
    void on_answer(const XSelectionEvent& answer);

private:
    void convert_to(Atom type) const;
    [[nodiscard]] bool hand_out(::Window requestor, Atom type, Atom property) const;
    [[nodiscard]] std::optional<std::u16string> take_text(Atom property) const;

    const X11Connection& connection_;
    ::Window window_;
    Atom clipboard_;
    Atom utf8_;
    std::string offered_;
    Receiver receiver_;
};

} // namespace platform
