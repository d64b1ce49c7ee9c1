/*
 * Checks the reader of stored zip entries, both on archives made by the zip program and on ones
 * put together byte by byte. A search by name selects an entry, and reading, skipping and
 * positioning then stay within it until the next search or step. Damaged, compressed and overfull
 * archives must yield fewer entries or none.
 */
#include "base/files/zip_file.h"
#include "support/process.h"
#include "support/scratch_device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace liba {
namespace {

class Zip : public testing::Test {
protected:
    Zip()
    {
        test::write_file(device.outside("in/skins/a.bmp"), "first");
        test::write_file(device.outside("in/empty"), "");
        test::write_file(device.outside("in/b.txt"), std::string(500, 'b'));
        test::write_file(device.outside("in/c.bmp"), "last");
    }

    // Entries are stored in the order listed, which the tests rely on. The option is the
    // compression level: -0 stores everything. Running zip inside the folder keeps the entry names
    // relative.
    void make_archive(const std::string& option)
    {
        ASSERT_EQ(test::run({"env", "-C", device.outside("in"), "zip", option, archive,
                             "skins/a.bmp", "empty", "b.txt", "c.bmp"})
                      .status,
                  0);
    }

    static std::string read_rest(ZipFile& zip)
    {
        // This is longer than any entry read here, so reading past an entry's end would show in
        // the result.
        std::string text(1000, '\0');
        text.resize(zip.read(std::as_writable_bytes(std::span(text))));
        return text;
    }

    test::ScratchDevice device;
    const std::filesystem::path archive = device.path("a.zip");
};

TEST_F(Zip, ReadsStoredEntriesAndNothingAroundThem)
{
    make_archive("-0");
    ZipFile zip(u"/a.zip");
    ASSERT_TRUE(zip.find(u"c.bmp"));
    EXPECT_EQ(read_rest(zip), "last");
    // This entry lies before the one just found, so a search must not depend on the current
    // position.
    ASSERT_TRUE(zip.find(u"SKINS\\A.BMP"));
    EXPECT_EQ(zip.skip(2), 2);
    // A step back is refused and moves nothing, so the text goes on after "fi".
    EXPECT_EQ(zip.skip(-1), 0);
    EXPECT_EQ(read_rest(zip), "rst");

    // Position 6 is beyond the 5 bytes of "first". Nothing may be read there, but the step to the
    // next entry must still work.
    zip.set_position(6);
    EXPECT_EQ(zip.skip(1), 0);
    EXPECT_EQ(read_rest(zip), "");
    EXPECT_EQ(zip.next_entry(), u"empty");
}

TEST_F(Zip, ACompressedEntryEndsTheArchive)
{
    make_archive("-9");
    ZipFile zip(u"/a.zip");
    EXPECT_TRUE(zip.find(u"empty"));
    // The 500 equal letters of b.txt get compressed, and c.bmp comes after them.
    EXPECT_FALSE(zip.find(u"c.bmp"));
}

TEST_F(Zip, ADamagedArchiveHoldsLess)
{
    make_archive("-0");
    const std::string whole = test::read_file(archive);
    // The archive is usable up to the last byte of this entry's data, without the directory that
    // follows.
    const size_t needed = whole.find("last") + 4;
    // Steps of 13 save time, and single steps over the last 40 bytes make sure that the exact
    // length is met.
    for (size_t length = 0; length <= needed; length += length + 40 < needed ? 13 : 1) {
        test::write_file(archive, whole.substr(0, length));
        EXPECT_EQ(ZipFile(u"/a.zip").find(u"c.bmp"), length == needed);
    }

    // In 32 bits, this size would lead back to the same header.
    std::string looping = whole;
    // With the data at offset d this is 2^32 - d, so d plus the size wraps to 0, where the first
    // header starts.
    const auto size = static_cast<std::uint32_t>(0 - whole.find("first"));
    // Offsets 18 and 22 of an entry's header hold its compressed and uncompressed sizes.
    std::memcpy(&looping[18], &size, 4);
    std::memcpy(&looping[22], &size, 4);
    test::write_file(archive, looping);
    EXPECT_FALSE(ZipFile(u"/a.zip").find(u"c.bmp"));
}

/// An archive of stored entries, each holding its name, and no directory at the end, which the
/// reader doesn't look for.
std::string archive_of(const std::vector<std::string>& names)
{
    std::string archive;
    // Writes the lowest byte first, as zip does, so that the signature comes out as "PK\3\4".
    const auto put = [&](std::uint32_t number, int bytes) {
        for (int i = 0; i < bytes; ++i)
            archive += static_cast<char>(number >> (8 * i));
    };
    for (const std::string& name : names) {
        put(0x04034B50, 4);
        // These bytes cover version, flags, method, time, date and checksum. Method 0 means
        // stored.
        archive += std::string(14, '\0');
        put(name.size(), 4);
        put(name.size(), 4);
        put(name.size(), 2);
        put(0, 2);
        archive += name + name;
    }
    return archive;
}

/// Entries named "0" to `count` - 1.
std::string archive_of(std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(std::to_string(i));
    return archive_of(names);
}

TEST_F(Zip, FindsTheFirstEntryOfThePathInAnyCase)
{
    // In the ANSI code page: "Größe", and the first of two entries of one path.
    test::write_file(
        archive, archive_of({std::string("Gr\xF6\xDF") + "e/", "Dir/A.BMP", "dir\\a.bmp", "%x"}));
    ZipFile zip(u"/a.zip");
    // The entry's name ends in a slash, which the search doesn't need.
    EXPECT_TRUE(zip.find(u"GRÖßE"));
    ASSERT_TRUE(zip.find(u"DIR/a.bmp"));
    EXPECT_EQ(read_rest(zip), "Dir/A.BMP");
    EXPECT_EQ(zip.next_entry(), u"dir\\a.bmp");
    // A percent sign in an entry's name is plain text, not the start of a macro.
    EXPECT_TRUE(zip.find(u"%X"));
}

TEST_F(Zip, ASearchReadsNothingOnceTheArchiveIsOpen)
{
    test::write_file(archive, archive_of(1000));
    ZipFile zip(u"/a.zip");
    // Counting starts after the archive is opened, so reads made by the constructor are left out.
    const test::SystemReads reads;
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(zip.find(u"missing" + std::u16string(i, u'x') + u".gif"));
        // The last of the 1000 entries is the farthest from the start, and no entry follows it.
        EXPECT_TRUE(zip.find(u"999"));
    }
    EXPECT_LT(reads.count(), 10);
    EXPECT_EQ(read_rest(zip), "999");
    EXPECT_EQ(zip.next_entry(), u"");
}

TEST_F(Zip, AnArchiveOfMoreEntriesThanASkinCanUseHoldsNothing)
{
    // The bound itself is still accepted, and one more entry makes even the first one impossible
    // to find.
    for (const std::size_t count : {ZipFile::max_entries, ZipFile::max_entries + 1}) {
        test::write_file(archive, archive_of(count));
        testing::internal::CaptureStderr();
        ZipFile zip(u"/a.zip");
        const std::string reported = testing::internal::GetCapturedStderr();
        const bool refused = count > ZipFile::max_entries;
        EXPECT_EQ(zip.find(u"0"), !refused) << count;
        EXPECT_EQ(reported, refused ? "quillory: the archive \\a.zip is refused: it holds more "
                                      "than 4096 entries\n"
                                    : "");
    }
}

} // namespace
} // namespace liba
