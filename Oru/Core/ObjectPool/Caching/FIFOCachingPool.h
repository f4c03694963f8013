/*
 * Maps keys to values up to a fixed count and drops the key inserted first when a new one needs
 * room. The deque holds insertion order and the map holds the values; Put and Clear change both,
 * so they list the same keys. Reading or overwriting a key does not renew its place.
 */
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

#include "Vell/Core/Exception.h"

namespace Oru::ObjectPool::Caching {

template <class K, class V>
class IPool {
public:
    virtual ~IPool() = default;
    virtual std::int32_t Capacity() const = 0;
    virtual V Get(const K& key) const = 0;
    virtual void Put(const K& key, V value) = 0;
    virtual void Clear() = 0;
};

// A key-to-value cache of fixed size that lets the oldest key go first.
template <class K, class V>
class FIFOCachingPool final : public IPool<K, V> {
public:
    using Destroyer = std::function<void(const K&, const V&)>;

    // The map is built before the body can reject the capacity, so a negative number is clamped
    // first rather than turning into a huge bucket count.
    FIFOCachingPool(std::int32_t capacity, Destroyer objectDestroyer = {})
        : _cache(static_cast<std::size_t>(capacity > 0 ? capacity : 1)),
          _objectDestroyer(std::move(objectDestroyer)),
          _capacity(capacity) {
        // With no room, every Put would have nothing to let go of.
        if (capacity < 1) throw Vell::ArgumentOutOfRangeError::ForParameter("capacity");
    }

    std::int32_t Capacity() const override { return _capacity; }
    std::int32_t CurrentCount() const { return static_cast<std::int32_t>(_keys.size()); }

    // V{} when absent.
    V Get(const K& key) const override {
        const auto it = _cache.find(key);
        return it == _cache.end() ? V{} : it->second;
    }

    void Put(const K& key, V value) override {
        // A key queued twice would later evict a live entry.
        if (const auto it = _cache.find(key); it != _cache.end()) {
            // The key keeps its age: with capacity 2, putting a, b, a, c still evicts a.
            it->second = std::move(value);
            return;
        }
        if (CurrentCount() == _capacity) {
            // Copied, because pop_front ends the queued key while the lookup and the destroyer
            // still need it.
            const K oldest = _keys.front();
            _keys.pop_front();
            const auto it = _cache.find(oldest);
            V old = it != _cache.end() ? std::move(it->second) : V{};
            if (it != _cache.end()) _cache.erase(it);
            if (_objectDestroyer) _objectDestroyer(oldest, old);
        }
        _keys.push_back(key);
        _cache.emplace(key, std::move(value));
    }

    void Clear() override {
        // Values that test false are skipped, so V must be usable as a condition. The order is the
        // map's, not oldest first.
        if (_objectDestroyer)
            for (const auto& [key, value] : _cache)
                if (value) _objectDestroyer(key, value);
        _cache.clear();
        _keys.clear();
    }

private:
    std::deque<K> _keys;
    std::unordered_map<K, V> _cache;
    Destroyer _objectDestroyer;
    std::int32_t _capacity;
};

}  // namespace Oru::ObjectPool::Caching
