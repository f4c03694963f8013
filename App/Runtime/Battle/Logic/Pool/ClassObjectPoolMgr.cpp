/*
 * Walks the pools in the order they were created and logs an error for each one with objects still
 * out, doing nothing while m_CanCheck is false.
 */
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"

namespace App::Runtime::Battle {

void ClassObjectPoolMgr::CheckUnRecyclePool() {
    if (!m_CanCheck) return;
    for (const auto& pool : m_ClassPoolList) {
        const int n = pool->GetNoRecycleCount();
        if (n > 0) {
            Vell::Log::Error("类对象池有对象没有回收，检查是否忘记回收：" + pool->PoolTypeName() +
                             "-----NoRecycleCount:" + std::to_string(n));
            pool->CheckNoRecycleList();
        }
    }
}

}  // namespace App::Runtime::Battle
