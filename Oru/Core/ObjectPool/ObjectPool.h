/*
 * Keeps reusable members of one type: Create builds and warms the pool, Spawn takes the member
 * idle longest or makes a new one, and Recycle puts it back. A member's record is shared between
 * _dict, which finds it by object, and _inactiveQueue, where it waits while idle; the queue and
 * the Used flag must change together. Scene objects also get a holder as parent and a tracker
 * whose OnDestroyed leads to DestroyObject, which strikes the member from the books. Nothing here
 * locks, so calls must not overlap across threads.
 */
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "Oru/Core/Types/TypeIdentity.h"
#include "Oru/Core/Utils/Tracker/MonoTracker.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"

namespace Oru::ObjectPool {

// Counts without the member type, so that ObjectPoolTracer can point at a pool of any T.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual std::int32_t TotalCount() const = 0;
    virtual std::int32_t UsedCount() const = 0;
};

// One member's entry in the books. Used is true from Spawn until Recycle and tells a valid return
// from a second one.
template <class T>
struct ObjectContainer {
    T Object{};
    bool Used = false;
};

namespace Detail {

template <class T>
inline constexpr bool IsSceneObject = std::is_same_v<T, Vell::Ref<Vell::GameObject>>;

template <class T>
struct MemberHash {
    std::size_t operator()(const T& v) const { return std::hash<T>{}(v); }
};

// Scene references are tested for being set, not alive: a reference to a destroyed object is not
// null here.
template <class T>
bool IsNull(const T& v) {
    if constexpr (IsSceneObject<T>)
        return !v.IsSet();
    else
        return v == nullptr;
}

// The text a warning shows for a member.
template <class T>
std::string TextOf(const T& item) {
    // An unset reference gives empty text and a destroyed object gives "null", as its name can no
    // longer be read. Smart pointers show the type they point to.
    if constexpr (IsSceneObject<T>) {
        if (!item.IsSet()) return "";
        return item.IsAlive() ? item->name() : "null";
    } else if constexpr (requires {
                             item.get();
                             typename T::element_type;
                         }) {
        return item ? Oru::Core::FullTypeName<typename T::element_type>() : "";
    } else {
        return Oru::Core::FullTypeName<T>();
    }
}

// A first-in-first-out queue over one reused buffer, so that a spawn and
// recycle cycle never touches the heap once it has grown.
template <class T>
class RingQueue {
public:
    // At least one slot, since the index arithmetic divides by the size and Grow doubles it.
    explicit RingQueue(std::size_t capacity) : _items(capacity < 1 ? 1 : capacity) {}
    bool Empty() const { return _count == 0; }
    std::size_t Size() const { return _count; }
    void Push(T item) {
        if (_count == _items.size()) Grow();
        // Wraps past the end: with 4 slots, head 3 and count 2, the item lands in slot (3 + 2) % 4
        // = 1.
        _items[(_head + _count) % _items.size()] = std::move(item);
        ++_count;
    }
    // The queue must not be empty; Spawn checks this first. The vacated slot is reset so that it
    // holds on to nothing.
    T Pop() {
        T item = std::move(_items[_head]);
        _items[_head] = T{};
        _head = (_head + 1) % _items.size();
        --_count;
        return item;
    }
    // Drops the matching items; the others keep their order.
    template <class P>
    void RemoveIf(P match) {
        // Compacts in place. kept never passes i, so no unread item is overwritten: removing B
        // from A B C D moves C and D up one place, clears the fourth slot and leaves a count of 3.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _count; ++i) {
            T& item = _items[(_head + i) % _items.size()];
            if (match(item)) continue;
            // Goes through a local because source and target are the same slot until the first
            // match.
            T moved = std::move(item);
            _items[(_head + kept) % _items.size()] = std::move(moved);
            ++kept;
        }
        for (std::size_t i = kept; i < _count; ++i) _items[(_head + i) % _items.size()] = T{};
        _count = kept;
    }
    void Clear() {
        for (T& item : _items) item = T{};
        _head = _count = 0;
    }

private:
    void Grow() {
        std::vector<T> bigger(_items.size() * 2);
        // Unwinds the items to start at slot 0, which is why the head is reset below.
        for (std::size_t i = 0; i < _count; ++i) bigger[i] = std::move(_items[(_head + i) % _items.size()]);
        _items.swap(bigger);
        _head = 0;
    }
    std::vector<T> _items;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

}  // namespace Detail

// Inspection handle on a pool's holder object.
class ObjectPoolTracer final : public Vell::Cloneable<ObjectPoolTracer> {
public:
    void SetPool(std::weak_ptr<IObjectPool> pool) { _pool = std::move(pool); }
    // Null once the pool is gone, so callers must check.
    std::shared_ptr<IObjectPool> Pool() const { return _pool.lock(); }

private:
    // Weak: the holder object must not keep its own pool alive.
    std::weak_ptr<IObjectPool> _pool;
    std::int32_t _totalCount = 0;
    std::int32_t _usedCount = 0;
};

// Members are handed out as they were recycled; the pool grows on demand and
// never shrinks by itself. Made through Create, since members of scene
// objects report their destruction back to the pool.
template <class T>
class ObjectPool final : public IObjectPool, public std::enable_shared_from_this<ObjectPool<T>> {
public:
    using Factory = std::function<T()>;
    using Record = std::shared_ptr<ObjectContainer<T>>;

    // Only scene objects get a holder; for other types _self stays unset and the parent and name
    // are ignored. If the parent is not alive, the holder is left without one.
    static std::shared_ptr<ObjectPool> Create(Factory createFunc, std::int32_t capacity,
                                              const Vell::Ref<Vell::Transform>& parent,
                                              const std::string& typeName) {
        // The constructor is private, which rules out make_shared.
        std::shared_ptr<ObjectPool> pool(new ObjectPool(std::move(createFunc), capacity));
        if constexpr (Detail::IsSceneObject<T>) {
            Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create("[Prefab] " + typeName);
            pool->_self = holder->transform();
            if (parent.IsAlive()) pool->_self->SetParent(parent, true);
            Vell::Ref<ObjectPoolTracer> tracer = holder->GetComponent<ObjectPoolTracer>();
            if (!tracer.IsSet()) tracer = holder->AddComponent<ObjectPoolTracer>();
            tracer->SetPool(pool);
        } else {
            (void)parent;
            (void)typeName;
        }
        // Must come last: CreateContainer needs the owning shared_ptr for weak_from_this, and
        // _self for parenting the new members.
        pool->WarmPool(capacity);
        return pool;
    }

    std::int32_t TotalCount() const override { return static_cast<std::int32_t>(_dict.size()); }
    std::int32_t UsedCount() const override {
        return TotalCount() - static_cast<std::int32_t>(_inactiveQueue.Size());
    }
    const Vell::Ref<Vell::Transform>& Self() const { return _self; }

    // Tops up to a total that includes members in use: with 5 known, WarmPool(8) adds 3 and
    // WarmPool(4) adds none.
    void WarmPool(std::int32_t capacity) {
        const std::int32_t n = capacity - TotalCount();
        for (std::int32_t i = 0; i < n; ++i) _inactiveQueue.Push(CreateContainer());
    }

    // Recorded in the books, not queued: the caller decides.
    Record CreateContainer() {
        Record record = std::make_shared<ObjectContainer<T>>();
        record->Object = _createFunc ? _createFunc() : T{};
        // Thrown before the record is booked, so a factory that yields null leaves the counts
        // unchanged. Without a factory, a pointer-like T{} ends here too.
        if (Detail::IsNull(record->Object)) throw Vell::ArgumentNullError::ForParameter("key");
        if constexpr (Detail::IsSceneObject<T>) {
            if (record->Object.IsAlive()) {
                if (_self.IsAlive()) record->Object->transform()->SetParent(_self, true);
                auto tracker = record->Object->template AddComponent<Oru::Utils::Tracker::MonoTracker>();
                // The tracker holds record and pool weakly, so a member outliving either one does
                // not keep it alive and its late notice is ignored.
                tracker->Key = std::weak_ptr<ObjectContainer<T>>(record);
                std::weak_ptr<ObjectPool> self = this->weak_from_this();
                tracker->OnDestroyed.Add([self](Oru::Utils::Tracker::MonoTracker& t) {
                    if (const std::shared_ptr<ObjectPool> pool = self.lock()) pool->DestroyObject(t);
                });
            }
        }
        _dict.emplace(record->Object, record);
        return record;
    }

    // Changes nothing but the books: a recycled scene object is still under the holder until the
    // caller moves it.
    T Spawn() {
        Record record = _inactiveQueue.Empty() ? CreateContainer() : _inactiveQueue.Pop();
        record->Used = true;
        return record->Object;
    }

    // An idle member is refused: queued twice it would later go to two holders.
    void Recycle(const T& item) {
        // Null skips the lookup and is reported like an unknown member.
        const auto it = Detail::IsNull(item) ? _dict.end() : _dict.find(item);
        if (it == _dict.end()) {
            Vell::Log::Warning("This object pool does not contain the item provided: " +
                               Detail::TextOf(item));
            return;
        }
        const Record& record = it->second;
        if (!record->Used) {
            Vell::Log::Warning("This object pool already holds the item as idle: " + Detail::TextOf(item));
            return;
        }
        // The flag falls as the record is queued, which is what lets the check above catch a
        // second return.
        record->Used = false;
        _inactiveQueue.Push(record);
        if constexpr (Detail::IsSceneObject<T>) {
            if (item.IsAlive() && _self.IsAlive()) item->transform()->SetParent(_self, true);
        }
    }

    // Any value: one that is not a T fails as a cast to T does.
    template <class U>
    requires(!std::is_convertible_v<const U&, const T&>) void Recycle(const U& item) {
        // A std::any holding another type throws bad_any_cast, which derives from bad_cast, so one
        // handler covers both branches.
        if constexpr (std::is_same_v<U, std::any>) {
            Recycle(std::any_cast<const T&>(item));
        } else {
            throw std::bad_cast();
        }
    }

    // Takes a member out of the books when its tracker reports destruction. A key of another type,
    // an expired record or one no longer booked is ignored, so notices arriving after Clear do no
    // harm to newer entries.
    void DestroyObject(Oru::Utils::Tracker::MonoTracker& tracker) {
        const auto* key = std::any_cast<std::weak_ptr<ObjectContainer<T>>>(&tracker.Key);
        if (!key) return;
        // This strong copy keeps the record valid after the erase below.
        const Record record = key->lock();
        if (!record) return;
        const auto it = _dict.find(record->Object);
        if (it == _dict.end() || it->second != record) return;
        // An idle member must leave the queue as well, or Spawn would hand out a destroyed object.
        if (!record->Used) _inactiveQueue.RemoveIf([&](const Record& r) { return r == record; });
        if constexpr (Detail::IsSceneObject<T>) {
            // The pending check avoids asking for destruction again when it is already under way.
            if (record->Object.IsAlive() && !record->Object->IsDestroyPending())
                Vell::Object::Destroy(record->Object);
        }
        _dict.erase(it);
    }

    // Handed-out members live on, unknown to the pool.
    void Clear() {
        if constexpr (Detail::IsSceneObject<T>) {
            if (_self.IsAlive()) Vell::Object::Destroy(_self->gameObject());
        }
        _inactiveQueue.Clear();
        _dict.clear();
    }

private:
    ObjectPool(Factory createFunc, std::int32_t capacity)
        : _dict(static_cast<std::size_t>(capacity < 1 ? 1 : capacity)),
          _inactiveQueue(static_cast<std::size_t>(capacity < 1 ? 1 : capacity)),
          _createFunc(std::move(createFunc)) {}

    // Owns the records of idle and handed-out members alike; its size is the total count.
    std::unordered_map<T, Record, Detail::MemberHash<T>> _dict;
    // Holds just the idle records, so UsedCount is the difference: 8 booked and 5 queued means 3
    // in use.
    Detail::RingQueue<Record> _inactiveQueue;
    Factory _createFunc;
    Vell::Ref<Vell::Transform> _self;
};

}  // namespace Oru::ObjectPool
