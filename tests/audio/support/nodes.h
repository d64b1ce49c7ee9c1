#pragma once

#include "audio/flow/provider.h"
#include "support/signals.h"

#include <deque>

namespace test {

/// Keeps every slice that is pushed to it. Any thread may call.
template <typename T>
class Collector : public audio::Consumer<T> {
public:
    using audio::Consumer<T>::mutex;
    using audio::Consumer<T>::pull;

    void on_data(const T& slice) override
    {
        const liba::Lock lock(mutex());
        slices_.push_back(slice);
    }

    [[nodiscard]] std::vector<T> slices() const
    {
        const liba::Lock lock(mutex());
        return slices_;
    }

    /// The bytes of all the slices, in order.
    [[nodiscard]] std::string bytes() const
    {
        std::string all;
        for (const T& slice : slices())
            all += bytes_of(slice.buffer);
        return all;
    }

private:
    std::vector<T> slices_;
};

/// Pushes what the test tells it to, and answers pulls with the slices it was made with.
template <typename T>
class Source : public audio::Provider<T> {
public:
    using audio::Provider<T>::push;

    explicit Source(std::deque<T> slices = {})
        : slices_(std::move(slices))
    {}

    T get_data(int /*count*/) override
    {
        if (slices_.empty())
            return {};
        T slice = slices_.front();
        slices_.pop_front();
        return slice;
    }

private:
    std::deque<T> slices_;
};

/// The bytes of all that `provider` has to give, pulled `count` at a time.
template <typename T>
std::string pull_all(audio::Provider<T>& provider, int count = 0x4000)
{
    std::string all;
    for (T slice = provider.get_data(count); !slice.buffer.empty();
         slice = provider.get_data(count))
        all += bytes_of(slice.buffer);
    return all;
}

} // namespace test
