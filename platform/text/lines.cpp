/*
 * Cuts text into pieces, lines or trimmed parts without copying, so the results are valid only as
 * long as the caller's text.
 */
#include "platform/text/lines.h"

namespace platform {

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    while (true) {
        const size_t end = text.find(separator);
        // Without a separator this takes all that is left. Empty text so gives one empty piece,
        // and "a," gives "a" and "".
        pieces.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return pieces;
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string_view> split_lines(std::string_view text)
{
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.starts_with(byte_order_mark))
        text.remove_prefix(byte_order_mark.size());

    auto lines = split(text, '\n');
    for (std::string_view& line : lines) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
    }
    return lines;
}

std::string_view trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // For "  ab " the first is 2 and the last 3, so the length is 3 + 1 - 2 = 2.
    return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

} // namespace platform
