#include "platform/phone/address_book.h"

#include "platform/device/device.h"
#include "platform/files/file.h"
#include "platform/files/storage.h"
#include "platform/text/lines.h"
#include "platform/text/unicode.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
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

/// Takes the next line off `text`, without its LF or CR LF.
std::string_view take_line(std::string_view& text)
{
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

/// Tells the listener of each card of a vCard text as it ends. A property is seen where it lies in
/// the text, and copied only when it is folded over several lines.
class VCardReader {
public:
    explicit VCardReader(AddressBookListener& listener)
        : listener_(listener)
    {}

    void read(std::string_view text);

private:
    /// A line goes on in the next one if that begins with a blank, or, in quoted-printable text,
    /// if it ends with "=".
    void read_property(std::string_view first_line, std::string_view& text);
    void add_property(const Property& property);

    AddressBookListener& listener_;
    std::string unfolded_; ///< Of the last folded property; its room is used again.
    std::optional<Card> card_;
};

void VCardReader::read(std::string_view text)
{
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.starts_with(byte_order_mark))
        text.remove_prefix(byte_order_mark.size());
    while (!text.empty())
        read_property(take_line(text), text);
}

void VCardReader::read_property(std::string_view first_line, std::string_view& text)
{
    const std::optional<Head> head = read_head(first_line);
    const bool is_quoted_printable = head && head->is_quoted_printable;
    std::string_view property = first_line;
    bool is_folded = false;
    for (;;) {
        const bool is_soft_break = is_quoted_printable && property.ends_with('=') && !text.empty();
        if (!is_soft_break && !text.starts_with(' ') && !text.starts_with('\t'))
            break;
        // Copied once, and each further line appended, so that a long one costs its length.
        if (!is_folded)
            unfolded_.assign(property);
        if (is_soft_break)
            unfolded_.pop_back();
        const std::string_view line = take_line(text);
        unfolded_ += is_soft_break ? line : line.substr(1);
        property = unfolded_;
        is_folded = true;
    }

    if (head)
        add_property(Property(*head, property));
    else if (is_folded)
        // Only a colon in a later line leaves the first without a head.
        if (const std::optional<Head> later_head = read_head(property))
            add_property(Property(*later_head, property));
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

} // namespace

std::optional<AddressBookStamp> address_book_stamp()
{
    const auto path = host_path(u"\\contacts.vcf");
    struct stat status {};
    if (!path || stat(path->c_str(), &status) != 0)
        return std::nullopt;
    const std::chrono::nanoseconds changed = std::chrono::seconds(status.st_ctim.tv_sec) +
                                             std::chrono::nanoseconds(status.st_ctim.tv_nsec);
    if (abs(std::chrono::system_clock::now().time_since_epoch() - changed) <= file_time_step)
        return std::nullopt;
    return AddressBookStamp{status.st_ino, status.st_size, changed.count()};
}

namespace {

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

    // Read whole: the cap keeps it small beside the memory that a device has, and the cards then
    // need no juggling of pieces.
    std::string text(size, '\0');
    text.resize(file->read_at(0, std::as_writable_bytes(std::span(text))));
    parse_vcards(text, listener);
}

void parse_vcards(std::string_view text, AddressBookListener& listener)
{
    VCardReader(listener).read(text);
}

} // namespace platform
