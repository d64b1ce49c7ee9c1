#pragma once

#include "audio/flow/consumer.h"

#include <mutex>
#include <type_traits>

namespace audio {

/// Makes `consumer` the one sink of `provider`; a null consumer only unlinks. It may be called
/// while data flows: a push or pull that is under way completes first, and none follows over the
/// old link.
template <typename T>
void connect(Provider<T>& provider, std::type_identity_t<Consumer<T>>* consumer);

/// A node that gives slices, pushing them to its sink or pulled by it.
///
/// Unlink a provider before destroying it if another thread may still pull from it.
template <typename T>
class Provider : liba::Nocopy {
public:
    virtual ~Provider() { unlink(); }

    /// The next slice, on the pulling thread; empty at the end of the stream. `count` is a wish, in
    /// frames of PCM, blocks of ADPCM or GSM, or MPEG frames.
    virtual T get_data(int count) = 0;

protected:
    /// Hands the slice to the sink, under the sink's lock. Without a sink it is dropped.
    void push(const T& slice)
    {
        const auto inlet = sink();
        if (!inlet)
            return;
        const liba::Lock lock(inlet->mutex);
        if (inlet->consumer && sink() == inlet)
            inlet->consumer->on_data(slice);
    }

private:
    friend void connect<T>(Provider<T>& provider, std::type_identity_t<Consumer<T>>* consumer);

    void link(Consumer<T>& consumer)
    {
        const liba::Lock lock(consumer.mutex());
        consumer.inlet_->source = this;
        set_sink(consumer.inlet_);
    }

    void unlink()
    {
        const auto inlet = sink();
        if (!inlet)
            return;
        const liba::Lock lock(inlet->mutex);
        if (inlet->source == this)
            inlet->source = nullptr;
        set_sink(nullptr);
    }

    [[nodiscard]] bool feeds(const Consumer<T>& consumer) const
    {
        const liba::Lock lock(consumer.mutex());
        return consumer.inlet_->source == this;
    }

    [[nodiscard]] std::shared_ptr<Inlet<T>> sink() const
    {
        const std::lock_guard lock(sink_mutex_);
        return sink_;
    }

    void set_sink(std::shared_ptr<Inlet<T>> inlet)
    {
        const std::lock_guard lock(sink_mutex_);
        sink_ = std::move(inlet);
    }

    mutable std::mutex sink_mutex_; ///< Held only to copy the pointer.
    std::shared_ptr<Inlet<T>> sink_;
};

template <typename T>
void connect(Provider<T>& provider, std::type_identity_t<Consumer<T>>* consumer)
{
    // Renewing a link would leave a moment without one, and a slice pushed just then would be lost.
    if (consumer && provider.feeds(*consumer))
        return;
    provider.unlink();
    if (consumer)
        provider.link(*consumer);
}

} // namespace audio
