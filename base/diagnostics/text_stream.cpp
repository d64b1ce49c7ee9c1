#include "base/diagnostics/text_stream.h"

#include <bit>

namespace os {

static_assert(std::endian::native == std::endian::little, "text is written as it lies in memory");

TextOStreamFile::TextOStreamFile(std::u16string_view path)
    : file_(path, File::Mode::Append)
{
    // What an earlier run logged stays, behind the mark of a new file.
    if (file_.size() == 0)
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
