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

    // The bound battle's pools.
    static ClassObjectPoolMgr* Instance();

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
    bool RecycleObjectToPool(T* obj) {
        ClassObjectPool<T>* pool = GetOrCreateClassPool<T>(1);
        if (pool == nullptr) {
            Vell::Log::Error("获取classpool失败：" + PooledTypeName<T>());
            return false;
        }
        // An object goes back to the pool it came from, whichever battle is
        // bound now.
        if (obj != nullptr && obj->poolOwner_ != nullptr && obj->poolOwner_ != pool &&
            obj->poolOwner_->ElementType() == typeid(T)) {
            pool = static_cast<ClassObjectPool<T>*>(obj->poolOwner_);
        }
        return pool->Recycle(obj);
    }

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

// The pooled objects' short forms.
template <class T>
T* SpawnFromPool() {
    return ClassObjectPoolMgr::Instance()->GetObjectFromPool<T>();
}
template <class T>
bool RecycleToPool(T* obj) {
    return ClassObjectPoolMgr::Instance()->RecycleObjectToPool<T>(obj);
}

}  // namespace App::Runtime::Battle
