/*
 * Puts scripts in a folder of its own, ahead of the rest of PATH. A script notes its name and
 * arguments, one to a line, and `next_start` waits for that note and removes it.
 */
#include "support/desktop_programs.h"

#include "platform/text/lines.h"

namespace test {

namespace fs = std::filesystem;

DesktopPrograms::DesktopPrograms()
    : path_("PATH", folder_.path().string() + ':' + std::getenv("PATH"))
{
    for (const char* name : {"xdg-email", "xdg-open"}) {
        // The note is written as a draft and then renamed, so that a waiting test can't read half
        // of it.
        write_file(folder_.path() / name, R"(#!/bin/sh
cd "${0%/*}" && printf '%s\n' "${0##*/}" "$@" > draft && mv draft started
)");
        fs::permissions(folder_.path() / name, fs::perms::owner_all);
    }
}

std::vector<std::string> DesktopPrograms::next_start() const
{
    const fs::path note = folder_.path() / "started";
    if (!eventually([&] { return fs::exists(note); }))
        return {};
    const std::string text = read_file(note);
    fs::remove(note);
    const auto lines = platform::split_lines(text);
    return {lines.begin(), lines.end() - 1};
}

} // namespace test
