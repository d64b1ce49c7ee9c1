/*
 * Watches one folder through inotify and counts the queued events that bear a given name, dropping
 * the others.
 */
#include "support/file_events.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace test {

FileEvents::FileEvents(const std::filesystem::path& folder, std::uint32_t mask)
    : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    EXPECT_GE(inotify_add_watch(watch_.get(), folder.c_str(), mask), 0) << folder;
}

std::size_t FileEvents::take(std::string_view name)
{
    std::size_t count = 0;
    alignas(inotify_event) char events[4096];
    // The descriptor doesn't block, so `read` fails once the queue is empty, and that ends the
    // loop.
    for (ssize_t size = 0; (size = read(watch_.get(), events, sizeof events)) > 0;) {
        for (ssize_t offset = 0; offset < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + offset);
            // Events on the folder itself carry no name and have a length of 0.
            count += event->len > 0 && std::string_view(event->name) == name ? 1 : 0;
            // `len` includes the zeros that pad the name.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return count;
}

} // namespace test
