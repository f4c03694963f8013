#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Heroes/HeroAnimationData.h"
#include "App/Runtime/Heroes/HeroApi.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroRecords.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Oru/Core/UI/UIToastParam.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::Heroes {

class DecorationModel;
class TalentSystem;

// What the hero system asks of features and services outside it. Each is
// set to the real service at construction; tests and the composition root
// may replace them.
struct HeroSystemHooks {
    std::function<void(const std::string&)> Toast;
    std::function<void(const Oru::Core::UI::UIToastParam&)> ToastWith;
    // The push-gift feature looks at a shortage; `done` runs when it has.
    std::function<void(std::vector<std::int32_t> itemIds, std::function<void()> done)> PushGiftCheckProp;
    std::function<std::int64_t(std::int32_t itemId)> ItemCount;
    std::function<bool(std::int32_t itemId)> HasItem;
    std::function<void(const std::string& key, std::int32_t level)> UserSet;
    std::function<void(const char* path)> PlaySound;
    std::function<void(std::shared_ptr<HeroUpLevelSuccessViewParam>)> OpenUpLevelSuccess;
    std::function<void(std::shared_ptr<HeroUpStarSuccessViewParam>)> OpenUpStarSuccess;
};

// Keeps the hero model in step with the server and runs the player's hero
// actions. No request carries a callback: replies arrive by subscription,
// whatever envelope carries them.
class HeroSystem final : public Oru::Core::Architecture::AbstractSystem,
                         public Common::IClearData,
                         public Common::IHeroAttrQueries,
                         public Common::IHeroAllAttrQueries {
public:
    static constexpr std::int32_t kLevelItemId = 100008;
    static constexpr std::int32_t kUniversalShardId = 210010;
    static constexpr float kToastStepSeconds = 0.5f;

    HeroSystem();
    ~HeroSystem() override;

    HeroSystemHooks Hooks;
    void SetApi(std::unique_ptr<HeroApi> api) { _heroApi = std::move(api); }

    void ClearData() override;

    void OnGetHeroDataListResponse(const google::protobuf::Message& msg);
    void OnGetBattleHeroIdResponse(const google::protobuf::Message& msg);
    void OnUnLockHeroResponse(const google::protobuf::Message& msg);
    void OnChangeGoIntoBattleResponse(const google::protobuf::Message& msg);
    void OnUpHeroLevelResponse(const google::protobuf::Message& msg);
    void OnUpHeroStarResponse(const google::protobuf::Message& msg);

    void UpHeroLevel(std::int32_t heroId);
    void UpHeroStar(std::int32_t heroId);
    void ChangeGoIntoBattle(std::int32_t id);
    void Conversion(std::int32_t heroDebrisId, std::int32_t num);

    Hero* GetHeroByHeroId(std::int32_t heroId) const;
    // The hero marked in battle. While none is, the default hero stands in
    // and each call asks the server to mark it; null when the default hero
    // is not held either.
    Hero* GetIsGoIntoBattle();
    std::span<const cfg::item::Simple> GetUpLevelConsume(std::int32_t level) const;
    const cfg::item::Simple* GetUpStarConsume(const Hero& hero) const;
    std::pair<bool, std::vector<cfg::item::Simple>> IsCanUpStarUp(const Hero& hero) const;
    std::vector<const cfg::Hero::LevelUpSkillS*> GetUpSkillList(std::int32_t heroId) const;
    std::pair<std::int32_t, std::int32_t> GetUpTalentList(std::int32_t heroId) const;
    std::vector<HeroIconItemData> GetHeroIconItemDatas() const;
    std::vector<HeroAttrItemData> GetHeroAttrItemDatas() const;

    // What the battle and the growth features take from the battle hero.
    using SkillPair = std::pair<std::int32_t, std::int32_t>;  // skill id, level
    using AttrMap = std::map<cfg::Role::AttrType, std::int64_t>;
    // 0 when no battle hero can be found.
    std::int32_t GetBattleHeroId();
    std::vector<SkillPair> GetBattleHeroSkills();
    std::vector<SkillPair> GetBattleHeroExclusiveSkillsByLevel(std::int32_t level);
    std::vector<SkillPair> GetBattleHeroExclusiveSkillsByLevel(std::int32_t heroId, std::int32_t level) const;
    std::vector<std::int32_t> GetBattleHeroSkillTreasureIdList();
    std::int32_t GetBattleHeroStarAdditionID();
    std::int32_t GetBattleHeroStarHaloSkinID();
    AttrMap GetHeroSkillAddAttrs() const;
    float GetBattleHeroFinalAttrByAttType(cfg::Role::AttrType attrType) const;
    float GetAllHeroAttrByAttrType(cfg::Role::AttrType attrType) const override;
    AttrMap GetHeroFinalAttrs() const;
    float GetAllHeroFinalAttrByAttrType(cfg::Role::AttrType attrType) const;
    std::pair<std::int64_t, std::int64_t> HeroAttackAndHp() const override;
    // The hero list as the shared power rules read it, in list order.
    std::vector<cfg::Rules::HeldHero> HeldHeroes() const;
    // 0 for a hero not held.
    std::int32_t GetHeroSkinIdByHeroId(std::int32_t heroId) const;
    std::int32_t GetHeroWeaponIdByHeroId(std::int32_t heroId) const;

    // Hero looks for display; null without the hero's catalogue row.
    std::shared_ptr<HeroAnimationData> GetHeroAnimationDataByHeroId(std::int32_t id) const;
    // Another player's loadout: needs no state of this system.
    static std::shared_ptr<HeroAnimationData> GetHeroAnimationDataByHeroIdBySetValue(
        std::int32_t HeroID, std::int32_t skinid, std::int32_t skinStar, std::int32_t weaponid,
        std::int32_t weaponStar, std::int32_t wingid);
    std::shared_ptr<HeroAnimationData> GetBattleHeroAnimationData();
    std::shared_ptr<HeroAnimationData> GetBattleHeroAnimationDataByHero(const Hero* hero) const;
    std::shared_ptr<HeroAnimationData> GetBattleHeroAnimationDataByHeroCid(std::int32_t herocid) const;
    // The player's worn wing, whichever hero is shown; null without one.
    const cfg::WingCfg* GetWearWingCfg() const;

protected:
    void OnInit() override;

private:
    const cfg::Hero::UpStarData* CurrentStarEntry();
    // The hero GetIsGoIntoBattle finds, without asking the server to mark one.
    const Hero* BattleHeroOrDefault() const;
    void ApplyHeroList(const google::protobuf::RepeatedPtrField<::App::HeroInfoData>& list);
    void PlayUpLevelEffect(const Hero& hero);
    void UpLoadingHeroLevelByName(const Hero& hero);
    std::shared_ptr<Hero> Shared(std::int32_t heroId) const;

    HeroModel* _heroModel = nullptr;
    TalentSystem* _talentSystem = nullptr;
    DecorationModel* _decorationModel = nullptr;
    std::unique_ptr<HeroApi> _heroApi;
    std::vector<Vell::Timer> _toastTimers;
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Heroes
