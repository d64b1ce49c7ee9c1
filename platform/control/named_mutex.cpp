/*
 * Makes a lock between processes by holding flock() on a hidden file in the device's folder, which
 * stays there afterwards.
 */
#include "platform/control/named_mutex.h"

#include "platform/device/device.h"
#include "platform/text/unicode.h"

#include <fcntl.h>
#include <sys/file.h>

namespace platform {

NamedMutex::NamedMutex(std::u16string_view name)
{
    const auto path = device().folder / ("." + to_utf8(name) + ".lock");
    Descriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    // Blocks while another holder has the lock. On failure `file` closes here and file_ stays
    // empty, which is what is_held() reports.
    if (file && flock(file.get(), LOCK_EX) == 0)
        file_ = std::move(file);
}

} // namespace platform
