/*
 * Hands out scene objects from one pool per prefab and takes them back. Spawn finds or builds the
 * prefab's pool, takes a member, places and activates it, then records in _gameObjectPools which
 * pool it came from. Recycle reads that record to return the member, so callers need not name the
 * prefab again. The map nodes of recycled members wait in _spareEntries until a later spawn rekeys
 * them.
 */
#include "Oru/Core/ObjectPool/ObjectPoolManager.h"

namespace Oru::ObjectPool {

void ObjectPoolManager::Start() {
    // Pools created from here on are given this transform.
    _transform = transform();
}

void ObjectPoolManager::WarmPool(const GameObjectRef& prefab, std::int32_t size,
                                 PrefabPool::Factory createFunc) {
    if (!prefab.IsSet()) throw Vell::ArgumentNullError::ForParameter("key");
    if (const auto it = _prefabPools.find(prefab); it != _prefabPools.end()) {
        // The existing pool keeps the factory it was made with; createFunc has no effect on this
        // path.
        it->second->WarmPool(size);
        return;
    }
    if (!createFunc) createFunc = [prefab] { return Vell::Instantiate(prefab); };
    _prefabPools.emplace(prefab, PrefabPool::Create(std::move(createFunc), size, _transform, prefab->name()));
}

ObjectPoolManager::GameObjectRef ObjectPoolManager::Spawn(const GameObjectRef& prefab,
                                                          const Vell::Ref<Vell::Transform>& parent) {
    return Spawn(prefab, Vell::Vector3(0, 0, 0), Vell::Quaternion::identity(), parent);
}

ObjectPoolManager::GameObjectRef ObjectPoolManager::Spawn(const GameObjectRef& prefab, Vell::Vector3 position,
                                                          const Vell::Ref<Vell::Transform>& parent) {
    return Spawn(prefab, position, Vell::Quaternion::identity(), parent);
}

ObjectPoolManager::GameObjectRef ObjectPoolManager::Spawn(const GameObjectRef& prefab, Vell::Vector3 position,
                                                          Vell::Quaternion rotation,
                                                          const Vell::Ref<Vell::Transform>& parent) {
    if (!prefab.IsSet()) throw Vell::ArgumentNullError::ForParameter("key");
    auto it = _prefabPools.find(prefab);
    if (it == _prefabPools.end()) {
        // A first spawn without warming creates a pool of size 1 that instantiates the prefab
        // itself.
        WarmPool(prefab, 1, {});
        it = _prefabPools.find(prefab);
    }
    const std::shared_ptr<PrefabPool>& pool = it->second;
    GameObjectRef member = pool->Spawn();
    const Vell::Ref<Vell::Transform> t = member->transform();
    t->SetParent(parent, true);
    t->SetPositionAndRotation(position, rotation);
    member->SetActive(true);

    // A map key can be changed only while its node is outside the map, hence the detached node
    // that is filled here and inserted below.
    HandedOut::node_type entry;
    if (!_spareEntries.empty()) {
        entry = std::move(_spareEntries.back());
        _spareEntries.pop_back();
        entry.key() = member;
        entry.mapped() = pool;
    } else {
        HandedOut one;
        one.emplace(member, pool);
        entry = one.extract(one.begin());
    }
    auto inserted = _gameObjectPools.insert(std::move(entry));
    if (!inserted.inserted)
        throw Vell::ArgumentError("An item with the same key has already been added. Key: " + member->name());
    return member;
}

void ObjectPoolManager::Recycle(const GameObjectRef& go) {
    if (go.IsAlive()) go->SetActive(false);
    // An unset reference skips the lookup and ends in the warning; one that is set but no longer
    // alive is still looked up, so its record leaves the map.
    const auto it = go.IsSet() ? _gameObjectPools.find(go) : _gameObjectPools.end();
    if (it == _gameObjectPools.end()) {
        Vell::Log::Warning("No pool contains the object: " + Detail::TextOf(go));
        return;
    }
    const std::shared_ptr<PrefabPool> pool = it->second;
    HandedOut::node_type entry = _gameObjectPools.extract(it);
    pool->Recycle(go);
    // A spare entry must not keep the recycled object or its pool referenced while it waits.
    entry.key() = nullptr;
    entry.mapped().reset();
    _spareEntries.push_back(std::move(entry));
}

void ObjectPoolManager::RemovePool(const GameObjectRef& prefab) {
    const auto it = _prefabPools.find(prefab);
    if (it == _prefabPools.end()) return;
    // Members still handed out hold the pool through their records and go back to it, while the
    // next Spawn of this prefab builds a new one.
    it->second->Clear();
    _prefabPools.erase(it);
}

std::shared_ptr<ObjectPoolManager::PrefabPool> ObjectPoolManager::GetPrefabPool(
    const GameObjectRef& prefab) const {
    const auto it = _prefabPools.find(prefab);
    return it == _prefabPools.end() ? nullptr : it->second;
}

}  // namespace Oru::ObjectPool
