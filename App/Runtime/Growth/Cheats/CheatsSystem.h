#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Item.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Growth/Cheats/CheatsApi.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Growth {

class CheatsModel;

// What the cheats system asks of services outside it; each is the real service
// unless a test replaces it.
struct CheatsSystemHooks {
    std::function<bool(std::int32_t itemId, std::int64_t num)> IsEnough;
    std::function<void()> PlayUpgradeSound;
    std::function<void(const std::string& name, const Oru::App::Stats::StatsProperties&)> Track;
    // The first-look book tip; without the next-level column when `isShowAfterAttr` is false.
    std::function<void(std::int32_t id, bool isShowAfterAttr)> OpenTips;
};

// The cheat books' rules: pushed copies, single and one-key intensify, the
// upgrade tests of the cheats tab and the bonus a book gives in battle.
class CheatsSystem final : public Oru::Core::Architecture::AbstractSystem,
                           public Common::IClearData,
                           public Common::ICheatsBattleQueries {
public:
    using Simple = cfg::item::Simple;
    using CfgList = std::vector<const cfg::Cheatsment::CheatsCfg*>;
    using FetterList = std::vector<const cfg::Cheatsment::CheatsFetterCfg*>;

    CheatsSystem();
    ~CheatsSystem() override;

    CheatsSystemHooks Hooks;
    void SetApi(std::unique_ptr<CheatsApi> api) { _api = std::move(api); }

    void ClearData() override;

    // Push handler of pushed copies.
    void OnAddEuip(const ::Server::AddCheatsResponse& push);
    void ShowTips(std::int32_t id, std::int64_t num, const std::vector<std::int32_t>& specialid,
                  bool isBeforeGet);
    void IntensifyCheats(std::int32_t id);
    // The cost column of row `targetLevel` by the book's quality; none when the
    // book is unknown, not owned, the row is missing or the quality has no column.
    const Simple* GetTargetLevelIntensifyCost(std::int32_t id, std::int32_t targetLevel) const;
    bool CostIsEnough(std::int32_t id, std::int64_t num) const;
    // True for null.
    bool CostIsEnough(const std::vector<Simple>* costs) const;
    bool IsLevelUplimit(const ::App::CheatsInfoData& Cheats) const;
    // The bonus fraction of the attribute the book raises; 0 outside the rows.
    float GetCheatsFinalAttr(std::int32_t id, std::int32_t level, std::int32_t star) const override;
    static float GetCheatsFinalAttr(const cfg::Cheatsment::CheatsCfg* cfg, std::int32_t level,
                                    std::int32_t star);
    CfgList GetFetterCheatss(std::int32_t partId) const;
    FetterList GetPartsByType(std::int32_t type) const;
    bool HaveCanIntensifyCheats() const;
    bool IsIntensifyCostNotEnough() const;
    void OneKeyIntensify();
    // Summed per item in order of first appearance; none when `startLevel` is
    // at the top or the book is unknown or not owned.
    std::optional<std::vector<Simple>> GetCurrLevelToTargetLevelCost(std::int32_t id, std::int32_t startLevel,
                                                                     std::int32_t endLevel) const;
    std::int64_t GetCurrLevelToTargetLevelCostSelfNum(std::int32_t id, std::int32_t startLevel,
                                                      std::int32_t endLevel) const;
    // The owned books as the server lists them; empty on failure.
    Vell::Task<std::vector<Common::BattleCheatState>> GetBattleCheats() const override;
    CfgList GetCheatsCfgsByQuality(cfg::TypeQuality quality) const;
    bool IsHave(std::int32_t id) const;

    // The row count of the intensify table, the top level.
    std::int32_t MaxLevel() const;
    bool IsUpdating() const { return _beUpdating; }

protected:
    void OnInit() override;

private:
    void Release();

    CheatsModel* _model = nullptr;
    std::unique_ptr<CheatsApi> _api;
    bool _beUpdating = false;
    Common::Subscriptions subscriptions_;
    Oru::Core::Action<std::int32_t, std::int64_t, const std::vector<std::int32_t>&, bool> showTips_;
    bool listening_ = false;
};

}  // namespace App::Runtime::Growth
