#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "Vell/Core/Object.h"

namespace Vell {

class Routine;
class RoutineHandle;

// Maps handles that point inside a copied tree to their copies; handles
// pointing elsewhere are left as they are. A sorted list rather than a node
// map, its buffer kept per thread: a screen's copy maps thousands of objects.
class RefRemap {
public:
    RefRemap();
    ~RefRemap();
    RefRemap(const RefRemap&) = delete;
    RefRemap& operator=(const RefRemap&) = delete;

    template <class T>
    void operator()(Ref<T>& ref) const {
        if (!ref.IsSet()) return;
        if (Object* copy = Find(ref.serial()))
            ref = Ref<T>(std::dynamic_pointer_cast<T>(copy->shared_from_this()));
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) const {
        for (Ref<T>& r : refs) (*this)(r);
    }
    // Each original once. The copy is held by the copied tree for the remap's life.
    void Add(std::uint64_t originalSerial, Object* copy) {
        entries_.push_back({originalSerial, copy});
        sorted_ = false;
    }

private:
    struct Entry {
        std::uint64_t serial;
        Object* copy;
    };
    Object* Find(std::uint64_t serial) const;
    static std::vector<Entry>& Spare();
    mutable std::vector<Entry> entries_;
    mutable bool sorted_ = true;
};

// Something attached to a game object.
class Component : public Object {
public:
    Component() = default;

    // The owner; throws once this component is destroyed.
    Ref<GameObject> gameObject() const;
    Ref<Transform> transform() const;
    std::string name() const override;
    void name(std::string value) override;

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

    // Routines owned by this component: each runs to its first await now and
    // stops when the component or its object is destroyed or the object is
    // deactivated (include Vell/Async/Routine.h to use them).
    RoutineHandle StartRoutine(Routine body);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // A copy for Instantiate. Types take part by deriving from Cloneable.
    virtual Ref<Component> Clone() const;
    // After a tree is copied, each copied component points its handles into the copy.
    virtual void Remap(const RefRemap& remap) { (void)remap; }

protected:
    // A copy belongs to no object until Instantiate attaches it.
    Component(const Component& other) : Object(other) {}

    // The owner without the alive check, for engine code.
    GameObject* owner() const { return owner_; }

    // Sent to every component of a moved object and of its descendants.
    virtual void OnTransformParentChanged() {}
    // Sent to every component of an object whose list of children changed.
    virtual void OnTransformChildrenChanged() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

// A component with an enabled flag and the life-cycle hooks, called in the
// engine's order: Awake when its object is first active, OnEnable, Start before
// its first update, Update, LateUpdate, FixedUpdate per fixed step, OnDisable,
// OnDestroy (only if it woke), plus application quit, focus and pause. One
// enabled during a pass joins from the next pass: enabled in Update, it is
// started before the late pass and late-updated that frame; enabled in
// LateUpdate, it starts and updates next frame. A failing hook is logged and
// the others run on.
class Behaviour : public Component {
public:
    Behaviour() = default;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;

protected:
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    // Position in the world's update list; kPending while waiting to join it.
    static constexpr int kNotListed = -1;
    static constexpr int kPending = -2;
    int slot_ = kNotListed;
};

// The name the game's scripts derive from.
using MonoBehaviour = Behaviour;

namespace Detail {
// One concrete component type's answer to a cast to some T: the offset of its T
// part, or kNotA.
struct KindCast {
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    const std::type_info* kind;
    std::ptrdiff_t offset;
};
// Every concrete type met so far, and a direct-mapped table in front of them:
// a walk meets the same few types over and over.
struct KindCasts {
    static constexpr std::size_t kSlots = 64;
    std::array<KindCast, kSlots> slots{};
    std::vector<KindCast> all;
    KindCast& Slot(const std::type_info* kind) {
        return slots[(reinterpret_cast<std::uintptr_t>(kind) >> 4) & (kSlots - 1)];
    }
};
template <class T>
KindCasts& KindCastsTo() {
    thread_local KindCasts casts;
    return casts;
}
}  // namespace Detail

// `dynamic_cast<T*>(c)`, answered from a memo per concrete type: a type's answer
// never changes, and lookups by type run for every node every frame.
template <class T>
T* ComponentAs(Component* c) {
    if (c == nullptr) return nullptr;
    const std::type_info* kind = &typeid(*c);
    if constexpr (requires(Component* x) { static_cast<T*>(x); })
        if (kind == &typeid(T)) return static_cast<T*>(c);
    Detail::KindCasts& casts = Detail::KindCastsTo<T>();
    Detail::KindCast& slot = casts.Slot(kind);
    if (slot.kind != kind) {
        auto it = std::find_if(casts.all.begin(), casts.all.end(),
                               [kind](const Detail::KindCast& k) { return k.kind == kind; });
        if (it == casts.all.end()) {
            T* p = dynamic_cast<T*>(c);
            casts.all.push_back(
                {kind, p ? reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c) : Detail::KindCast::kNotA});
            it = casts.all.end() - 1;
        }
        slot = *it;
    }
    return slot.offset == Detail::KindCast::kNotA ? nullptr
                                                  : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
}

// Gives a component type its copy for Instantiate: the copy constructor copies
// the fields, Remap then points handles into the copied tree.
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    using Base::Base;
    Ref<Component> Clone() const override { return MakeRef<Derived>(static_cast<const Derived&>(*this)); }
};

}  // namespace Vell
