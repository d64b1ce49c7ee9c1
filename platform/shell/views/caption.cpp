#include "platform/shell/views/caption.h"

#include "platform/text/unicode.h"

namespace platform {

Caption::Caption(std::u16string_view text)
{
    if (const size_t tab = text.find(u'\t'); tab != std::u16string_view::npos) {
        accelerator = text.substr(tab + 1);
        text = text.substr(0, tab);
    }
    for (size_t at = 0; at < text.size(); ++at) {
        // An ampersand before a blank, as in a storage card's name, marks nothing.
        if (text[at] == u'&' && at + 1 < text.size() && text[at + 1] != u' ') {
            if (text[++at] != u'&')
                mnemonic = label.size();
        }
        label += text[at];
    }
}

bool Caption::has_mnemonic(char16_t character) const
{
    return mnemonic < label.size() && to_lower(label[mnemonic]) == to_lower(character);
}

} // namespace platform
