#pragma once
#include <vector>

#include "Oru/Core/Singleton/SingletonCreator.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Transform.h"

namespace Oru::Singleton {

namespace Detail {

// Per-type state of the component singletons, emptied for each test.
template <class T, class Tag>
struct ComponentSlot {
    Vell::Ref<T> instance;
    bool isApplicationQuit = false;

    static ComponentSlot& Get() {
        static ComponentSlot slot = [] {
            Vell::Engine::AddResetHook([] { Get() = ComponentSlot{}; });
            return ComponentSlot{};
        }();
        return slot;
    }
};

}  // namespace Detail

// One component T on a scene object: found in the loaded scenes or built
// (on the type's MonoSingletonPath, else on an object named after the type),
// and never built again once the application began to quit.
template <class T>
class MonoSingleton : public Vell::Behaviour, public ISingleton {
public:
    // Empty after quit, or while the application is not playing.
    static Vell::Ref<T> Instance() {
        Slot& s = Slot::Get();
        if (!s.instance.IsAlive() && !s.isApplicationQuit)
            s.instance = SingletonCreator::CreateMonoSingleton<T>();
        return s.instance;
    }
    static bool IsApplicationQuit() { return Slot::Get().isApplicationQuit; }
    static void IsApplicationQuit(bool value) { Slot::Get().isApplicationQuit = value; }

    void OnSingletonInit() override {}

    // In test mode the object and its ancestors go at once; otherwise at the
    // end of the frame, and the destruction clears the instance.
    virtual void Dispose() {
        if (SingletonCreator::IsUnitTestMode()) {
            std::vector<Vell::Ref<Vell::GameObject>> chain;
            for (Vell::Ref<Vell::Transform> t = transform(); t.IsSet(); t = t->parent())
                chain.push_back(t->gameObject());
            for (const Vell::Ref<Vell::GameObject>& g : chain)
                if (g.IsAlive()) Vell::Object::DestroyImmediate(g);
            Slot::Get().instance.Reset();
        } else {
            Vell::Object::Destroy(gameObject());
        }
    }

protected:
    MonoSingleton() = default;

    void OnApplicationQuit() override {
        Slot& s = Slot::Get();
        s.isApplicationQuit = true;
        if (s.instance.IsAlive()) {
            Vell::Object::Destroy(s.instance->gameObject());
            s.instance.Reset();
        }
    }
    // Only the stored instance clears the slot: another component of T going
    // away must not make the next Instance re-initialise the live one.
    void OnDestroy() override {
        Slot& s = Slot::Get();
        if (s.instance.get() == this) s.instance.Reset();
    }

private:
    struct Tag {};
    using Slot = Detail::ComponentSlot<T, Tag>;
};

// The same access for a component type that cannot derive from MonoSingleton;
// it has no quit check.
template <class T>
class MonoSingletonProperty {
public:
    static Vell::Ref<T> Instance() {
        Slot& s = Slot::Get();
        if (!s.instance.IsAlive()) s.instance = SingletonCreator::CreateMonoSingleton<T>();
        return s.instance;
    }
    static void Dispose() {
        Slot& s = Slot::Get();
        if (!s.instance.IsAlive()) return;
        if (SingletonCreator::IsUnitTestMode())
            Vell::Object::DestroyImmediate(s.instance->gameObject());
        else
            Vell::Object::Destroy(s.instance->gameObject());
        s.instance.Reset();
    }

private:
    struct Tag {};
    using Slot = Detail::ComponentSlot<T, Tag>;
};

}  // namespace Oru::Singleton
