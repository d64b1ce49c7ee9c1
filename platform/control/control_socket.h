#pragma once

#include "platform/device/descriptor.h"

#include <sys/types.h>

#include <string>
#include <vector>

// The control socket is a file at the top of the device's folder. One connection carries one
// request and one reply, each a list of words.

namespace platform {

using Words = std::vector<std::string>;

/// The longest command is a `shot` or a `type` of a name (255 bytes), after the caller's folder,
/// which a path limits to 4 KB. Four times that, so that no peer can make the device hold or split
/// more than this.
inline constexpr size_t largest_request = 16 << 10;
/// The most that a command takes is a `drag`, of five words after the folder.
inline constexpr size_t most_words = 16;

/// Takes the place of any socket that is there, such as that of a killed process. Only the user may
/// connect.
class ControlListener {
public:
    ControlListener();
    ControlListener(const ControlListener&) = delete;
    ControlListener& operator=(const ControlListener&) = delete;
    ~ControlListener();

    /// Negative when the socket could not be made.
    [[nodiscard]] int descriptor() const { return socket_.get(); }

    /// Does not wait, nor does the connection that it gives.
    [[nodiscard]] Descriptor accept() const;

private:
    Descriptor folder_;
    Descriptor socket_;
    ino_t file_id_ = 0;
};

/// None when nobody listens.
[[nodiscard]] Descriptor connect_to_device();

/// A word must not hold a NUL.
bool send_words(const Descriptor& connection, const Words& words);

/// Waits, unless the connection doesn't. Empty when the other side has gone, and when it sent more
/// than `largest_request` bytes or `most_words` words, which are passed over unsplit.
[[nodiscard]] Words receive_words(const Descriptor& connection);

} // namespace platform
