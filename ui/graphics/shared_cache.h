#pragma once

#include <map>
#include <memory>

namespace skinner {

/// Makes one `Value` for each key that is in use, and destroys it when its last user lets go.
/// For the UI thread only.
template <typename Key, typename Value>
class SharedCache {
public:
    /// A new value is made of the key and `arguments`, which a value in use ignores.
    template <typename... Arguments>
    [[nodiscard]] static std::shared_ptr<const Value> acquire(const Key& key,
                                                              Arguments&... arguments)
    {
        static const auto entries = std::make_shared<std::map<Key, std::weak_ptr<const Value>>>();
        if (const auto entry = entries->find(key); entry != entries->end())
            return entry->second.lock();

        // Each value keeps the map alive, so that a static object can hold one too.
        const auto release = [owner = entries, key](const Value* value) {
            owner->erase(key);
            delete value;
        };
        std::shared_ptr<const Value> value(new Value(key, arguments...), release);
        entries->emplace(key, value);
        return value;
    }
};

} // namespace skinner
