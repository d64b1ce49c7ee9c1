#pragma once

#include "base/files/file.h"
#include "base/text/convert.h"

namespace liba {

class TextOStream {
public:
    virtual ~TextOStream() = default;

    virtual void write(std::u16string_view text) = 0;
    virtual void flush() = 0;

    /// Writes the text of a value, with nothing before or after it.
    TextOStream& operator<<(const Printable auto& value)
    {
        write(chars_of(value));
        return *this;
    }
};

class TextOStreamEmpty final : public TextOStream {
public:
    void write(std::u16string_view /*text*/) override {}
    void flush() override {}
};

} // namespace liba

namespace os {

/// Appends to a UTF-16LE file, which is made, with its byte-order mark, where there is none. It is
/// never written through a link at its name. What can't be written is dropped.
class TextOStreamFile final : public liba::TextOStream {
public:
    explicit TextOStreamFile(std::u16string_view path);

    void write(std::u16string_view text) override;
    void flush() override;

private:
    File file_;
};

} // namespace os
