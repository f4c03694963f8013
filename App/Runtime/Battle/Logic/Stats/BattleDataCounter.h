#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Battle {

class Role;

// Per-role damage, healing and hit statistics of one battle, by side.
class BattleDataCounter {
public:
    void RecordHurt(const Role* caster, const Role* target, std::int64_t damage);
    void RecordHeal(const Role* role, std::int64_t heal);
    void SetRoleList(const std::vector<Role*>& list) { roleList = list; }
    const std::vector<Role*>& GetRoleList() const { return roleList; }
    void Clear();

    float GetHeroHurt(const Role* role) const;
    float GetEnemyHurt(const Role* role) const;
    std::int64_t GetHeroGotHurt(const Role* role) const;
    std::int64_t GetEnemyGotHurt(const Role* role) const;
    float GetHeroHeal(const Role* role) const;
    float GetEnemyHeal(const Role* role) const;
    float GetHeroHurt(std::int64_t sid) const;
    float GetHeroHeal(std::int64_t sid) const;
    std::int64_t GetSideTotalHurt(int side) const;
    std::int64_t GetSideTotalGetHurt(int side) const;
    std::int64_t GetSideTotalHeal(int side) const;
    std::int64_t GetMaxHurt(int side) const;
    std::int64_t GetMaxHeal(int side) const;
    std::int64_t GetMaxGetHurt(int side) const;
    float GetHurtTimes(int side) const;
    int GetHealTimes(int side) const;
    float GetHurtedTimes(int side) const;
    void AddSkillMonster() { ++killMonsterNum; }
    int GetKillMonsterNum() const { return killMonsterNum; }

private:
    struct Acc {
        bool present = false;
        std::int64_t total = 0;
        int times = 0;
        int times2 = 0;
        std::int64_t max = 0;
    };
    struct Stats {
        Acc hurt, getHurt, heal;
    };
    // Insertion order kept for the first-match scans by server id.
    struct Side {
        std::unordered_map<const Role*, std::size_t> index;
        std::vector<std::pair<const Role*, Stats>> rows;
        Stats* Find(const Role* r);
        const Stats* Find(const Role* r) const;
        Stats& Get(const Role* r);
    };
    Side* SideOf(const Role* r);
    static void Add(Acc& a, std::int64_t v, bool twoCounts);

    Side hero_, enemy_;
    std::vector<Role*> roleList;
    int killMonsterNum = 0;
};

struct TenFightData {
    int monster_id = 0;
    int skill_id = 0;
    int skill_type = 0;
    std::int64_t deduceHp = 0;
    std::int64_t remainingHp = 0;
};

// The last ten HP changes of the main player.
class LastTenFightData {
public:
    void enqueue(const TenFightData& d) { queue.push_back(d); }
    TenFightData dequeue();
    void clear() { queue.clear(); }
    std::string toString();
    std::size_t Count() const { return queue.size(); }
    const std::deque<TenFightData>& Entries() const { return queue; }

private:
    std::deque<TenFightData> queue;
};

struct FrameDamageData {
    int frameIndex = 0;
    int monsterID = 0;
    int index = 0;
    std::int64_t damage = 0;
};

struct SkillProcess {
    int skillID = 0;
    int startframeIndex = 0;
    std::vector<FrameDamageData*> frameDamageDataList;
};

struct LocalFrameData {
    int frameIndex = 0;
    std::vector<SkillProcess*> totalSkillData;
};

// Pools of the per-frame damage records; they only grow.
class LocalFrameManager {
public:
    static LocalFrameManager& Instance();
    LocalFrameData* getNewFrameData();
    SkillProcess* getSkillProcess();
    FrameDamageData* getNewSkillDamage();
    void recycleSkillProcess(SkillProcess* process);
    void recycleEveryFrameData(LocalFrameData* data);
    void recycleTotalFrameData(std::vector<LocalFrameData*>* list);

private:
    template <class T>
    struct Pool {
        std::vector<std::unique_ptr<T>> owned;
        std::vector<T*> free;
        T* Take() {
            if (free.empty()) {
                owned.push_back(std::make_unique<T>());
                return owned.back().get();
            }
            T* t = free.back();
            free.pop_back();
            return t;
        }
    };
    Pool<LocalFrameData> recycleFrameData;
    Pool<SkillProcess> recycleFrameSkillList;
    Pool<FrameDamageData> recycleSkillDamageList;
};

}  // namespace App::Runtime::Battle
