#include "base/text/string_translator.h"

#include "base/files/file.h"
#include "base/files/text_file.h"
#include "base/text/strings.h"
#include "platform/files/file.h"

namespace liba {

StringTranslator::StringTranslator(std::u16string_view path)
    : path_(path)
{
    load(path);
}

bool StringTranslator::load(std::u16string_view path)
{
    os::File file(path, os::File::Mode::Read);
    if (!file.is_ok())
        return false;
    parse(read_text_stream_wide(file, platform::largest_text_file));
    path_ = path;
    return true;
}

std::u16string StringTranslator::translate(std::u16string_view key,
                                           std::u16string_view fallback) const
{
    const auto entry = table_.find(key);
    return entry == table_.end() ? std::u16string(fallback) : entry->second;
}

void StringTranslator::parse(std::u16string_view text)
{
    while (!text.empty()) {
        text = skip_spaces(text);
        std::u16string_view key = read_token(text);
        if (key.starts_with(u"//"))
            key = {};
        else if (key.ends_with(u'='))
            key.remove_suffix(1);
        else
            text = skip_spaces(text);

        const auto rest_of_line = text.substr(0, text.find_first_of(u"\r\n"));
        text.remove_prefix(rest_of_line.size());
        if (!key.empty())
            table_[std::u16string(key)] = rest_of_line;
    }
}

} // namespace liba
