#include "platform/control/control_socket.h"

#include "platform/device/device.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>

namespace platform {
namespace {

constexpr const char* socket_name = ".control";

Descriptor open_device_folder()
{
    return Descriptor(open(device().folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

/// Calls bind() or connect(). An address holds about a hundred bytes, fewer than the folder's path
/// may have, so the folder is named by its descriptor.
bool attach(const Descriptor& socket, const Descriptor& folder,
            int (*call)(int, const sockaddr*, socklen_t))
{
    sockaddr_un address{.sun_family = AF_UNIX};
    const std::string path = "/proc/self/fd/" + std::to_string(folder.get()) + "/" + socket_name;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    return call(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

ino_t socket_file_id(const Descriptor& folder)
{
    struct stat status {};
    fstatat(folder.get(), socket_name, &status, AT_SYMLINK_NOFOLLOW);
    return status.st_ino;
}

} // namespace

ControlListener::ControlListener()
    : folder_(open_device_folder())
{
    Descriptor fresh(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    unlinkat(folder_.get(), socket_name, 0);
    // The file is born with the socket's mode, so it is never open to others.
    if (fchmod(fresh.get(), S_IRUSR | S_IWUSR) != 0 || !attach(fresh, folder_, bind) ||
        listen(fresh.get(), SOMAXCONN) != 0)
        return;
    socket_ = std::move(fresh);
    file_id_ = socket_file_id(folder_);
}

ControlListener::~ControlListener()
{
    if (socket_ && socket_file_id(folder_) == file_id_)
        unlinkat(folder_.get(), socket_name, 0);
}

Descriptor ControlListener::accept() const
{
    return Descriptor(accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
}

Descriptor connect_to_device()
{
    Descriptor connection(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    return attach(connection, open_device_folder(), connect) ? std::move(connection) : Descriptor();
}

bool send_words(const Descriptor& connection, const Words& words)
{
    std::string packet;
    for (const std::string& word : words)
        packet += word + '\0';
    return send(connection.get(), packet.data(), packet.size(), MSG_NOSIGNAL) > 0;
}

Words receive_words(const Descriptor& connection)
{
    // One byte more than is taken tells a packet that is too long, which the call then drops.
    std::string packet(largest_request + 1, '\0');
    const ssize_t size = recv(connection.get(), packet.data(), packet.size(), 0);
    if (size <= 0 || static_cast<size_t>(size) > largest_request)
        return {};
    packet.resize(size);
    if (std::ranges::count(packet, '\0') > static_cast<std::ptrdiff_t>(most_words))
        return {};

    Words words;
    for (std::string_view rest = packet; !rest.empty();) {
        const size_t end = std::min(rest.find('\0'), rest.size());
        words.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return words;
}

} // namespace platform
