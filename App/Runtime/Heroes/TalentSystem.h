#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Heroes/TalentApi.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Heroes {

// The effect of one talent kind.
struct TalentAdditionData {
    std::map<cfg::Role::AttrType, std::int64_t> Attrs;
    std::int64_t Value = 0;
};

// The kinds of talent beans, one per class of the design data's family.
enum class TalentKind {
    None,
    UpLevelAddAttr,
    AddAttrToHeroId,
    AddAttrToPet,
    AddHurtToSkill,
    GetHurtReboundDamage,
    AttackHealthGainedToHurt,
    ProbabilityOfAttackHurt,
    GetHurtHealthGained,
    AddAttrToEquipMainValue,
    PassGoldBonus,
    InLevelRefreshCheatsEnhance,
    DropSSREquipEnhance,
    HangUpGoldEnhance,
    PetUpLevelAddHeroCritAttr,
};

using Common::TalentRefreshEvent;

// The active and in-battle talent lists the server reports, and the sums
// other features take from them. Nothing is cached: the lists are short and
// the getters run on screen refreshes and battle starts.
class TalentSystem final : public Oru::Core::Architecture::AbstractSystem,
                           public Common::IClearData,
                           public Common::ITalentQueries,
                           public Common::IPetTalentQueries,
                           public Common::ITalentBattleQueries {
public:
    // Longer lists are cut: no design data has as many talents.
    static constexpr std::size_t kMaxTalents = 10'000;
    // A pet's level as the pet crit sum reads it; unset, the pet model's.
    using PetLevelLookup = std::function<std::optional<std::int32_t>(std::int32_t petId)>;

    void ClearData() override;
    void OnGetActivatedTalentResponse(const google::protobuf::Message& msg);

    const std::vector<std::int32_t>& AlreadyTalentList() const { return _alreadyTalentList; }
    std::vector<std::int32_t> AlreadyIsBattleTalentList() const override {
        return _alreadyIsBattleTalentList;
    }

    static TalentKind KindOf(const cfg::Talent::TalentSkillType* bean);
    const cfg::Talent::TalentSkillCfg* GetTalentSkillCfgById(std::int32_t talentId) const;
    TalentKind GetTalentTypeById(std::int32_t talentId) const;
    std::vector<std::int32_t> GetAlreadyTalentIdByType(TalentKind kind) const;
    std::optional<TalentAdditionData> GetTalentEffectById(std::int32_t talentId) const;
    std::optional<TalentAdditionData> GetTalentEffectByType(const cfg::Talent::TalentSkillType* type) const;

    float GetAttrValueByAttrType(cfg::Role::AttrType attrType) const override;
    float GetUpLevelAddAttrByHeroId(std::int32_t heroId, cfg::Role::AttrType attrType) const;
    float GetDecorationAddAttrByHeroId(std::int32_t heroId, cfg::Role::AttrType attrType) const;
    float GetTalentBySkillId(std::int32_t skillId) const;
    float GetAddAttrToEquipMainValueTalent(cfg::item::EquipPartType part) const override;
    float GetHurtReboundDamage() const;
    float GetAttackHealthGainedToHurt() const;
    float GetProbabilityOfAttackHurt() const;
    float GetToHurtHealthGained() const;
    float GetAddPassGoldBonus() const;
    float GetInLevelRefreshCheatsEnhance(std::span<const std::int32_t> fetterIds) const;
    float GetDropSSREquipEnhance() const;
    float GetHangUpGoldEnhance() const override;
    float GetPetUpLevelAddHeroCritAttr(std::int32_t petId) const override;
    std::vector<std::int32_t> GetTreasureIds() const;
    // The lists in force and the hero and pet levels their effects read, as
    // the shared power rules take them.
    const cfg::Rules::ActiveTalents& Active() const;
    cfg::Rules::TalentReads Reads() const;

    PetLevelLookup PetLevel;

protected:
    void OnInit() override;

private:
    bool Counts(const cfg::Talent::TalentSkillCfg& row) const;
    // The kind's counted beans that pass `filter`, each adding `take` of its
    // effect to a 64-bit sum, given back in single precision.
    template <class Bean, class Filter, class Take>
    float Sum(TalentKind kind, Filter filter, Take take) const;

    TalentApi _talentApi;
    std::vector<std::int32_t> _alreadyTalentList;
    std::vector<std::int32_t> _alreadyIsBattleTalentList;
    // Both lists as the rules take them, made once per reply: every talent
    // query reads them, the battle's among them.
    cfg::Rules::ActiveTalents _active;
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Heroes
