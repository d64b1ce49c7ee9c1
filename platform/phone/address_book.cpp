#include "platform/phone/address_book.h"

#include "platform/device/device.h"
#include "platform/files/file.h"
#include "platform/text/lines.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace platform {
namespace {

char upper_case(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// What stands before the value of a property line: [group.]NAME[;parameter...]
struct Head {
    std::string name; ///< In capitals.
    bool is_quoted_printable = false;
    size_t size = 0;
};

/// The head of a line, which ends at its first colon outside quotes. Nothing when there is none.
std::optional<Head> read_head(std::string_view line)
{
    size_t colon = 0;
    for (bool is_quoted = false; colon < line.size(); ++colon) {
        is_quoted ^= line[colon] == '"';
        if (line[colon] == ':' && !is_quoted)
            break;
    }
    if (colon == line.size())
        return std::nullopt;

    const std::string_view head = line.substr(0, colon);
    std::string_view name = head.substr(0, head.find(';'));
    name.remove_prefix(name.rfind('.') + 1);
    Head result{std::string(name), false, colon};
    std::ranges::transform(result.name, result.name.begin(), [](char c) { return upper_case(c); });
    constexpr std::string_view quoted_printable = "QUOTED-PRINTABLE";
    result.is_quoted_printable =
        std::search(head.begin(), head.end(), quoted_printable.begin(), quoted_printable.end(),
                    [](char a, char b) { return upper_case(a) == b; }) != head.end();
    return result;
}

/// One line of a card, which it sees but does not own.
struct Property {
    Property(const Head& head, std::string_view line)
        : name(head.name)
        , value(line.substr(head.size + 1))
        , is_quoted_printable(head.is_quoted_printable)
    {}

    /// The first `count` parts of the value between its semicolons, decoded.
    [[nodiscard]] std::vector<std::u16string> fields(size_t count = 1) const;

    const std::string& name;
    std::string_view value;
    bool is_quoted_printable;
};

/// Version 2.1 leaves the character set to the exporter, and old ones use the ANSI code page.
std::u16string decode(std::string_view bytes)
{
    std::u16string text = from_utf8(bytes);
    return to_utf8(text) == bytes ? text : from_ansi(bytes);
}

/// Takes one byte from `text`, which may be written as "=XX".
char take_quoted_printable(std::string_view& text)
{
    auto byte = static_cast<unsigned char>(text.front());
    const bool is_escape = text.starts_with('=') && text.size() >= 3 &&
                           std::from_chars(&text[1], &text[1] + 2, byte, 16).ptr == &text[1] + 2;
    const char result = is_escape ? static_cast<char>(byte) : text.front();
    text.remove_prefix(is_escape ? 3 : 1);
    return result;
}

/// Far longer than any name or number, and than the name of a recording that is named after one;
/// it keeps a huge value from being copied and decoded whole. A longer field is cut where a
/// character ends.
constexpr size_t longest_field = 4096;

std::vector<std::u16string> Property::fields(size_t count) const
{
    // What lies beyond them is not even split, so that a line of semicolons costs nothing.
    std::vector<std::string> parts(1);
    // One byte more than is kept tells whether the last one kept ends a character.
    const auto take = [&parts](std::string_view text) {
        std::string& part = parts.back();
        part.append(text.substr(0, longest_field + 1 - std::min(part.size(), longest_field + 1)));
    };
    for (std::string_view rest = value; !rest.empty();) {
        if (rest.starts_with(';')) {
            if (parts.size() == count)
                break;
            parts.emplace_back();
            rest.remove_prefix(1);
        } else if (rest.starts_with('\\') && rest.size() > 1) {
            take(rest[1] == 'n' || rest[1] == 'N' ? " " : rest.substr(1, 1));
            rest.remove_prefix(2);
        } else if (is_quoted_printable) {
            const char byte = take_quoted_printable(rest);
            take({&byte, 1});
        } else {
            // Up to the next separator or escape; a backslash that ends the value is plain.
            const auto run_end = std::find_if(rest.begin() + 1, rest.end(),
                                              [](char c) { return c == ';' || c == '\\'; });
            take({rest.begin(), run_end});
            rest = {run_end, rest.end()};
        }
    }

    std::vector<std::u16string> decoded(count);
    std::ranges::transform(parts, decoded.begin(), [](std::string_view part) {
        return decode(trim(cut_utf8(part, longest_field)));
    });
    return decoded;
}

class Card {
public:
    explicit Card(AddressBookListener& listener)
        : listener_(listener)
    {
        listener_.on_card_begin();
    }

    void add(const Property& property);
    void finish();

private:
    AddressBookListener& listener_;
    ContactItem item_;
    std::u16string formatted_name_;
};

void Card::add(const Property& property)
{
    if (property.name == "N") {
        const auto names = property.fields(2);
        item_.last_name = names[0];
        item_.first_name = names[1];
    } else if (property.name == "FN") {
        formatted_name_ = property.fields().front();
    } else if (property.name == "ORG") {
        item_.company = property.fields().front();
    } else if (property.name == "TEL") {
        // In a "tel:" address, what follows a semicolon is an extension or the like.
        listener_.on_number(property.fields().front());
    }
}

void Card::finish()
{
    if (item_.first_name.empty() && item_.last_name.empty() && formatted_name_ != item_.company)
        item_.first_name = std::move(formatted_name_);
    listener_.on_card_end(item_);
}

/// Takes a vCard text a piece at a time, and tells the listener of each card as it ends. What it
/// holds is the property being read and the card that it belongs to, so a huge file costs no more
/// than its longest property. A property that lies in one line of the piece is not even copied.
class VCardReader {
public:
    explicit VCardReader(AddressBookListener& listener)
        : listener_(listener)
    {}

    /// The next piece of the text, which may end anywhere.
    void add(std::string_view text);

    /// The text has ended.
    void finish();

private:
    void add_line(std::string_view line);
    /// The line that `line` holds, whose room the property may take.
    void add_own_line(std::string& line);
    void add_to_property(std::string_view more);
    void own_property();
    [[nodiscard]] const std::optional<Head>& first_head();
    void end_property();
    void add_property(const Property& property);

    AddressBookListener& listener_;
    bool is_at_start_ = true;
    std::string unfinished_line_; ///< Of the text seen so far, after the last line end.

    // The property being read: its lines, joined, and the head of its first line once that is
    // asked for, which must be before a second line is joined to it.
    bool is_in_property_ = false;
    std::string_view property_; ///< In the piece being read, or in `unfolded_`.
    bool is_owned_ = false;     ///< In `unfolded_`.
    bool is_folded_ = false;
    std::string unfolded_;
    bool is_head_read_ = false;
    std::optional<Head> head_;

    std::optional<Card> card_;
};

void VCardReader::add(std::string_view text)
{
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (is_at_start_ && text.starts_with(byte_order_mark))
        text.remove_prefix(byte_order_mark.size());
    is_at_start_ = false;

    for (auto end = std::ranges::find(text, '\n'); end != text.end();
         end = std::ranges::find(text, '\n')) {
        if (unfinished_line_.empty()) {
            add_line({text.begin(), end});
        } else {
            unfinished_line_.append(text.begin(), end);
            add_own_line(unfinished_line_);
        }
        text = {end + 1, text.end()};
    }
    unfinished_line_ += text;
    if (is_in_property_)
        own_property();
}

void VCardReader::finish()
{
    add_own_line(unfinished_line_);
    end_property();
}

void VCardReader::add_own_line(std::string& line)
{
    add_line(line);
    if (is_in_property_ && !is_owned_ && property_.data() == line.data()) {
        // A line that ran over pieces may be long, and is better taken than copied.
        std::swap(unfolded_, line);
        unfolded_.resize(property_.size());
        property_ = unfolded_;
        is_owned_ = true;
    }
    // One long line should not keep its room for all the short ones after it.
    line = {};
}

/// A line goes on in the next one if that begins with a blank, or, in quoted-printable text, if it
/// ends with "=".
void VCardReader::add_line(std::string_view line)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);

    if (is_in_property_ && property_.ends_with('=') && first_head() &&
        first_head()->is_quoted_printable) {
        own_property();
        unfolded_.pop_back();
        add_to_property(line);
    } else if (is_in_property_ && (line.starts_with(' ') || line.starts_with('\t'))) {
        add_to_property(line.substr(1));
    } else {
        end_property();
        is_in_property_ = true;
        property_ = line;
        is_folded_ = false;
        is_head_read_ = false;
    }
}

void VCardReader::add_to_property(std::string_view more)
{
    (void)first_head();
    own_property();
    unfolded_ += more;
    property_ = unfolded_;
    is_folded_ = true;
}

/// Before the piece that it lies in goes.
void VCardReader::own_property()
{
    if (is_owned_)
        return;
    unfolded_ = property_;
    property_ = unfolded_;
    is_owned_ = true;
}

const std::optional<Head>& VCardReader::first_head()
{
    if (!is_head_read_) {
        head_ = read_head(property_);
        is_head_read_ = true;
    }
    return head_;
}

void VCardReader::end_property()
{
    if (!is_in_property_)
        return;
    is_in_property_ = false;
    is_owned_ = false;
    if (const std::optional<Head>& head = first_head())
        add_property(Property(*head, property_));
    else if (is_folded_)
        // Only a colon in a later line leaves the first without a head.
        if (const std::optional<Head> later_head = read_head(property_))
            add_property(Property(*later_head, property_));
}

void VCardReader::add_property(const Property& property)
{
    if (property.name == "BEGIN") {
        card_.emplace(listener_);
    } else if (card_ && property.name == "END") {
        card_->finish();
        card_.reset();
    } else if (card_) {
        card_->add(property);
    }
}

/// Large enough that reading costs little beside parsing, small beside any file.
constexpr size_t block_size = 64 << 10;

ReportOnce report_too_large;

constexpr std::u16string_view address_book_path = u"\\contacts.vcf";

} // namespace

void read_address_book(AddressBookListener& listener)
{
    const auto file = File::open(address_book_path, OpenMode::Read);
    if (!file)
        return;
    const std::int64_t size = file->size();
    if (size > largest_text_file) {
        report_too_large(address_book_path, "\\contacts.vcf is larger than " +
                                                std::to_string(largest_text_file >> 20) +
                                                " MB, so no contact is read from it");
        return;
    }
    report_too_large.mended(address_book_path);

    VCardReader reader(listener);
    std::string block(block_size, '\0');
    for (std::int64_t offset = 0; offset < size;) {
        const auto piece = std::span(block).first(std::min<size_t>(block.size(), size - offset));
        const size_t count = file->read_at(offset, std::as_writable_bytes(piece));
        if (count == 0)
            break;
        reader.add(std::string_view(block).substr(0, count));
        offset += static_cast<std::int64_t>(count);
    }
    reader.finish();
}

void parse_vcards(std::string_view text, AddressBookListener& listener)
{
    VCardReader reader(listener);
    reader.add(text);
    reader.finish();
}

} // namespace platform
