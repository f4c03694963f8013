/*
 * Keeps two families of pools behind one singleton: scene objects keyed by their prefab, and
 * shared plain objects keyed by their C++ type. A scene object is recycled through a record made
 * when it was spawned, whereas a plain object is recycled by the type named at the call. Typed
 * pools are stored as IObjectPool and cast back to their real type on each lookup. Both families
 * create pools on first use and pass them _transform.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Oru/Core/ObjectPool/ObjectPool.h"
#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Math/Quaternion.h"
#include "Vell/Math/Vector3.h"

namespace Oru::ObjectPool {

// Template pools of scene objects and typed pools of plain objects.
class ObjectPoolManager final : public Oru::Singleton::MonoSingleton<ObjectPoolManager> {
public:
    using GameObjectRef = Vell::Ref<Vell::GameObject>;
    using PrefabPool = ObjectPool<GameObjectRef>;
    template <class T>
    using TypedPool = ObjectPool<std::shared_ptr<T>>;

    // For a new pool, an empty createFunc means instantiating the prefab. A prefab that already
    // has a pool is warmed further by size.
    void WarmPool(const GameObjectRef& prefab, std::int32_t size, PrefabPool::Factory createFunc = {});
    GameObjectRef Spawn(const GameObjectRef& prefab, const Vell::Ref<Vell::Transform>& parent);
    GameObjectRef Spawn(const GameObjectRef& prefab, Vell::Vector3 position,
                        const Vell::Ref<Vell::Transform>& parent);
    GameObjectRef Spawn(const GameObjectRef& prefab, Vell::Vector3 position, Vell::Quaternion rotation,
                        const Vell::Ref<Vell::Transform>& parent);
    // Deactivates the object before the lookup, so one that belongs to no pool is also switched
    // off and then only logged.
    void Recycle(const GameObjectRef& go);
    void RemovePool(const GameObjectRef& prefab);
    // Null when the template has no pool.
    std::shared_ptr<PrefabPool> GetPrefabPool(const GameObjectRef& prefab) const;

    // An existing pool is returned as it is; createFunc only makes a new one.
    template <class T>
    std::shared_ptr<TypedPool<T>> GetPool(typename TypedPool<T>::Factory createFunc) {
        const std::type_index key(typeid(T));
        // The static cast holds because the entry under typeid(T) is added only below, with a
        // TypedPool of that same T.
        if (const auto it = _typedObjectPools.find(key); it != _typedObjectPools.end())
            return std::static_pointer_cast<TypedPool<T>>(it->second);
        auto pool = TypedPool<T>::Create(std::move(createFunc), 1, _transform, Oru::Core::ShortTypeName<T>());
        _typedObjectPools.emplace(key, pool);
        return pool;
    }
    template <class T>
    std::shared_ptr<TypedPool<T>> GetPool() {
        return GetPool<T>(DefaultFactory<T>());
    }
    template <class T>
    std::shared_ptr<T> Spawn(typename TypedPool<T>::Factory createFunc) {
        return GetPool<T>(std::move(createFunc))->Spawn();
    }
    template <class T>
    std::shared_ptr<T> Spawn() {
        // Looking the pool up first spares a copy of the default factory into GetPool's by-value
        // parameter on every spawn after the first.
        if (const auto it = _typedObjectPools.find(std::type_index(typeid(T))); it != _typedObjectPools.end())
            return std::static_pointer_cast<TypedPool<T>>(it->second)->Spawn();
        return GetPool<T>()->Spawn();
    }
    // By the type named here, not the object's own.
    template <class T>
    void Recycle(const std::shared_ptr<T>& obj) {
        // The static type picks the pool: an object spawned as Derived but passed as
        // shared_ptr<Base> goes to the pool of Base, or, if Base has none, is logged and not kept.
        const auto it = _typedObjectPools.find(std::type_index(typeid(T)));
        if (it == _typedObjectPools.end()) {
            Vell::Log::Warning("No pool contains the object: " + Detail::TextOf(obj) + " (" +
                               Oru::Core::FullTypeName<T>() + ")");
            return;
        }
        std::static_pointer_cast<TypedPool<T>>(it->second)->Recycle(obj);
    }
    template <class T>
    void RemovePool() {
        const auto it = _typedObjectPools.find(std::type_index(typeid(T)));
        if (it == _typedObjectPools.end()) return;
        // Recycling a T after this logs a warning until GetPool or Spawn makes a new pool.
        std::static_pointer_cast<TypedPool<T>>(it->second)->Clear();
        _typedObjectPools.erase(it);
    }

protected:
    void Start() override;

private:
    template <class T>
    static const typename TypedPool<T>::Factory& DefaultFactory() {
        // Built once per T on first use; T must be default constructible.
        static const typename TypedPool<T>::Factory factory = [] { return std::make_shared<T>(); };
        return factory;
    }

    using HandedOut = std::unordered_map<GameObjectRef, std::shared_ptr<PrefabPool>>;

    // Keyed by prefab; an entry lasts until RemovePool.
    std::unordered_map<GameObjectRef, std::shared_ptr<PrefabPool>> _prefabPools;
    // Keyed by spawned member, with the pool it must return to. An entry exists only while the
    // member is out.
    HandedOut _gameObjectPools;
    // Entries of recycled members, reused so that a spawn allocates nothing.
    std::vector<HandedOut::node_type> _spareEntries;
    // Keyed by the type named in the template call; the value is really a TypedPool of that type.
    std::unordered_map<std::type_index, std::shared_ptr<IObjectPool>> _typedObjectPools;
    Vell::Ref<Vell::Transform> _transform;
};

}  // namespace Oru::ObjectPool
