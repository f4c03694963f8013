/*
 * Maps keys to functions that build their values on demand. Add stores a function beside an empty
 * value, and GetValue runs it when a read finds the value still empty, then returns a copy. Reads
 * through operator[] go by way of the virtual GetValue and wrap its errors, while a direct
 * GetValue call lets them out unchanged. The two concrete maps differ in what counts as empty.
 */
#pragma once
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "Vell/Core/Exception.h"

namespace Oru::Core::Types {

namespace Detail {

template <class K>
std::string KeyText(const K& key) {
    // Decided at compile time, so a key type that fmt cannot format still compiles and only loses
    // its text in messages.
    if constexpr (fmt::is_formattable<K>::value)
        return fmt::format("{}", key);
    else
        return "?";
}

template <class K>
bool IsNullKey(const K& key) {
    // Key types that cannot be compared with nullptr, such as int, take the other branch and are
    // never null.
    if constexpr (requires { key == nullptr; })
        return key == nullptr;
    else
        return false;
}

}  // namespace Detail

// A map whose values are built on first read.
template <class TKey, class TValue>
class LazyDictionaryBase {
public:
    virtual ~LazyDictionaryBase() = default;
    virtual TValue GetValue(const TKey& key) = 0;

    // Any failure comes wrapped, naming the key; the original failure is nested
    // (std::rethrow_if_nested).
    TValue operator[](const TKey& key) {
        try {
            return GetValue(key);
        } catch (...) {
            // The exception thrown here is a Vell::Exception on the outside, so a handler for
            // KeyNotFoundError does not match a missing key read this way.
            std::throw_with_nested(
                Vell::Exception("Failed returning item for key " + Detail::KeyText(key) + "."));
        }
    }
};

// Object values (pointers or handles): an absent result is not kept, so the
// function runs again on the next read.
template <class TKey, class TValue>
class LazyDictionary : public LazyDictionaryBase<TKey, TValue> {
public:
    void Add(const TKey& key, std::function<TValue()> constructor) {
        if (Detail::IsNullKey(key)) throw Vell::ArgumentNullError::ForParameter("key");
        if (!constructor) throw Vell::ArgumentNullError::ForParameter("constructor");
        // For a duplicate key try_emplace inserts nothing, so the first function and a value
        // already built stay in place.
        if (!values_.try_emplace(key, Entry{std::move(constructor), TValue{}}).second)
            throw Vell::ArgumentError("An item with the same key has already been added. Key: " +
                                      Detail::KeyText(key));
    }
    TValue GetValue(const TKey& key) override {
        const auto it = values_.find(key);
        if (it == values_.end()) throw Vell::KeyNotFoundError::ForKey(Detail::KeyText(key));
        // A reference into the map survives a rehash, so the function may add other keys while it
        // runs.
        Entry& entry = it->second;
        if (!entry.value) entry.value = entry.constructor();
        return entry.value;
    }

private:
    struct Entry {
        std::function<TValue()> constructor;
        TValue value;
    };
    std::unordered_map<TKey, Entry> values_;
};

// Plain values: the function runs exactly once per key.
template <class TKey, class TValue>
class LazyValueDictionary : public LazyDictionaryBase<TKey, TValue> {
public:
    void Add(const TKey& key, std::function<TValue()> constructor) {
        if (Detail::IsNullKey(key)) throw Vell::ArgumentNullError("Name of property is null");
        if (!constructor)
            throw Vell::ArgumentNullError("Constructor of " + Detail::KeyText(key) + " is null.");
        if (!values_.try_emplace(key, Entry{std::move(constructor), std::nullopt}).second)
            throw Vell::ArgumentError("An item with the same key has already been added. Key: " +
                                      Detail::KeyText(key));
    }
    TValue GetValue(const TKey& key) override {
        const auto it = values_.find(key);
        if (it == values_.end()) throw Vell::KeyNotFoundError::ForKey(Detail::KeyText(key));
        Entry& entry = it->second;
        // The test is on the optional, not on its content, so a built 0 or false counts as
        // present. A function that throws leaves it unset and runs again on the next read.
        if (!entry.value) entry.value = entry.constructor();
        return *entry.value;
    }

private:
    struct Entry {
        std::function<TValue()> constructor;
        std::optional<TValue> value;
    };
    std::unordered_map<TKey, Entry> values_;
};

}  // namespace Oru::Core::Types
