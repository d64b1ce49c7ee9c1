#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The names of a card.
struct ContactItem {
    std::u16string first_name;
    std::u16string last_name;
    std::u16string company;
};

/// Hears of the cards one by one, in the file's order, so that nothing need hold them all.
class AddressBookListener {
public:
    virtual ~AddressBookListener() = default;

    /// A card begins. The numbers heard since the last `on_card_end` were of a card that was cut
    /// off, and don't count.
    virtual void on_card_begin() = 0;

    /// A number of the card that has begun, as it was typed.
    virtual void on_number(std::u16string_view number) = 0;

    /// The card that began is whole.
    virtual void on_card_end(const ContactItem& item) = 0;
};

/// Tells one state of "\contacts.vcf" from another without reading it.
struct AddressBookStamp {
    std::uint64_t file_id = 0;
    std::int64_t size = 0;
    std::int64_t changed = 0; ///< In nanoseconds.

    bool operator==(const AddressBookStamp&) const = default;
};

/// Nothing when there is no such file, or when it changed so lately that a second change within
/// the same tick of the file system's clock would leave the stamp as it is.
[[nodiscard]] std::optional<AddressBookStamp> address_book_stamp();

/// Reads the cards of "\contacts.vcf". A file larger than `largest_text_file`
/// is left unread, which is said once on standard error.
void read_address_book(AddressBookListener& listener);

/// Reads vCards of the versions 2.1 to 4. A card that does not both begin and end is left out.
void parse_vcards(std::string_view text, AddressBookListener& listener);

} // namespace platform
