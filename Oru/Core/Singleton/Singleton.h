#pragma once
#include <memory>
#include <mutex>

#include "Oru/Core/Singleton/SingletonCreator.h"
#include "Vell/Core/Engine.h"

namespace Oru::Singleton {

namespace Detail {

// Per-type state of the plain singletons, emptied for each test.
template <class T, class Tag>
struct PlainSlot {
    std::recursive_mutex lock;
    std::shared_ptr<T> instance;

    static PlainSlot& Get() {
        static PlainSlot slot = [] {
            Vell::Engine::AddResetHook([] { Get().instance.reset(); });
            return PlainSlot{};
        }();
        return slot;
    }

    std::shared_ptr<T> Instance() {
        // Recursive: an OnSingletonInit may read other singletons, or this one.
        std::lock_guard<std::recursive_mutex> guard(lock);
        if (!instance) instance = SingletonCreator::CreateSingleton<T>();
        return instance;
    }
    void Dispose() {
        std::lock_guard<std::recursive_mutex> guard(lock);
        instance.reset();
    }
};

}  // namespace Detail

// One process-wide instance of T, made on first access. Instance hands out a
// shared pointer, so an instance that is disposed during a call lives until
// the call is over.
template <class T>
class Singleton : public ISingleton {
public:
    static std::shared_ptr<T> Instance() { return Slot::Get().Instance(); }

    void OnSingletonInit() override {}
    // Forgets the instance; the next Instance makes a new one.
    virtual void Dispose() { Slot::Get().Dispose(); }

protected:
    Singleton() = default;

private:
    struct Tag {};
    using Slot = Detail::PlainSlot<T, Tag>;
};

// The same access for a type that cannot derive from Singleton.
template <class T>
class SingletonProperty {
public:
    static std::shared_ptr<T> Instance() { return Slot::Get().Instance(); }
    static void Dispose() { Slot::Get().Dispose(); }

private:
    struct Tag {};
    using Slot = Detail::PlainSlot<T, Tag>;
};

}  // namespace Oru::Singleton
