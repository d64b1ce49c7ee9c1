#include "audio/filters/active_buffer.h"

#include "platform/memory/memory.h"

namespace audio {
namespace {

constexpr int max_queued_bytes = 10'000'000;
constexpr std::uint64_t min_free_memory = 1'000'000;

} // namespace

ActiveBuffer::ActiveBuffer()
{
    thread_.start();
}

bool ActiveBuffer::is_ok() const
{
    const liba::Lock lock(mutex());
    return is_ok_;
}

int ActiveBuffer::queued_bytes() const
{
    const liba::Lock lock(mutex());
    return queued_bytes_;
}

int ActiveBuffer::queued_count() const
{
    const liba::Lock lock(mutex());
    return static_cast<int>(queue_.size());
}

void ActiveBuffer::wait_until_drained()
{
    std::unique_lock lock(mutex());
    changed_.wait(lock, [this] { return queue_.empty() && !is_pushing_; });
}

void ActiveBuffer::clear()
{
    const liba::Lock lock(mutex());
    queue_.clear();
    queued_bytes_ = 0;
    is_ok_ = true;
    changed_.notify_all();
}

void ActiveBuffer::on_data(const PCMData& slice)
{
    const liba::Lock lock(mutex());
    is_ok_ = is_ok_ && has_room();
    if (!is_ok_)
        return;
    queue_.push_back(slice);
    queued_bytes_ += static_cast<int>(slice.buffer.size());
    changed_.notify_all();
}

PCMData ActiveBuffer::get_data(int /*count*/)
{
    return {};
}

void ActiveBuffer::run()
{
    std::unique_lock lock(mutex());
    while (true) {
        changed_.wait(lock, [this] { return thread_.stop_requested() || !queue_.empty(); });
        if (thread_.stop_requested())
            return;
        const PCMData slice = std::move(queue_.front());
        queue_.pop_front();
        queued_bytes_ -= static_cast<int>(slice.buffer.size());

        is_pushing_ = true;
        lock.unlock();
        push(slice);
        lock.lock();
        is_pushing_ = false;
        changed_.notify_all();
    }
}

void ActiveBuffer::wake()
{
    // Under the lock, or the worker could miss the stop between looking and going to sleep.
    const liba::Lock lock(mutex());
    changed_.notify_all();
}

bool ActiveBuffer::has_room() const
{
    return queued_bytes_ <= max_queued_bytes &&
           platform::available_physical_memory() >= min_free_memory;
}

} // namespace audio
