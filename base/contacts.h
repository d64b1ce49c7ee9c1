#pragma once

#include <string>
#include <vector>

namespace liba {

struct Contact {
    std::u16string first_name;
    std::u16string last_name;
    std::u16string company;
    std::vector<std::u16string> numbers; ///< As `phone_digits` leaves them.
};

/// The device's contacts as they are now; those that can't be read are left out.
[[nodiscard]] std::vector<Contact> load_contacts();

/// "First Last, Company", as far as the contact has them.
[[nodiscard]] std::u16string contact_display_name(const Contact& contact);

/// The display name of the first contact with a number that ends in the same seven digits, so that
/// a country or area prefix makes no difference. Empty when there is none.
[[nodiscard]] std::u16string caller_name(std::u16string_view number,
                                         const std::vector<Contact>& contacts);

/// Only the digits and the plus signs of `text`.
[[nodiscard]] std::u16string phone_digits(std::u16string_view text);

} // namespace liba
