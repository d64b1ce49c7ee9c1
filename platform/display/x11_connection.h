#pragma once

#include <X11/Xlib.h>

#include <span>
#include <string_view>

namespace platform {

/// The line to the X server. Once it is lost, Xlib's calls do nothing, but must all come from the
/// thread that saw it go.
class X11Connection {
public:
    /// Without a server, ends the process with one line.
    X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;
    ~X11Connection();

    [[nodiscard]] ::Display* get() const { return display_; }
    [[nodiscard]] int descriptor() const { return XConnectionNumber(display_); }
    [[nodiscard]] bool is_lost() const { return is_lost_; }

    [[nodiscard]] Atom atom(const char* name) const;
    void set_property(::Window window, Atom property, Atom type, std::string_view bytes) const;
    void set_property(::Window window, Atom property, Atom type,
                      std::span<const unsigned long> numbers) const;

private:
    ::Display* display_;
    bool is_lost_ = false;
};

} // namespace platform
