/*
 * Lowers text one UTF-16 unit at a time and splits it at white space; the splitting functions
 * return views into the caller's characters, which must outlive them.
 */
#include "base/text/strings.h"

#include <algorithm>

namespace liba {

std::u16string to_lower(std::u16string_view text)
{
    std::u16string lower(text);
    std::ranges::transform(lower, lower.begin(), platform::to_lower);
    return lower;
}

std::u16string_view skip_spaces(std::u16string_view text)
{
    return {std::ranges::find_if_not(text, is_space), text.end()};
}

std::u16string_view read_token(std::u16string_view& text)
{
    // Without white space the whole text is the token, and `text` is left empty.
    const std::u16string_view token(text.begin(), std::ranges::find_if(text, is_space));
    text.remove_prefix(token.size());
    return token;
}

} // namespace liba
