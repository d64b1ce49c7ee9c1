#pragma once

#include "base/nocopy.h"

#include <memory>

namespace skinner {

/// The base of an object that a handler it calls may destroy. It lets the caller find out:
///
///     const auto alive = watch();
///     on_click(*this, event);
///     if (alive)
///         invalidate();
class Lifetime : liba::Nocopy {
public:
    /// True for as long as the object exists.
    class Watch {
    public:
        explicit operator bool() const { return !token_.expired(); }

    private:
        friend class Lifetime;
        std::weak_ptr<void> token_;
    };

    [[nodiscard]] Watch watch() const
    {
        Watch watch;
        watch.token_ = token_;
        return watch;
    }

protected:
    Lifetime() = default;
    ~Lifetime() = default;

private:
    std::shared_ptr<void> token_ = std::make_shared<char>();
};

} // namespace skinner
