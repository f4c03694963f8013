#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "App/Runtime/Battle/Logic/Pool/IRecycle.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

class IPool {
public:
    virtual ~IPool() = default;
    virtual int GetNoRecycleCount() const = 0;
    virtual int GetRecycleCount() const = 0;
    virtual void CheckNoRecycleList() = 0;
    virtual std::string PoolTypeName() const = 0;
    virtual const std::type_info& ElementType() const = 0;
};

// One pool per concrete class. Objects live as long as the pool; the
// outstanding list keeps handing-out order, and each object remembers its slot
// so a return is O(1) (swap-remove; the leak check's order is then the
// order of the list as it stands).
template <class T>
class ClassObjectPool final : public IPool {
public:
    explicit ClassObjectPool(int maxCount, std::string typeName)
        : m_MaxCount(maxCount), typeName_(std::move(typeName)) {
        for (int i = 0; i < maxCount; ++i) Push(Make());
    }

    T* Spawn(bool creatIfEmpty) {
        T* obj = nullptr;
        if (!m_Pool.empty()) {
            obj = m_Pool.back();
            m_Pool.pop_back();
        } else if (creatIfEmpty) {
            obj = Make();
        } else {
            return nullptr;
        }
        ++m_NoRecycleCount;
        obj->poolState_ = IRecycle::PoolState::Outstanding;
        obj->poolIndex_ = m_NoRecycleList.size();
        m_NoRecycleList.push_back(obj);
        return obj;
    }

    bool Recycle(T* obj) {
        if (obj == nullptr) return false;
        if (obj->poolOwner_ == this && obj->poolState_ == IRecycle::PoolState::Outstanding) {
            --m_NoRecycleCount;
            RemoveOutstanding(obj);
            obj->Recycle();
            Push(obj);
            return true;
        }
        if (obj->poolOwner_ == this && obj->poolState_ == IRecycle::PoolState::Idle) {
            Vell::Log::Info("已被回收过了");
        } else {
            Vell::Log::Error("不在不可回收" + obj->GetDebugInfo());
        }
        return false;
    }

    int GetNoRecycleCount() const override { return static_cast<int>(m_NoRecycleList.size()); }
    int GetRecycleCount() const override { return static_cast<int>(m_Pool.size()); }
    void CheckNoRecycleList() override {
        for (T* obj : m_NoRecycleList) {
            obj->Recycle();
            Push(obj);
        }
        m_NoRecycleList.clear();
        m_NoRecycleCount = 0;
    }
    std::string PoolTypeName() const override { return "ClassObjectPool`1[" + typeName_ + "]"; }
    const std::type_info& ElementType() const override { return typeid(T); }
    // Makes idle objects until the pool holds `total` in all, so that as many
    // may be out at once without a new one.
    void Reserve(std::size_t total) {
        owned_.reserve(total);
        m_Pool.reserve(total);
        m_NoRecycleList.reserve(total);
        while (owned_.size() < total) {
            T* obj = Make();
            // Room for what the object lists in a fight, so that its first
            // use takes nothing from the heap either.
            if constexpr (requires { obj->ReserveRoom(); }) obj->ReserveRoom();
            Push(obj);
        }
    }
    // Every object this pool made (idle or out): for tests and diagnostics.
    std::size_t Created() const { return owned_.size(); }

private:
    T* Make() {
        owned_.push_back(std::make_unique<T>());
        T* obj = owned_.back().get();
        obj->poolOwner_ = this;
        return obj;
    }
    void Push(T* obj) {
        obj->poolState_ = IRecycle::PoolState::Idle;
        m_Pool.push_back(obj);
    }
    void RemoveOutstanding(T* obj) {
        const std::size_t i = obj->poolIndex_;
        T* last = m_NoRecycleList.back();
        m_NoRecycleList[i] = last;
        last->poolIndex_ = i;
        m_NoRecycleList.pop_back();
    }

    std::vector<T*> m_Pool;
    std::vector<T*> m_NoRecycleList;
    int m_MaxCount = 0;
    int m_NoRecycleCount = 0;
    std::string typeName_;
    std::vector<std::unique_ptr<T>> owned_;
};

}  // namespace App::Runtime::Battle
