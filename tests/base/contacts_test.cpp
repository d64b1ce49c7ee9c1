#include "base/contacts.h"
#include "platform/phone/address_book.h"
#include "support/file_events.h"
#include "support/heap_use.h"
#include "support/host.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>

namespace liba {
namespace {

constexpr std::string_view exported =
    // An old phone: quoted-printable with a soft break, and bare parameters.
    "BEGIN:VCARD\r\nVERSION:2.1\r\n"
    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BC=\r\nller;J=C3=BCrgen;;;\r\n"
    "TEL;CELL:030 555-0101\r\nPHOTO;ENCODING=BASE64:AAAA\r\n BBB=\r\n\r\nEND:VCARD\r\n"
    // A mail program: folded inside a character, with groups, escapes and many numbers.
    "BEGIN:VCARD\nVERSION:3.0\nN:Lovelace;Zo\xC3\n \xAB;;;\nORG:Engines\\, Ltd;Sales\n"
    "TEL:1\nTEL:2\nTEL:3\nitem1.TEL;type=HOME:(020) 555 0102\nEND:VCARD\n"
    "begin:vcard\nVERSION:4.0\nFN:Plumber\n"
    "TEL;VALUE=uri;LABEL=\"a:b\":tel:+1-418-555-0103;ext=12\nend:vcard\n"
    "BEGIN:VCARD\nFN:Acme\nN:;;;;\nORG:Acme\nTEL:112\nTEL:\nEND:VCARD\n"
    "BEGIN:VCARD\nFN:Second\nTEL:5550101\nEND:VCARD\n"
    "BEGIN:VCARD\nN:Caf\xE9;\nTEL:5550104\nEND:VCARD\n";

TEST(Contacts, FindsCallersByTheirLastSevenDigits)
{
    const test::ScratchDevice device;
    test::write_file(device.path("contacts.vcf"), exported);
    const auto contacts = load_contacts();

    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"+49 (30) 555-0101", u"Jürgen Müller"},
        {u"+44205550102", u"Zoë Lovelace, Engines, Ltd"},
        {u"5550103", u"Plumber"},
        {u"112", u"Acme"},
        {u"5550104", u"Café"},
        {u"0112", u""},
        {u"550101", u""},
        {u"Private", u""},
    };
    for (const auto& [number, name] : cases)
        EXPECT_EQ(contacts.caller_name(number), name);
}

/// How many of the callers of `exported` are found.
size_t found_callers()
{
    const auto contacts = load_contacts();
    size_t count = 0;
    for (const auto* number : {u"5550101", u"5550102", u"5550103", u"112", u"5550104"})
        count += contacts.caller_name(number).empty() ? 0 : 1;
    return count;
}

TEST(Contacts, ADamagedFileGivesFewer)
{
    const test::ScratchDevice device;
    EXPECT_EQ(found_callers(), 0);

    size_t previous = 0;
    for (size_t length = 0; length <= exported.size(); ++length) {
        test::write_file(device.path("contacts.vcf"), exported.substr(0, length));
        const size_t count = found_callers();
        ASSERT_GE(count, previous);
        previous = count;
    }
    EXPECT_EQ(previous, 5);
}

std::string many_cards(size_t count)
{
    std::string cards;
    for (size_t i = 0; i < count; ++i) {
        const std::string number = std::to_string(5'550'000 + i);
        cards += "BEGIN:VCARD\nN:Caller" + number + ";Anna\nTEL:030 " + number + "\nEND:VCARD\n";
    }
    return cards;
}

// They are read a piece at a time, and only what finds a caller is kept, so neither lines that
// are no property, nor a card with a great many numbers, nor a huge name makes the memory grow by
// more than each number takes.
TEST(Contacts, TakeLittleMoreRoomThanTheirNumbers)
{
    const test::ScratchDevice device;
    const std::pair<std::string, std::u16string> files[] = {
        {test::repeated("a\n", 300'000) + many_cards(10'000), u"Anna Caller5559999"},
        {"BEGIN:VCARD\nFN:Many\n" + test::repeated("TEL:1\n", 100'000) + "TEL:5559999\nEND:VCARD\n",
         u"Many"},
        // Cut where a character ends.
        {"BEGIN:VCARD\nFN:a" + test::repeated("é", 100'000) + "\nTEL:5559999\nEND:VCARD\n",
         u"a" + std::u16string(2047, u'é')},
    };
    for (const auto& [file, name] : files) {
        test::write_file(device.path("contacts.vcf"), file);
        test::reset_heap_use();
        const auto contacts = load_contacts();
        const std::int64_t peak = test::heap_use().peak;

        EXPECT_EQ(contacts.caller_name(u"5559999"), name);
        EXPECT_LT(peak, 3 * std::ssize(file)) << file.size() << " bytes";
    }
}

// Switching call recording on again reads the file only if it has changed, and on a thread of its
// own: a lookup meanwhile finds what was read before.
TEST(ContactsBook, ReadsTheFileAgainOnlyWhenItHasChanged)
{
    const test::ScratchDevice device;
    const auto is_settled = [] { return platform::address_book_stamp().has_value(); };
    const auto finds = [](const ContactsBook& book, std::u16string_view name) {
        return test::eventually([&] { return book.caller_name(u"5550104") == name; });
    };
    test::FileEvents opens(device.path(""), IN_OPEN);
    test::write_file(device.path("contacts.vcf"), exported);
    ASSERT_TRUE(test::eventually(is_settled));
    opens.take("contacts.vcf");

    ContactsBook book;
    for (int time = 0; time < 3; ++time)
        book.refresh();
    EXPECT_TRUE(finds(book, u"Café"));
    EXPECT_EQ(opens.take("contacts.vcf"), 1U);

    test::write_file(device.path("contacts.vcf"), "BEGIN:VCARD\nFN:Tea\nTEL:5550104\nEND:VCARD\n");
    ASSERT_TRUE(test::eventually(is_settled));
    opens.take("contacts.vcf");
    book.refresh();
    book.refresh();
    EXPECT_TRUE(finds(book, u"Tea"));
    EXPECT_EQ(opens.take("contacts.vcf"), 1U);
}

} // namespace
} // namespace liba
