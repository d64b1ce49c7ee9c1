#pragma once

#include "audio/flow/provider.h"
#include "audio/flow/slices.h"
#include "base/threads/thread.h"

#include <condition_variable>
#include <deque>

namespace audio {

/// Keeps capture from ever waiting for the encoder or the disk: slices are queued as they are
/// pushed, and a thread of its own pushes them on. What is still queued when it goes is dropped.
/// Any thread may call.
class ActiveBuffer final : public Consumer<PCMData>, public Provider<PCMData> {
public:
    ActiveBuffer();

    /// False once a slice has been refused, because the queue was too long or memory was short.
    /// All later ones are refused too, until clear().
    [[nodiscard]] bool is_ok() const;

    [[nodiscard]] int queued_bytes() const;
    [[nodiscard]] int queued_count() const;

    /// Sleeps until the sink has dealt with every slice. An empty queue doesn't show that, as the
    /// last slice may still be on its way.
    void wait_until_drained();

    /// Drops what is queued, and accepts slices again.
    void clear();

    void on_data(const PCMData& slice) override;

    /// Always empty: the buffer can't be pulled.
    PCMData get_data(int count) override;

private:
    void run();
    void wake();
    [[nodiscard]] bool has_room() const;

    std::deque<PCMData> queue_;
    int queued_bytes_ = 0;
    bool is_ok_ = true;
    bool is_pushing_ = false;
    std::condition_variable_any changed_;
    // Last, so that the thread ends before anything that it uses goes away.
    liba::Thread thread_{[this] { run(); }, [this] { wake(); }};
};

} // namespace audio
