/*
 * Converts between UTF-16 and UTF-8, Windows-1252 or Latin-1, and classifies characters. The
 * conversions take one code point at a time off the front of a view and append it in the other
 * encoding. Malformed input doesn't stop them: the decoders yield U+FFFD and use up at least one
 * unit, so the loops end. The decoders read the first unit unchecked, so the view must not be
 * empty.
 */
#include "platform/text/unicode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <clocale>
#include <cwctype>
#include <optional>

namespace platform {
namespace {

constexpr char32_t replacement_character = 0xFFFD;
constexpr char32_t first_high_surrogate = 0xD800;
constexpr char32_t first_low_surrogate = 0xDC00;
constexpr char32_t last_surrogate = 0xDFFF;
constexpr char32_t first_supplementary = 0x10000;
constexpr char32_t last_code_point = 0x10FFFF;

/// The lowest code point that UTF-8 spells with 0, 1, 2 and 3 continuation bytes.
constexpr std::array<char32_t, 4> utf8_thresholds{0, 0x80, 0x800, first_supplementary};

/// Where Windows-1252 differs from Latin-1: the bytes 0x80 to 0x9F.
constexpr size_t first_ansi_extra = 0x80;
// The position is the byte less 0x80. Bytes that Windows-1252 leaves undefined, such as 0x81,
// stand for the code point of the same value, so they survive a round trip.
constexpr std::u16string_view ansi_extras = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
// A character lost from the table would shift all that follow it.
static_assert(ansi_extras.size() == 32);

constexpr char32_t last_latin1 = 0xFF;

bool is_surrogate(char32_t code)
{
    return code >= first_high_surrogate && code <= last_surrogate;
}

bool is_continuation(char byte)
{
    return (byte & 0xC0) == 0x80;
}

char32_t take_utf8(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading ones give the length of the sequence. None is ASCII, a single one is a stray
    // continuation byte, and more than 4 can't start a character.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return replacement_character;

    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence is left in `text`, as it may start the next character:
        // E2 82 41 gives U+FFFD and then "A".
        if (text.empty() || !is_continuation(text.front()))
            return replacement_character;
        // Each byte adds 6 bits. E2 82 AC goes from 2 through 0x82 to 0x20AC.
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // Refuses spellings longer than needed, such as C0 80 for 0, besides values out of range and
    // surrogates.
    if (code < utf8_thresholds[length - 1] || code > last_code_point || is_surrogate(code))
        return replacement_character;
    return code;
}

void append_utf8(std::string& text, char32_t code)
{
    // The count of thresholds up to `code` is the length in bytes: 3 for U+20AC.
    const auto length = std::ranges::upper_bound(utf8_thresholds, code) - utf8_thresholds.begin();
    // The cast below keeps the low byte. For length 3, 0xFF00 >> 3 is 0x1FE0, which leaves the
    // lead bits 0xE0.
    const unsigned marker = length == 1 ? 0 : 0xFF00 >> length;
    auto shift = 6 * (length - 1);
    text += static_cast<char>(marker | code >> shift);
    while ((shift -= 6) >= 0)
        text += static_cast<char>(0x80 | (code >> shift & 0x3F));
}

void append_utf16(std::u16string& text, char32_t code)
{
    if (code < first_supplementary) {
        text += static_cast<char16_t>(code);
        return;
    }
    // The 20 bits left are split in halves: U+1F600 leaves 0xF600, which gives D83D and DE00.
    code -= first_supplementary;
    text += static_cast<char16_t>(first_high_surrogate + (code >> 10));
    text += static_cast<char16_t>(first_low_surrogate + (code & 0x3FF));
}

char16_t ansi_character(unsigned char byte)
{
    // Below 0x80 this wraps to a huge index, so a single test sends both ASCII and 0xA0 upwards to
    // the byte's own value.
    const size_t index = byte - first_ansi_extra;
    return index < ansi_extras.size() ? ansi_extras[index] : byte;
}

std::optional<char> ansi_byte(char32_t code)
{
    const auto extra = std::ranges::find(ansi_extras, code);
    if (extra != ansi_extras.end())
        return static_cast<char>(first_ansi_extra + (extra - ansi_extras.begin()));
    // The cast keeps the low 8 bits, and comparing with the whole code rejects what it cut: U+0141
    // becomes 0x41, which isn't 0x141. U+0080 fails as well, since byte 0x80 reads as "€".
    if (ansi_character(static_cast<unsigned char>(code)) == code)
        return static_cast<char>(code);
    return std::nullopt;
}

char16_t latin1_character(unsigned char byte)
{
    return byte;
}

std::optional<char> latin1_byte(char32_t code)
{
    return code <= last_latin1 ? std::optional(static_cast<char>(code)) : std::nullopt;
}

/// `text` in a character set of one byte a character, which `character_of` reads.
std::u16string from_single_bytes(std::string_view text, char16_t (*character_of)(unsigned char))
{
    std::u16string result(text.size(), u'\0');
    std::ranges::transform(text, result.begin(), [character_of](char byte) {
        // `char` may be signed, and 0x80 and above would then be negative.
        return character_of(static_cast<unsigned char>(byte));
    });
    return result;
}

/// Each character as the byte that `byte_of` gives it, or as '?' where it gives none.
std::string to_single_bytes(std::u16string_view text, std::optional<char> (*byte_of)(char32_t))
{
    std::string result;
    result.reserve(text.size());
    while (!text.empty())
        result += byte_of(take_code_point(text)).value_or('?');
    return result;
}

locale_t unicode_locale()
{
    // Made once, on first use, and kept for the life of the process. If the system has no C.UTF-8,
    // the plain C locale stands in.
    static const locale_t locale = [] {
        const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return locale;
}

} // namespace

std::u16string from_utf8(std::string_view text)
{
    std::u16string result;
    // Enough for any input, as no byte yields more than one unit.
    result.reserve(text.size());
    while (!text.empty())
        append_utf16(result, take_utf8(text));
    return result;
}

std::string to_utf8(std::u16string_view text)
{
    std::string result;
    result.reserve(text.size());
    while (!text.empty())
        append_utf8(result, take_code_point(text));
    return result;
}

std::string_view cut_utf8(std::string_view text, size_t size)
{
    // `text[size]` is the first byte left out. If it continues a character, the cut moves back to
    // that character's start: "a€" cut to 3 bytes gives "a".
    while (size > 0 && size < text.size() && is_continuation(text[size]))
        --size;
    return text.substr(0, size);
}

std::u16string from_ansi(std::string_view text)
{
    return from_single_bytes(text, ansi_character);
}

std::string to_ansi(std::u16string_view text)
{
    return to_single_bytes(text, ansi_byte);
}

std::u16string from_latin1(std::string_view text)
{
    return from_single_bytes(text, latin1_character);
}

std::string to_latin1(std::u16string_view text)
{
    return to_single_bytes(text, latin1_byte);
}

char32_t take_code_point(std::u16string_view& text)
{
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (!is_surrogate(first))
        return first;

    const char32_t second = text.empty() ? 0 : text.front();
    // A low half in front, or a high half without a low one behind it, is replaced alone. The
    // second unit stays in `text` to be read next.
    if (first >= first_low_surrogate || second < first_low_surrogate || second > last_surrogate)
        return replacement_character;
    text.remove_prefix(1);
    return first_supplementary + ((first - first_high_surrogate) << 10) +
           (second - first_low_surrogate);
}

std::u16string_view take_character(std::u16string_view& text)
{
    const std::u16string_view before = text;
    take_code_point(text);
    // Returns the units as they stand, so a lone half comes back itself and not as U+FFFD.
    return before.substr(0, before.size() - text.size());
}

char16_t to_lower(char16_t character)
{
    return static_cast<char16_t>(towlower_l(character, unicode_locale()));
}

bool is_space(char16_t character)
{
    return iswspace_l(character, unicode_locale()) != 0;
}

bool equal_ignoring_case(std::u16string_view a, std::u16string_view b)
{
    // Compares unit by unit, so texts of different lengths are never equal.
    return std::ranges::equal(a, b, {}, to_lower, to_lower);
}

} // namespace platform
