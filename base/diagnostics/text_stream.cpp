#include "base/diagnostics/text_stream.h"

#include <bit>

namespace os {

static_assert(std::endian::native == std::endian::little, "text is written as it lies in memory");

TextOStreamFile::TextOStreamFile(std::u16string_view path)
    : file_(path, File::Mode::Create)
{
    write(u"\uFEFF");
}

void TextOStreamFile::write(std::u16string_view text)
{
    file_.write(std::as_bytes(std::span(text)));
}

void TextOStreamFile::flush()
{
    file_.flush();
}

} // namespace os
