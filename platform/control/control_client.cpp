/*
 * Speaks to the running device over its control socket: each call opens one connection, sends one
 * packet and blocks until the single reply comes or the other side hangs up.
 */
#include "platform/control/control_client.h"

#include "platform/text/unicode.h"

namespace platform {

std::optional<Complaint> send_command(const Words& command)
{
    std::error_code ignored;
    // The device takes the first word for the caller's folder and the rest for the command. A
    // folder that can't be read gives an empty word, which still keeps the command's name second.
    Words request{std::filesystem::current_path(ignored)};
    request.insert(request.end(), command.begin(), command.end());

    const Descriptor connection = connect_to_device();
    if (!connection || !send_words(connection, request))
        return std::nullopt;
    const Words reply = receive_words(connection);
    return reply.empty() ? std::nullopt : std::optional(reply.front());
}

bool hand_over(std::u16string_view class_name, std::u16string_view text)
{
    const auto complaint =
        send_command({std::string(hand_over_command), to_utf8(class_name), to_utf8(text)});
    // No answer and a complaint both give false; only an empty complaint means success.
    return complaint && complaint->empty();
}

} // namespace platform
