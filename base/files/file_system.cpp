#include "base/files/file_system.h"

#include "base/diagnostics/log.h"
#include "base/files/path.h"
#include "platform/device/device.h"
#include "platform/files/draft.h"
#include "platform/files/folders.h"
#include "platform/files/storage.h"
#include "platform/text/unicode.h"

#include <set>
#include <utility>

namespace os {

struct Finder::Walked {
    std::set<platform::FileIdentity> folders;
    size_t looks = 0;
    bool has_given_up = false;
};

Finder::Finder()
    : walked_(std::make_unique<Walked>())
{}

Finder::~Finder() = default;

namespace {

void make_directory_chain(std::u16string_view path)
{
    if (path.empty())
        return;
    make_directory_chain(liba::path_parent(path));
    platform::CreateDirectory(liba::strip_trailing_separator(path));
}

} // namespace

void walk_folder(Finder& finder, std::u16string_view folder, std::u16string_view file_mask,
                 std::u16string_view folder_mask, Recurse recurse)
{
    Finder::Walked& walked = *finder.walked_;
    if (walked.looks == max_folder_looks) {
        if (!std::exchange(walked.has_given_up, true))
            platform::report("looked for " + std::to_string(max_folder_looks) +
                             " folders, and gave up before " + platform::to_utf8(folder));
        return;
    }
    ++walked.looks;
    const std::u16string system_folder = liba::system_path(folder);
    const auto identity = platform::identity_of(system_folder);
    if (!identity || !walked.folders.insert(*identity).second)
        return;

    const auto entries = platform::list_folder(system_folder);
    for (const auto& entry : entries) {
        if (entry.is_folder || !platform::matches_mask(entry.name, file_mask))
            continue;
        if (!finder.on_file(liba::join_path(folder, entry.name)))
            return;
    }
    for (const auto& entry : entries) {
        if (!entry.is_folder || !platform::matches_mask(entry.name, folder_mask))
            continue;
        const std::u16string path = liba::join_path(folder, entry.name);
        if (!finder.on_directory(path))
            return;
        if (recurse == Recurse::Yes)
            walk_folder(finder, path, file_mask, folder_mask, recurse);
    }
}

void find_drives(Finder& finder)
{
    // Asked once: each call reads the registry, which would cost more than the cards.
    liba::TextOStream& log = liba::log();
    const std::u16string documents = liba::system_path(u"%my_documents%");
    log << "find_drives: mydoc={" << documents << "}\n";

    for (const auto& entry : platform::list_folder(u"\\")) {
        if (!entry.is_card)
            continue;
        const std::u16string path = liba::join_path(u"\\", entry.name);
        // With the separator, or a card named "My" would seem to hold "\My Documents".
        if (liba::is_path_prefix(path + u'\\', documents)) {
            log << "skipping result={" << path << "}\n";
            continue;
        }
        log << "returning result={" << path << "}\n";
        if (!finder.on_directory(path))
            return;
    }
}

std::optional<DrivesStamp> drives_stamp()
{
    const auto stamp = platform::stamp_of(u"\\");
    if (!stamp)
        return std::nullopt;
    return DrivesStamp{stamp->identity.device, stamp->identity.inode, stamp->changed.count()};
}

double free_space(std::u16string_view folder)
{
    return static_cast<double>(platform::GetDiskFreeSpaceEx(liba::system_path(folder)).value_or(0));
}

void create_directories(std::u16string_view path)
{
    make_directory_chain(liba::system_path(path));
}

void remove_file(std::u16string_view path)
{
    platform::DeleteFile(liba::system_path(path));
}

void remove_drafts(std::u16string_view folder)
{
    if (const auto host = platform::host_path(liba::system_path(folder)))
        platform::remove_drafts(*host);
}

} // namespace os
