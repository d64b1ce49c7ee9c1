#pragma once

namespace liba {

/// Base of the classes whose objects are known by their address.
class Nocopy {
public:
    Nocopy(const Nocopy&) = delete;
    Nocopy& operator=(const Nocopy&) = delete;

protected:
    Nocopy() = default;
    ~Nocopy() = default;
};

} // namespace liba
