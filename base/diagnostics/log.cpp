#include "base/diagnostics/log.h"

#include "base/settings/registry.h"
#include "base/threads/mutex.h"

#include <memory>

namespace os {
namespace {

/// One stream for the life of the process, so that a switch on one thread takes nothing away from
/// a line that another thread is in the middle of.
class Log final : public liba::TextOStream {
public:
    void follow_switch()
    {
        const liba::Lock lock(mutex_);
        std::uint32_t value = 0;
        liba::registry_read_dword(liba::program_registry_key, u"Log", value);
        if ((value != 0) == is_on_)
            return;

        is_on_ = !is_on_;
        if (is_on_)
            target_ = std::make_unique<TextOStreamFile>(u"%app_full_name%.txt");
        else
            target_ = std::make_unique<liba::TextOStreamEmpty>();
    }

    void write(std::u16string_view text) override
    {
        const liba::Lock lock(mutex_);
        target_->write(text);
    }

    void flush() override
    {
        const liba::Lock lock(mutex_);
        target_->flush();
    }

private:
    liba::Mutex mutex_;
    bool is_on_ = false;
    std::unique_ptr<TextOStream> target_ = std::make_unique<liba::TextOStreamEmpty>();
};

} // namespace
} // namespace os

liba::TextOStream& liba::log()
{
    static auto* const stream = new os::Log;
    stream->follow_switch();
    return *stream;
}
