#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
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
        // When the role entered this map: maps are scanned in their own order of entry.
        std::uint64_t entered = 0;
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
        // Open-addressed row index over a table kept across battles: a node
        // map would take the heap at every role's first hit.
        std::vector<std::pair<const Role*, std::uint32_t>> index;
        std::vector<std::pair<const Role*, Stats>> rows;
        // The row found last: one caster strikes many times running.
        std::size_t lastRow = 0;
        Stats* Find(const Role* r);
        const Stats* Find(const Role* r) const;
        Stats& Get(const Role* r);
        std::size_t Slot(const Role* r) const;
        void Clear(std::size_t rowRoom);
    };
    Side* SideOf(const Role* r);
    void Add(Acc& a, std::int64_t v, bool twoCounts);
    float FirstBySid(std::int64_t sid, Acc Stats::*map) const;

    Side hero_, enemy_;
    std::vector<Role*> roleList;
    int killMonsterNum = 0;
    std::uint64_t entries_ = 0;
};

struct TenFightData {
    int monster_id = 0;
    int skill_id = 0;
    int skill_type = 0;
    std::int64_t deduceHp = 0;
    std::int64_t remainingHp = 0;
};

// The last ten HP changes of the main player, oldest first, in a fixed ring:
// the player's every hit passes through it, so it never allocates.
class LastTenFightData {
public:
    static constexpr std::size_t kCapacity = 10;
    // Appends; a full ring lets its oldest entry go.
    void enqueue(const TenFightData& d);
    TenFightData dequeue();
    void clear() { head_ = count_ = 0; }
    std::string toString();
    std::size_t Count() const { return count_; }

private:
    TenFightData PopFront();
    std::array<TenFightData, kCapacity> ring_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

// A list of pooled records chained through their own `nextRecord` link: the
// records of a round are kept until the round ends and a frame may hold any
// number of skill uses, so a list that owned storage would allocate on busy
// frames. A record is in at most one list at a time.
template <class T>
class RecordList {
public:
    void push_back(T* p) {
        p->nextRecord = nullptr;
        if (tail_ == nullptr) {
            head_ = p;
        } else {
            tail_->nextRecord = p;
        }
        tail_ = p;
        ++size_;
    }
    void clear() {
        head_ = tail_ = nullptr;
        size_ = 0;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* operator[](std::size_t i) const {
        T* p = head_;
        for (; i > 0 && p != nullptr; --i) p = p->nextRecord;
        return p;
    }

    class const_iterator {
    public:
        explicit const_iterator(T* p) : p_(p) {}
        T* operator*() const { return p_; }
        const_iterator& operator++() {
            p_ = p_->nextRecord;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return p_ != o.p_; }

    private:
        T* p_;
    };
    const_iterator begin() const { return const_iterator(head_); }
    const_iterator end() const { return const_iterator(nullptr); }

private:
    T* head_ = nullptr;
    T* tail_ = nullptr;
    std::size_t size_ = 0;
};

struct FrameDamageData {
    int frameIndex = 0;
    int monsterID = 0;
    int index = 0;
    std::int64_t damage = 0;
    FrameDamageData* nextRecord = nullptr;
};

struct SkillProcess {
    int skillID = 0;
    int startframeIndex = 0;
    RecordList<FrameDamageData> frameDamageDataList;
    SkillProcess* nextRecord = nullptr;
};

struct LocalFrameData {
    int frameIndex = 0;
    RecordList<SkillProcess> totalSkillData;
    LocalFrameData* nextRecord = nullptr;
};

// Pools of the per-frame damage records, one per battle (BattleContext).
class LocalFrameManager {
public:
    LocalFrameData* getNewFrameData();
    // Inline, with the records below: a hit opens a record and adds to it.
    SkillProcess* getSkillProcess() { return recycleFrameSkillList.Take(); }
    FrameDamageData* getNewSkillDamage() { return recycleSkillDamageList.Take(); }
    // A hit record of `skillId` (or of a kind code) opened at `frame`, empty.
    SkillProcess* openSkillProcess(int skillId, int frame) {
        SkillProcess* p = getSkillProcess();
        p->skillID = skillId;
        p->startframeIndex = frame;
        p->frameDamageDataList.clear();
        return p;
    }
    // One entry: `damage` dealt at `frame` to the role of team slot
    // `teamIndex` and hero template `monsterId`.
    void addFrameDamage(SkillProcess* process, int teamIndex, std::int64_t damage, int monsterId, int frame) {
        FrameDamageData* d = getNewSkillDamage();
        d->monsterID = monsterId;
        d->index = teamIndex;
        d->damage = damage;
        d->frameIndex = frame;
        process->frameDamageDataList.push_back(d);
    }
    void recycleSkillProcess(SkillProcess* process);
    void recycleEveryFrameData(LocalFrameData* data);
    void recycleTotalFrameData(std::vector<LocalFrameData*>* list);
    // Room for as many records of each kind before a fight.
    void Reserve(std::size_t frames, std::size_t processes, std::size_t damages) {
        recycleFrameData.Reserve(frames);
        recycleFrameSkillList.Reserve(processes);
        recycleSkillDamageList.Reserve(damages);
    }

    // Declared beside the pools; nothing fills them.
    std::vector<LocalFrameData*> roundFrameList;
    std::vector<SkillProcess*> FrameSkillList;
    std::vector<FrameDamageData*> SkillDamageList;

private:
    // The records of a round are kept until the round ends, so the pools
    // grow while a round runs: each block is as large as all before it, so a
    // long round allocates a handful of times, not once every few ticks.
    template <class T>
    struct Pool {
        static constexpr std::size_t kFirstBlock = 256;
        std::vector<std::unique_ptr<T[]>> blocks;
        std::size_t made = 0;
        std::size_t lastBlock = 0;
        std::size_t usedInLast = 0;
        std::vector<T*> free;
        T* Take() {
            if (!free.empty()) {
                T* t = free.back();
                free.pop_back();
                return t;
            }
            if (usedInLast == lastBlock) {
                lastBlock = made < kFirstBlock ? kFirstBlock : made;
                blocks.push_back(std::make_unique<T[]>(lastBlock));
                made += lastBlock;
                usedInLast = 0;
                // Room for every object to come back without a reallocation.
                free.reserve(made);
            }
            return &blocks.back()[usedInLast++];
        }
        // One block for the rest of `n`; what the last block had left goes free first.
        void Reserve(std::size_t n) {
            if (made >= n) return;
            free.reserve(n);
            for (; usedInLast < lastBlock; ++usedInLast) free.push_back(&blocks.back()[usedInLast]);
            lastBlock = n - made;
            blocks.push_back(std::make_unique<T[]>(lastBlock));
            made = n;
            usedInLast = 0;
        }
    };
    Pool<LocalFrameData> recycleFrameData;
    Pool<SkillProcess> recycleFrameSkillList;
    Pool<FrameDamageData> recycleSkillDamageList;
};

}  // namespace App::Runtime::Battle
