#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "App/Runtime/Battle/Logic/Pool/ClassObjectPool.h"

namespace App::Runtime::Battle {

template <class T>
std::string PooledTypeName() {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string s = status == 0 && name != nullptr ? name : typeid(T).name();
    std::free(name);
    return s;
}

// One pool per pooled class, owned by its battle (BattleContext).
class ClassObjectPoolMgr {
public:
    ClassObjectPoolMgr() = default;
    ClassObjectPoolMgr(const ClassObjectPoolMgr&) = delete;
    ClassObjectPoolMgr& operator=(const ClassObjectPoolMgr&) = delete;

    template <class T>
    ClassObjectPool<T>* GetOrCreateClassPool(int maxCount) {
        const std::type_index key(typeid(T));
        auto it = m_ClassPoolDic.find(key);
        if (it != m_ClassPoolDic.end()) return dynamic_cast<ClassObjectPool<T>*>(it->second);
        auto pool = std::make_unique<ClassObjectPool<T>>(maxCount, PooledTypeName<T>());
        ClassObjectPool<T>* raw = pool.get();
        m_ClassPoolDic.emplace(key, raw);
        m_ClassPoolList.push_back(std::move(pool));
        return raw;
    }

    template <class T>
    T* GetObjectFromPool() {
        ClassObjectPool<T>* pool = GetOrCreateClassPool<T>(1);
        if (pool == nullptr) {
            Vell::Log::Error("获取classpool失败：" + PooledTypeName<T>());
            return nullptr;
        }
        return pool->Spawn(true);
    }

    template <class T>
    bool RecycleObjectToPool(T* obj);

    template <class T>
    ClassObjectPool<T>* TestPool() {
        return GetOrCreateClassPool<T>(1);
    }

    void CheckUnRecyclePool();

    bool m_CanCheck = true;

private:
    std::unordered_map<std::type_index, IPool*> m_ClassPoolDic;
    std::vector<std::unique_ptr<IPool>> m_ClassPoolList;
};

// The pooled objects' short forms. An object goes back to the pool it came
// from, in whichever battle that is, so its return needs no battle at hand.
template <class T>
T* SpawnFromPool(ClassObjectPoolMgr& pools) {
    return pools.GetObjectFromPool<T>();
}
template <class T>
bool RecycleToPool(T* obj) {
    if (obj == nullptr) return false;
    if (obj->poolOwner_ != nullptr && obj->poolOwner_->ElementType() == typeid(T))
        return static_cast<ClassObjectPool<T>*>(obj->poolOwner_)->Recycle(obj);
    // Not made by a pool of its own class (a pet returned as a role).
    Vell::Log::Error("不在不可回收" + obj->GetDebugInfo());
    return false;
}

template <class T>
bool ClassObjectPoolMgr::RecycleObjectToPool(T* obj) {
    return RecycleToPool(obj);
}

}  // namespace App::Runtime::Battle
