#include "base/contacts.h"

#include "base/text/strings.h"
#include "platform/phone/address_book.h"

#include <algorithm>

namespace liba {
namespace {

constexpr size_t compared_digits = 7;

std::u16string_view right_chars(std::u16string_view text, size_t count)
{
    return text.substr(text.size() - std::min(count, text.size()));
}

std::u16string joined(const std::u16string& left, const char16_t* separator,
                      const std::u16string& right)
{
    return left + (left.empty() || right.empty() ? u"" : separator) + right;
}

} // namespace

std::vector<Contact> load_contacts()
{
    std::vector<Contact> contacts;
    for (platform::ContactItem& item : platform::read_address_book()) {
        std::ranges::transform(item.numbers, item.numbers.begin(), phone_digits);
        contacts.push_back({item.first_name, item.last_name, item.company, item.numbers});
    }
    return contacts;
}

std::u16string contact_display_name(const Contact& contact)
{
    return joined(joined(contact.first_name, u" ", contact.last_name), u", ", contact.company);
}

std::u16string caller_name(std::u16string_view number, const std::vector<Contact>& contacts)
{
    const std::u16string key(right_chars(phone_digits(number), compared_digits));
    if (key.empty())
        return {};
    for (const Contact& contact : contacts) {
        for (const std::u16string& candidate : contact.numbers) {
            if (right_chars(candidate, compared_digits) == key)
                return contact_display_name(contact);
        }
    }
    return {};
}

std::u16string phone_digits(std::u16string_view text)
{
    std::u16string digits(text);
    std::erase_if(digits, [](char16_t c) { return !is_digit(c) && c != u'+'; });
    return digits;
}

} // namespace liba
