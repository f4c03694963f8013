#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Growth/Artifacts/ArtifactApi.h"
#include "App/Runtime/Growth/Artifacts/ArtifactInfo.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Growth::Artifacts {

class ArtifactModel;

using AttrValueMap = std::map<cfg::Role::AttrType, std::int64_t>;

// What the system opens and reports outside the feature; a test replaces them.
struct ArtifactSystemHooks {
    // The artifact tips popup for one artifact id.
    std::function<void(std::int32_t id)> OpenTips;
    std::function<void(const std::string& name, const Oru::App::Stats::StatsProperties& props)> Track;
    std::function<void(const Oru::App::Stats::StatsProperties& props)> UserSet;
};

// The artifact rules: local checks before each request, the model written only
// from replies and pushes, and the attribute sums the battles read.
class ArtifactSystem final : public Oru::Core::Architecture::AbstractSystem,
                             public Common::IClearData,
                             public Common::IArtifactQueries,
                             public Common::IArtifactBattleQueries,
                             public Common::IArtifactLoadoutQueries {
public:
    ArtifactSystem();
    ~ArtifactSystem() override;

    void ClearData() override;

    bool IsUnlock() const override;
    void ArtifactUpLevel(std::int32_t id);
    void ArtifactUpStar(std::int32_t id);
    void ToBattle(std::int32_t id);
    void EnterArtifact();
    void ShowArtifact(std::int32_t id, std::int64_t num, const std::vector<std::int32_t>& specialId,
                      bool isBeforeGet);

    static const cfg::ArtifactLevelStarData* GetArtifactLevelStarData(std::int32_t star,
                                                                      cfg::TypeQuality quality);
    static std::span<const cfg::item::Simple> GetUpLevelCostByQualityAndLevel(cfg::TypeQuality quality,
                                                                              std::int32_t currLevel);
    static bool CostsIsEnough(std::span<const cfg::item::Simple> costs);
    // The highest star; 0 without star rows.
    static std::int32_t MaxStar();
    static cfg::TypeQuality QualityOf(const cfg::ArtifactCfg& cfg);

    std::int64_t GetArtifactAttrValue(std::int32_t id) const;
    AttrValueMap GetPassiveArtifactSkillAttr(std::int32_t cid) const;
    AttrValueMap GetAllAttrTotalValue() const;
    std::int64_t GetAttrTotalValueByType(cfg::Role::AttrType attrType) const;
    bool ArtifactIsCanUpLevel(const ArtifactInfo& info) const;
    bool ArtifactIsCanUpStar(const ArtifactInfo& info) const;
    bool HaveArtifactCanUpLevelOrStar() const override;
    bool IsHaveNewArtifact() const override;
    const ArtifactInfo* GetCurrBattleArtifact() const;
    std::int32_t GetCurrBattleArtifactTreasureId() const;
    std::pair<std::int32_t, std::int32_t> GetSkillAndLevelAndLevelLimit(std::int32_t cid) const;
    // The "artifact" user property: name:level of every row, in the artifact list's current order.
    std::string ArtifactSummary() const;
    void UpLoadArtifact() const;
    // The artifact screen's last sort of the artifact list (ids); the table itself is read-only,
    // so the order is kept here. Rows it does not name follow in file order.
    void SetArtifactListOrder(std::vector<std::int32_t> ids) { _artifactListOrder = std::move(ids); }

    Common::IArtifactBattleQueries::AttrTotals AllArtifactAttrTotals() const override;
    std::optional<Common::BattleArtifactState> BattleArtifact() const override;
    std::int32_t BattleArtifactTreasureId() const override { return GetCurrBattleArtifactTreasureId(); }
    // In id order.
    std::vector<Common::LoadoutArtifact> AllArtifacts() const override;
    std::int32_t CurrBattleArtifact() const override;

    // The pushes, as the transport delivers them.
    void OnAddArtifact(const google::protobuf::Message& msg);
    void UpdateArtifactSkillLevel(const google::protobuf::Message& msg);

    // Replaces the endpoint, for tests that answer in place of the server.
    void SetApi(std::unique_ptr<ArtifactApi> api) { _api = std::move(api); }

    ArtifactSystemHooks Hooks;

protected:
    void OnInit() override;

private:
    // The reply's message when it came and says success; logs the failure otherwise.
    static bool Failed(const Oru::App::ReplyPtr& reply, const char* what);
    void SendCanUpEvent() const;

    ArtifactModel* _artifactModel = nullptr;
    std::unique_ptr<ArtifactApi> _api;
    std::vector<std::int32_t> _artifactListOrder;
    Common::Subscriptions subscriptions_;
    Common::ItemManager::ValueListener balanceListener_;
    Common::ItemManager::ShowAction showAction_;
    bool registered_ = false;
    // Callbacks and listeners that outlive the system find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Growth::Artifacts
