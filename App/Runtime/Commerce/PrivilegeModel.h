#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Commerce {

// Where the model reports a level-up; the stats service unless a test replaces it.
struct PrivilegeModelHooks {
    std::function<void(const std::string& name, const Oru::App::Stats::StatsProperties&)> Track;
    std::function<void(const Oru::App::Stats::StatsProperties&)> UserSet;
};

// The privilege level the "VipExp" balance reaches and the caps of its row. The rows are looked up by level
// when read, so no row is held across a table swap.
class PrivilegeModel final : public Oru::Core::Architecture::AbstractModel,
                             public Common::IPrivilegeQueries,
                             public Common::IPrivilegeLevelQueries {
public:
    // The mask has a bit for each level up to this one.
    static constexpr std::int32_t kMaxGiftLevel = 63;

    PrivilegeModel();

    std::int64_t PrivilegeValue = 0;
    std::int32_t QuickHangUpGainMaxCountValue = 0;
    std::int32_t HangUpTimeLimit = 0;
    std::int32_t WatchADCollegeBadgeCount = 0;
    std::int32_t EquipContentLimit = 0;
    std::int32_t CheatsCountLimit = 0;
    float BattleGoldGainPercent = 0;
    float HangUpGoldGainPercent = 0;
    std::int64_t PrivilegeGiftState = 0;
    std::int32_t MaxPrivilegeLevel = 0;
    bool Init = false;
    bool HasRedDot = false;
    PrivilegeModelHooks Hooks;

    // IPrivilegeQueries / IPrivilegeLevelQueries
    bool IsHasRedDot() const override { return HasRedDot; }
    std::int32_t PrivilegeLevel() const override { return level_; }
    std::int32_t EnergyLimit() const override { return energyLimit_; }
    // The row of the current level, the first row before any balance; null without rows.
    const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg() const override;
    std::int32_t QuickHangUpGainMaxCount() const override { return QuickHangUpGainMaxCountValue; }

    // The next row, the current one at the top level.
    const cfg::Shop::PrivilegeCfg* TarPrivilegeCfg() const;
    const cfg::Shop::CardPoolCfg* CheatsBoxPoolCfg() const;
    const cfg::Shop::CardPoolCfg* EquipBoxPoolCfg() const;
    const cfg::Shop::CardPoolCfg* PetBoxPoolCfg() const;

    void UpdatePrivilegeLevel(std::int64_t privilegeValue);
    void UpdatePrivilegeGiftState(std::int64_t giftState) override { PrivilegeGiftState = giftState; }
    // The first row, in table order, of that level; null without one.
    const cfg::Shop::PrivilegeCfg* GetPrivilegeCfgByPrivilegeLevel(std::int32_t level) const;
    // Back to a player without privilege, so that the next account's first update is silent again.
    void Reset();

protected:
    void OnInit() override;

private:
    std::int32_t level_ = 0;
    std::int32_t nextLevel_ = 0;
    std::int32_t energyLimit_ = 0;
    bool hasRow_ = false;
};

}  // namespace App::Runtime::Commerce
