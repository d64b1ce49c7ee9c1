#pragma once

#include "platform/phone/address_book.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace liba {

/// The device's contacts as they were when they were loaded, kept only as far as a caller can be
/// found by them: each number's last seven digits, and the names of those that have a number. So
/// they take little more room than the numbers do in the file, however many there are.
class Contacts {
public:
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
};

/// The device's contacts as they are now; those that can't be read are left out.
[[nodiscard]] Contacts load_contacts();

/// The device's contacts, read on a thread of their own, since a large file takes a second or so.
/// A lookup waits a little for a read that is under way, and then takes what was read before.
/// UI thread only.
class ContactsBook {
public:
    ContactsBook() = default;
    ContactsBook(const ContactsBook&) = delete;
    ContactsBook& operator=(const ContactsBook&) = delete;
    /// Waits for a read that is under way.
    ~ContactsBook();

    /// Reads the contacts again, unless the file is as it was when they were last read.
    void refresh();

    /// See `Contacts::caller_name`.
    [[nodiscard]] std::u16string caller_name(std::u16string_view number) const;

private:
    struct Shared {
        std::mutex mutex; ///< Guards the rest.
        std::condition_variable has_read;
        Contacts contacts;
        bool is_reading = false;
        bool is_asked_again = false; ///< While a read was under way.
    };

    static void read(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::optional<platform::AddressBookStamp> stamp_;
    std::thread reader_;
};

} // namespace liba
