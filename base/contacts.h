#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace liba {

/// The device's contacts as they were when they were loaded, kept only as far as a caller can be
/// found by them: each number's last seven digits, and the names of those that have a number. So
/// they take little more room than the numbers do in the file, however many there are.
class Contacts {
public:
    /// The number of contacts that were read, those without a number too.
    [[nodiscard]] size_t size() const { return read_count_; }
    [[nodiscard]] bool empty() const { return read_count_ == 0; }

    /// The display name of the first contact with a number that ends in the same seven digits, so
    /// that a country or area prefix makes no difference. Empty when there is none.
    [[nodiscard]] std::u16string caller_name(std::u16string_view number) const;

private:
    friend class ContactsLoader;

    /// The ends of a compared number as one value, which is equal only for equal texts.
    using Key = std::uint32_t;

    [[nodiscard]] static Key key_of(std::u16string_view number);

    struct Entry {
        std::uint32_t first_key; ///< Into `keys_`.
        std::uint32_t name_end;  ///< Into `names_`.
    };

    std::vector<Key> keys_;      ///< Every number's key, contact by contact, in the file's order.
    std::vector<Entry> entries_; ///< For each contact with a number.
    std::u16string names_;       ///< Their display names, one after another.
    size_t read_count_ = 0;
};

/// The device's contacts as they are now; those that can't be read are left out.
[[nodiscard]] Contacts load_contacts();

/// Only the digits and the plus signs of `text`.
[[nodiscard]] std::u16string phone_digits(std::u16string_view text);

} // namespace liba
