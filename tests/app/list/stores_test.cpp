#include "app/list/file_entry.h"
#include "app/list/store_entry.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

std::vector<std::u16string> names_of(const std::vector<FileEntry>& entries)
{
    std::vector<std::u16string> names;
    for (const FileEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

TEST(Stores, FolderLinksBackAndCardsOnTheSameFolderShowEachRecordingOnce)
{
    const test::ScratchDevice device;
    const fs::path store = device.path("My Documents/My Quillory");
    test::write_file(store / "a.wav", "");
    test::write_file(store / "Incoming/call.wav", "");
    fs::create_directory_symlink(".", store / "Incoming/Incoming");
    fs::create_directory_symlink(".", store / "Incoming/Outgoing");
    fs::create_directory_symlink(".", device.path("Mirror"));

    const std::vector<StoreEntry> stores = find_stores(u"Main");
    ASSERT_EQ(stores.size(), 2U);
    std::vector<std::u16string> folders;
    for (const StoreEntry& entry : stores)
        folders.push_back(entry.path);
    std::vector<FileEntry> entries;
    find_recordings(folders, entries);
    sort_entries(entries, SortMode::NameAscending);
    EXPECT_THAT(names_of(entries), ElementsAre(u"a.wav", u"call.wav"));
    EXPECT_EQ(entries.back().location, LocationKind::Incoming);
}

TEST(Stores, CardsWhoseNamesDifferInCaseOnlyMakeOneStore)
{
    const test::ScratchDevice device;
    for (const char* card : {"SD", "sd", "Sd.1", "USB"})
        fs::create_directories(device.path(card));

    std::vector<std::u16string> captions;
    for (const StoreEntry& store : find_stores(u"Main"))
        captions.push_back(store.caption);
    EXPECT_THAT(captions, ElementsAre(u"Main", u"SD", u"Sd", u"USB"));
}

} // namespace
