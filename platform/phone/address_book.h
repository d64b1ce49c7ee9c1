#pragma once

#include <string>
#include <vector>

namespace platform {

struct ContactItem {
    std::u16string first_name;
    std::u16string last_name;
    std::u16string company;
    std::vector<std::u16string> numbers; ///< As they were typed.
};

/// The contacts in "\contacts.vcf", in the file's order.
[[nodiscard]] std::vector<ContactItem> read_address_book();

/// Reads vCards of the versions 2.1 to 4. A card that does not both begin and end is left out.
[[nodiscard]] std::vector<ContactItem> parse_vcards(std::string_view text);

} // namespace platform
