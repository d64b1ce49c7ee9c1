#include "base/contacts.h"

#include "base/text/strings.h"
#include "platform/phone/address_book.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace liba {
namespace {

constexpr size_t compared_digits = 7;

bool is_phone_character(char16_t c)
{
    return is_digit(c) || c == u'+';
}

std::u16string joined(const std::u16string& left, const char16_t* separator,
                      const std::u16string& right)
{
    return left + (left.empty() || right.empty() ? u"" : separator) + right;
}

/// "First Last, Company", as far as the contact has them.
std::u16string display_name(const platform::ContactItem& item)
{
    return joined(joined(item.first_name, u" ", item.last_name), u", ", item.company);
}

} // namespace

/// Each kept character counts as a digit from 1 to 11 of a number to the base 12; with no 0 among
/// them, texts of different lengths can't meet. Seven such digits stay below 12^7, in 32 bits.
Contacts::Key Contacts::key_of(std::u16string_view number)
{
    constexpr Key base = 12;
    Key key = 0;
    Key weight = 1;
    size_t count = 0;
    for (auto c = number.rbegin(); c != number.rend() && count < compared_digits; ++c) {
        if (!is_phone_character(*c))
            continue;
        key += (*c == u'+' ? base - 1 : Key(*c - u'0' + 1)) * weight;
        weight *= base;
        ++count;
    }
    return key;
}

std::u16string Contacts::caller_name(std::u16string_view number) const
{
    const Key key = key_of(number);
    if (key == 0)
        return {};
    const auto found = std::ranges::find(keys_, key);
    if (found == keys_.end())
        return {};

    const auto index = static_cast<std::uint32_t>(found - keys_.begin());
    const auto entry = std::ranges::upper_bound(entries_, index, {}, &Entry::first_key) - 1;
    const size_t name_start = entry == entries_.begin() ? 0 : std::prev(entry)->name_end;
    return names_.substr(name_start, entry->name_end - name_start);
}

/// Takes the cards as they are read. The size of the contacts file is limited far below 4 GB, so
/// its numbers and names can be counted in 32 bits.
class ContactsLoader final : public platform::AddressBookListener {
public:
    explicit ContactsLoader(Contacts& contacts)
        : contacts_(contacts)
    {}

    void on_card_begin() override { drop_unfinished_card(); }

    void on_number(std::u16string_view number) override
    {
        if (const Contacts::Key key = Contacts::key_of(number); key != 0)
            contacts_.keys_.push_back(key);
    }

    void on_card_end(const platform::ContactItem& item) override
    {
        if (contacts_.keys_.size() == kept_keys_)
            return;
        contacts_.names_ += display_name(item);
        contacts_.entries_.push_back({static_cast<std::uint32_t>(kept_keys_),
                                      static_cast<std::uint32_t>(contacts_.names_.size())});
        kept_keys_ = contacts_.keys_.size();
    }

    /// After the last card. They are kept until call recording is switched off.
    void finish()
    {
        drop_unfinished_card();
        contacts_.keys_.shrink_to_fit();
        contacts_.entries_.shrink_to_fit();
        contacts_.names_.shrink_to_fit();
    }

private:
    void drop_unfinished_card() { contacts_.keys_.resize(kept_keys_); }

    Contacts& contacts_;
    size_t kept_keys_ = 0; ///< Those of whole cards.
};

Contacts load_contacts()
{
    Contacts contacts;
    ContactsLoader loader(contacts);
    platform::read_address_book(loader);
    loader.finish();
    return contacts;
}

ContactsBook::~ContactsBook()
{
    if (reader_.joinable())
        reader_.join();
}

void ContactsBook::refresh()
{
    const auto stamp = platform::address_book_stamp();
    if (stamp && stamp == stamp_)
        return;
    stamp_ = stamp;
    {
        const std::lock_guard lock(shared_->mutex);
        if (shared_->is_reading) {
            shared_->is_asked_again = true;
            return;
        }
        shared_->is_reading = true;
    }
    if (reader_.joinable())
        reader_.join(); // It has ended.
    reader_ = std::thread(&ContactsBook::read, shared_);
}

void ContactsBook::read(const std::shared_ptr<Shared>& shared)
{
    for (;;) {
        Contacts contacts = load_contacts();
        const std::lock_guard lock(shared->mutex);
        shared->contacts = std::move(contacts);
        shared->is_reading = std::exchange(shared->is_asked_again, false);
        shared->has_read.notify_all();
        if (!shared->is_reading)
            return;
    }
}

std::u16string ContactsBook::caller_name(std::u16string_view number) const
{
    // A small file is read in a few milliseconds, so a call that comes just as call recording is
    // switched on still finds its caller; a huge one holds nobody up for long.
    constexpr std::chrono::milliseconds patience{250};
    std::unique_lock lock(shared_->mutex);
    shared_->has_read.wait_for(lock, patience, [this] { return !shared_->is_reading; });
    return shared_->contacts.caller_name(number);
}

} // namespace liba
