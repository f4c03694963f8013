#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Heroes/DecorationApi.h"
#include "App/Runtime/Heroes/HeroAnimationData.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Heroes {

class DecorationModel;
class HeroModel;
class HeroSystem;

// The decoration screens' tabs, numbered apart from the kinds (1 skin, 2
// weapon) the server and the lists use; never sent.
enum class DecorationType : std::int32_t { None = 0, Weapon = 1, Clothes = 2, Wing = 3 };

// One amount of a cost, copied out of the design data so a list outlives a
// table swap.
struct DecorationCost {
    std::int32_t Id = 0;
    std::int64_t Num = 0;
};

// One row of a decoration list, built fresh for each request.
struct DecorationDataInfo {
    std::int32_t Id = 0;
    std::int32_t Type = 0;
    bool IsUnLock = false;
    std::int32_t Star = 0;
    std::int64_t DebrisNum = 0;
    std::int32_t HeroId = 0;
    std::string Name;
    // Absent without an up-star record.
    std::optional<std::string> Desc;
    std::vector<std::string> AttrTitleDesc;
    std::vector<std::string> CurAddAttrDesc;
    std::vector<std::string> NextAddAttrDesc;
    // The cost of the next star; empty when there is none.
    std::vector<DecorationCost> NeedUpStarSimples;
    std::int32_t MaxStar = 0;
};

// The battle looks of the battle hero; 0 means none.
struct BattleRoleDecorationData {
    std::int32_t RoleSkinId = 0;
    std::int32_t RoleWeaponId = 0;
    std::int32_t RoleWingId = 0;
    std::int32_t PetId = 0;
};

using Common::RefreshModelEvent;
using Common::RefreshUpStarDecorationEvent;
// The decoration screen switched to another hero.
struct DecorationSubViewRefreshEvent {
    std::int32_t HeroId = 0;
};
// A preview look is ready to be shown.
struct SelectTempModelEvent {
    std::shared_ptr<HeroAnimationData> Data;
};

// Applies the decoration replies (the snapshot, wearing and star-ups), sends
// the wear and star-up requests and builds what the decoration screens show.
class DecorationSystem final : public Oru::Core::Architecture::AbstractSystem,
                               public Common::IClearData,
                               public Common::IDecorationAttrQueries {
public:
    static constexpr std::int32_t kDecorationItemType = 83;

    DecorationSystem();

    struct Hooks {
        std::function<void(const std::string&)> Toast;
        std::function<void()> CloseUpStarView;
        // The decoration tip: item id, kind, hero.
        std::function<void(std::int32_t, std::int32_t, std::int32_t)> OpenTip;
    } Hooks;
    void SetApi(std::unique_ptr<DecorationApi> api) { _api = std::move(api); }

    void ClearData() override;
    void OnGetDecorationData(const google::protobuf::Message& msg, bool isCheckRedPoint = true);
    void OnPutOnDecorationResponse(const google::protobuf::Message& msg);
    void OnDecorationUpStarResponse(const google::protobuf::Message& msg);

    // None for a tab without decorations (None, Wing).
    std::optional<std::vector<DecorationDataInfo>> GetDecorationDataByHeroIdAndType(
        std::int32_t heroId, DecorationType type) const;
    void PutOnDecoration(const DecorationDataInfo& dataInfo, bool isPutOn);
    void UpStar(const DecorationDataInfo& dataInfo);
    void ChangeHero(std::int32_t heroId);
    void SelectTempModel(const DecorationDataInfo& dataInfo);
    // None without a battle hero.
    std::optional<BattleRoleDecorationData> GetBattleRoleDecorationData();
    std::vector<std::int32_t> GetAllDecorationTalentList() const;
    // The held skins and weapons as the shared power rules read them.
    std::vector<cfg::Rules::HeldDecoration> HeldDecorations() const;
    float GetAttrValueByAttrType(cfg::Role::AttrType attrType) const override;
    void ShowItemTips(std::int32_t id, std::int64_t num, const std::vector<std::int32_t>& Specialid,
                      bool isBeforeGet);

protected:
    void OnInit() override;

private:
    HeroSystem* Heroes() const;

    DecorationModel* _model = nullptr;
    HeroModel* _heroModel = nullptr;
    std::unique_ptr<DecorationApi> _api;
    Common::ItemManager::ShowAction _showTips;
    bool _showTipsRegistered = false;
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Heroes
