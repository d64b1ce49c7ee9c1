#pragma once

#include "base/files/file.h"

#include <string>

namespace audio {

struct ID3v1Tag {
    std::u16string title;
    std::u16string artist;
    std::u16string album;
    std::u16string year;
    std::u16string comment;
    int track = 0; ///< 0 when the tag gives none.
    int genre = 0;
    bool has_tag = false;
};

/// The tag at the end of the file; an empty record if there is none.
[[nodiscard]] ID3v1Tag read_id3v1(std::u16string_view path);

/// The offset just behind the last "TAG" near the end of the file, or -1.
[[nodiscard]] std::int64_t find_id3_tag(os::File& file);

/// A field in the ANSI code page, without its padding.
[[nodiscard]] std::u16string id3_text(std::string_view field);

} // namespace audio
