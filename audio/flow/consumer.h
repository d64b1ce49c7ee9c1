#pragma once

#include "base/nocopy.h"
#include "base/threads/mutex.h"

#include <memory>

namespace audio {

template <typename T>
class Consumer;
template <typename T>
class Provider;

/// A consumer's end of a link. Its provider shares it, so that a push that is waiting for the lock
/// has something to wake up to even if the consumer is unlinked and destroyed meanwhile.
template <typename T>
struct Inlet {
    liba::Mutex mutex; ///< Guards the two pointers, and the consumer itself.
    Consumer<T>* consumer = nullptr;
    Provider<T>* source = nullptr;
};

/// A node that takes slices, pushed to it or pulled by it.
///
/// Its lock is recursive, and is held for every delivery and every change of its link. A node keeps
/// it while it pushes on or pulls, so a graph is only ever pushed or only ever pulled: the two lock
/// orders must not meet.
///
/// Unlink a consumer before destroying it if another thread may still push to it.
template <typename T>
class Consumer : liba::Nocopy {
public:
    Consumer() { inlet_->consumer = this; }

    /// Waits for a delivery that is under way.
    virtual ~Consumer()
    {
        const liba::Lock lock(mutex());
        inlet_->consumer = nullptr;
    }

    /// Takes a pushed slice, on the pushing thread. By default it is dropped.
    virtual void on_data(const T& /*slice*/) {}

protected:
    [[nodiscard]] liba::Mutex& mutex() const { return inlet_->mutex; }

    /// The source's next slice, or an empty one if there is no source. The caller holds the lock.
    T pull(int count) { return inlet_->source ? inlet_->source->get_data(count) : T{}; }

private:
    friend class Provider<T>;

    const std::shared_ptr<Inlet<T>> inlet_ = std::make_shared<Inlet<T>>();
};

} // namespace audio
