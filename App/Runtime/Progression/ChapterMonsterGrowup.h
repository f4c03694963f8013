#pragma once
#include <cstdint>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/WaveRules.h"

namespace App::Runtime::Progression {

// One step table of monster growth over battle time, as the chapter base
// reads it: the normal chapters' or the elite chapters'.
class IMonsterGrowupCfg {
public:
    virtual ~IMonsterGrowupCfg() = default;
    virtual void Init() = 0;
    // True when battle time `TotalTime` (seconds) has left the current row for another.
    virtual bool Update(Vell::FP TotalTime) = 0;
    virtual std::int64_t GetHpBaseGrowup() const = 0;
    virtual std::int64_t GetHpCahpterGrowup() const = 0;
    virtual std::int64_t GetAttkBaseGrowup() const = 0;
    virtual std::int64_t GetAttkCahpterGrowup() const = 0;
};

template <class Table>
class MonsterGrowupCfgOf final : public IMonsterGrowupCfg {
public:
    using Row = typename Table::Record;

    explicit MonsterGrowupCfgOf(const Table& table) : table_(table) {}

    void Init() override {
        _monsterGrowupCfg = table_.DataList().empty() ? nullptr : table_.DataList().front();
    }
    // Only once past the current row's end, and only into a row that holds the
    // time strictly; in a gap the search repeats on the next call.
    bool Update(Vell::FP TotalTime) override {
        if (_monsterGrowupCfg == nullptr) return false;
        const auto& range = _monsterGrowupCfg->TimeRage;
        const Vell::FP end = range.size() >= 2 ? Vell::FP(range[1]) : Vell::FP{};
        if (TotalTime <= end) return false;
        for (const Row* r : table_.DataList())
            if (cfg::Rules::WindowHolds(r->TimeRage, TotalTime)) {
                _monsterGrowupCfg = r;
                return true;
            }
        return false;
    }
    std::int64_t GetHpBaseGrowup() const override {
        return _monsterGrowupCfg ? _monsterGrowupCfg->HpBaseGrowup : 0;
    }
    std::int64_t GetHpCahpterGrowup() const override {
        return _monsterGrowupCfg ? _monsterGrowupCfg->HpCahpterGrowup : 0;
    }
    std::int64_t GetAttkBaseGrowup() const override {
        return _monsterGrowupCfg ? _monsterGrowupCfg->AttkBaseGrowup : 0;
    }
    std::int64_t GetAttkCahpterGrowup() const override {
        return _monsterGrowupCfg ? _monsterGrowupCfg->AttkCahpterGrowup : 0;
    }

private:
    const Table& table_;
    const Row* _monsterGrowupCfg = nullptr;
};

using CommonMonsterGrowupCfg = MonsterGrowupCfgOf<cfg::Combat::FFMonsterGrowup>;
using EliteMonsterGrowupCfg = MonsterGrowupCfgOf<cfg::EliteMonsterGrowup>;

// The attack and HP growth of the running chapter battle, in ten-thousandths;
// the first row's own values are never added.
class ChapterMonsterGrowup {
public:
    void Init(std::int32_t chapterId, IMonsterGrowupCfg& monsterGrowupCfg) {
        _chapterId = chapterId;
        _cfg = &monsterGrowupCfg;
        _cfg->Init();
        _totalMonsterAttackGrowup = _totalMonsterHpGrowup = 10000;
    }
    void UpdateCurr(Vell::FP TotalTime) {
        if (_cfg == nullptr || !_cfg->Update(TotalTime)) return;
        const std::int64_t step = (std::int64_t{_chapterId} - 1) / 5;
        _totalMonsterHpGrowup += _cfg->GetHpBaseGrowup() + _cfg->GetHpCahpterGrowup() * step;
        _totalMonsterAttackGrowup += _cfg->GetAttkBaseGrowup() + _cfg->GetAttkCahpterGrowup() * step;
    }
    std::int64_t GetTotalMonsterHpGrowup() const { return _totalMonsterHpGrowup; }
    std::int64_t GetTotalMonsterAttackGrowup() const { return _totalMonsterAttackGrowup; }

private:
    IMonsterGrowupCfg* _cfg = nullptr;
    std::int64_t _totalMonsterAttackGrowup = 10000;
    std::int64_t _totalMonsterHpGrowup = 10000;
    std::int32_t _chapterId = 0;
};

}  // namespace App::Runtime::Progression
