#pragma once

#include <mutex>

namespace liba {

/// The thread that holds it may lock it again.
using Mutex = std::recursive_mutex;

/// Holds a mutex for as long as it lives.
using Lock = std::lock_guard<Mutex>;

} // namespace liba
