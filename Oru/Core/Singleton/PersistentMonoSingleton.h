/*
 * Two singleton bases that differ in who wins when a second component of the same type awakes: in
 * the first the earlier one stays, in the second the later one does. In both, Instance returns the
 * stored component while it is alive, otherwise searches the scenes and finally creates an object.
 * Awake fills the same slot when a component starts by itself, but only while the application is
 * playing.
 */
#pragma once
#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Core/Time.h"

namespace Oru::Singleton {

// A component placed in scenes that makes itself the instance; a later
// duplicate removes its own object.
template <class T>
class PersistentMonoSingleton : public Vell::Behaviour {
public:
    static Vell::Ref<T> Instance() {
        Slot& s = Slot::Get();
        // A stored but destroyed instance counts as missing, so the search runs again.
        if (!s.instance.IsAlive()) {
            s.instance = Vell::FindObjectOfType<T>();
            if (!s.instance.IsSet()) s.instance = Vell::GameObject::Create()->AddComponent<T>();
        }
        return s.instance;
    }

protected:
    void Awake() override {
        if (!Vell::Application::isPlaying()) return;
        Slot& s = Slot::Get();
        if (!s.instance.IsAlive()) {
            s.instance = this->template SelfAs<T>();
            Vell::Object::DontDestroyOnLoad(gameObject());
            isEnabled = true;
        } else if (s.instance.get() != this) {
            // Only a component other than the stored one removes itself; if Instance already
            // stored this one, nothing happens.
            Vell::Object::Destroy(gameObject());
        }
    }

    bool isEnabled = false;

private:
    // The nested Tag gives this template a slot of its own, separate from that of another
    // singleton template used with the same T.
    struct Tag {};
    using Slot = Detail::ComponentSlot<T, Tag>;
};

// A component placed in scenes where a newer instance replaces older ones.
template <class T>
class ReplaceableMonoSingleton : public Vell::Behaviour {
public:
    static Vell::Ref<T> Instance() {
        Slot& s = Slot::Get();
        if (!s.instance.IsAlive()) {
            s.instance = Vell::FindObjectOfType<T>();
            if (!s.instance.IsSet()) {
                Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create();
                holder->hideFlags = kHideAndDontSave;
                s.instance = holder->AddComponent<T>();
            }
        }
        return s.instance;
    }

    float InitializationTime = 0.0f;

protected:
    void Awake() override {
        if (!Vell::Application::isPlaying()) return;
        // Must be set before the loop, which compares against it: a component that awoke at 5.0
        // destroys the object of one from 2.0.
        InitializationTime = Vell::Time::time;
        Vell::Object::DontDestroyOnLoad(gameObject());
        for (const Vell::Ref<T>& other : Vell::FindObjectsOfType<T>()) {
            if (other.get() == this) continue;
            // Equal times leave both in place.
            if (other->InitializationTime < InitializationTime) Vell::Object::Destroy(other->gameObject());
        }
        Slot& s = Slot::Get();
        // An older instance that is still alive keeps the slot; once it is gone, Instance searches
        // again.
        if (!s.instance.IsAlive()) s.instance = this->template SelfAs<T>();
    }

private:
    static constexpr unsigned kHideAndDontSave = 61;
    struct Tag {};
    using Slot = Detail::ComponentSlot<T, Tag>;
};

}  // namespace Oru::Singleton
