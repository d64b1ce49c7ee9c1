#pragma once

#include "audio/flow/consumer.h"
#include "audio/flow/provider.h"

namespace audio {

/// A node that turns each slice into another, whether it is pushed or pulled.
template <typename In, typename Out>
class Processor : public Consumer<In>, public Provider<Out> {
public:
    void on_data(const In& slice) override
    {
        const liba::Lock lock(this->mutex());
        this->push(process(slice));
    }

    Out get_data(int count) override
    {
        const liba::Lock lock(this->mutex());
        return process(this->pull(count));
    }

private:
    /// Runs under the lock.
    virtual Out process(const In& slice) = 0;
};

} // namespace audio
