// The player's fighter from its growth, its skill slots, treasures and the
// cheat and fetter bonuses of a battle run.
#include <algorithm>
#include <array>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/CheatRules.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/RecordKind.h"
#include "App/Runtime/BattleModes/BaseBattleSystem.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/BattleModes/StarterHero.h"
#include "fmt/format.h"

namespace App::Runtime::System {

using namespace App::Runtime::Battle;
using namespace App::Runtime::BattleModes;
using cfg::Role::AttrType;

namespace {
template <class V>
const V* Find(const std::vector<std::pair<AttrType, V>>& map, AttrType key) {
    for (const auto& [k, v] : map)
        if (k == key) return &v;
    return nullptr;
}

void Add(std::vector<std::pair<AttrType, std::int64_t>>& map, AttrType key, std::int64_t value) {
    for (auto& [k, v] : map)
        if (k == key) {
            v += value;
            return;
        }
    map.emplace_back(key, value);
}

void Set(std::vector<std::pair<AttrType, std::int64_t>>& map, AttrType key, std::int64_t value) {
    for (auto& [k, v] : map)
        if (k == key) {
            v = value;
            return;
        }
    map.emplace_back(key, value);
}

bool Lists(const cfg::Cheatsment::CheatsCfg* cfg, int fetterId) {
    return cfg != nullptr && std::find(cfg->Fetter.begin(), cfg->Fetter.end(), fetterId) != cfg->Fetter.end();
}

void AddTo(AttributeDataRoleBase& attrs, AttrType type, std::int64_t value) {
    attrs.SetValue(type, attrs.GetValue(type) + value);
}
}  // namespace

BattleRoleData BattleSystemBase::GetHeroBattleRoleData(const AttrMap* enhances) {
    if (Hooks().battleHero) return Hooks().battleHero();
    const IBattleGrowth& g = Growth();
    const auto [finalAttack, finalHP] = g.GetFinalAttrValue();
    const auto pets = g.GetAllPetFinalAttr();
    static constexpr std::array<AttrType, 2> kSuitIgnore{AttrType::Attack, AttrType::HP};
    const auto suit = g.GetEquipSuitAttr(kSuitIgnore);
    const auto artifacts = g.GetAllArtifactAttrTotalValue();
    const auto veins = g.GetAllVeinAttrValue();
    AttrMap map;
    for (const cfg::Role::AttrCfg* row : Tables().Attr()->DataList()) {
        if (row->IsInBattle != 1) continue;
        const AttrType key = row->Key;
        float sum = g.GetBattleHeroFinalAttrByAttType(key) + g.GetTalentAttrValueByAttrType(key);
        if (const float* v = Find(pets, key)) sum += *v;
        if (const std::int64_t* v = Find(artifacts, key)) sum += static_cast<float>(*v);
        if (const std::int64_t* v = Find(suit, key))
            sum += static_cast<float>(row->IsPercentage == 1 ? *v * 100 : *v);
        if (const double* v = Find(veins, key)) sum += static_cast<float>(static_cast<std::int64_t>(*v));
        if (sum > 0) Add(map, key, static_cast<std::int64_t>(sum));
    }
    Set(map, AttrType::HP, finalHP);
    Set(map, AttrType::Attack, finalAttack);
    for (const auto& [k, v] : BattleBaseRates(Tables())) Add(map, k, v);
    if (enhances != nullptr)
        for (const auto& [k, v] : *enhances) Add(map, k, v);

    BattleRoleData data;
    data.heroTid = heroId;
    for (const auto& [k, v] : map) data.extraAttr.roleAttrs.emplace_back(k, v);
    const IBattleGrowth::Decoration deco = g.GetBattleRoleDecorationData();
    if (deco.PetId > 0) data.petId = deco.PetId;
    if (deco.RoleWingId > 0) data.wingSkinID = deco.RoleWingId;
    if (deco.RoleWeaponId > 0) data.weaponSkinID = deco.RoleWeaponId;
    if (deco.RoleSkinId > 0) data.clothID = deco.RoleSkinId;
    if (auto arti = g.GetCurrBattleArtifact()) data.artiList.push_back(*arti);
    if (const int halo = g.GetBattleHeroStarHaloSkinID(); halo > 0) data.haloSkinID = halo;
    return data;
}

void BattleSystemBase::InitHeroExclusiveData() {
    InitHeroExclusiveDataInternal(*GetHeroSkill(), Growth().GetBattleHeroSkills(), HeroExclusiveSkillLevel);
}

void BattleSystemBase::InitHeroExclusiveDataByLevel() {
    InitHeroExclusiveDataInternal(*GetHeroSkill(),
                                  Growth().GetBattleHeroExclusiveSkillsByLevel(HeroExclusiveSkillLevel),
                                  HeroExclusiveSkillLevel);
}

void BattleSystemBase::InitHeroExclusiveDataInternal(BattleSkillInfo& skillInfo,
                                                     const std::vector<std::pair<int, int>>& skillList,
                                                     int heroExclusiveSkillLevel) {
    for (const cfg::Combat::FFHeroSkillsCfg* row : Tables().FFHeroSkills()->DataList()) {
        if (row->SkillType != 1 || row->Level != heroExclusiveSkillLevel ||
            row->SubIds.size() != skillList.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < skillList.size(); ++i)
            same = same && row->SubIds[i] == skillList[i].first;
        if (!same) continue;
        skillInfo.Id = row->ID;
        skillInfo.Level = heroExclusiveSkillLevel;
        skillInfo.GroupId = row->GroupId;
        skillInfo.Cfg = row;
        skillInfo.SkillInfos = skillList;
        return;
    }
}

void BattleSystemBase::AddTreasureToMainGamePlayer(int treasureId) {
    Role* p = GetPlayer();
    if (p == nullptr) return;
    p->AddNewTreasure(treasureId, false, true);
    if (const auto* t = Tables().FFTreasure()->GetOrDefault(treasureId); t && _chapterBattleResManager)
        for (int skill : t->AddSkills) _chapterBattleResManager->PreLoadSkill(skill);
}

int BattleSystemBase::GetFetterNum(const std::vector<BattleCheats>& cheats, int partId) {
    int n = 0;
    const auto* table = Tables().Cheats();
    for (const BattleCheats& c : cheats)
        if (c.IsLearned() && Lists(table->GetOrDefault(c.id), partId)) ++n;
    return n;
}

int BattleSystemBase::GetFetterNum(int partId) {
    return GetFetterNum(model().Cheats(), partId);
}

bool BattleSystemBase::FetterIsCanUp(int fetterId) {
    int a = 0;
    for (const BattleCheats& c : model().Cheats())
        if (c.IsLearned() && Lists(c.cfg, fetterId)) ++a;
    const auto* row = Tables().CheatsFetter()->GetOrDefault(fetterId);
    if (row == nullptr) return false;
    int b = -1;
    for (std::size_t i = 0; i < row->FettersNum.size(); ++i)
        if (a >= row->FettersNum[i]) b = static_cast<int>(i);
    if (static_cast<std::size_t>(b + 1) == row->FettersNum.size()) return false;
    return a + 1 >= row->FettersNum[static_cast<std::size_t>(b + 1)];
}

std::vector<std::pair<int, int>> BattleSystemBase::CheckAndAddFetter(Role& role,
                                                                     const std::vector<BattleCheats>& cheats,
                                                                     std::set<std::string>& activeFetter) {
    std::vector<std::pair<int, int>> out;
    bool added = false;
    const auto* treasures = Tables().FFTreasure();
    for (const cfg::Cheatsment::CheatsFetterCfg* row : Tables().CheatsFetter()->DataList()) {
        const int n = GetFetterNum(cheats, row->Id);
        for (std::size_t i = 0; i < row->FettersNum.size(); ++i) {
            if (n < row->FettersNum[i]) continue;
            std::string key = fmt::format("{0}_{1}", row->Id, row->FettersNum[i]);
            if (!activeFetter.insert(std::move(key)).second) continue;
            out.emplace_back(row->Id, static_cast<int>(i));
            if (i < row->FetterSkills.size() && treasures->GetOrDefault(row->FetterSkills[i]) != nullptr) {
                role.AddNewTreasure(row->FetterSkills[i], false, true);
                added = true;
            }
        }
    }
    if (added) role.DoRefreshAttribute();
    return out;
}

std::vector<std::pair<int, int>> BattleSystemBase::CheckAndAddFetter() {
    Role* p = GetPlayer();
    if (p == nullptr) return {};
    return CheckAndAddFetter(*p, model().Cheats(), activeFetter);
}

int BattleSystemBase::GetActiveFetterNum(const std::vector<BattleCheats>& Cheats, int FetterType) {
    std::vector<std::pair<int, int>> counts;
    auto count = [&](int fetter) {
        for (auto& [id, n] : counts)
            if (id == fetter) {
                ++n;
                return;
            }
        counts.emplace_back(fetter, 1);
    };
    for (const BattleCheats& c : Cheats) {
        if (!c.IsLearned() || c.cfg == nullptr) continue;
        // The first two fetters of its list, as many of them as it has.
        for (std::size_t i = 0; i < c.cfg->Fetter.size() && i < 2; ++i) count(c.cfg->Fetter[i]);
    }
    int active = 0;
    for (const auto& [id, n] : counts) {
        const auto& row = Tables().CheatsFetter()->Get(id);
        if (cfg::Rules::ActiveFetterLevels(row, n) < 1) continue;
        if (FetterType == 0 || FetterType == row.FetterType) ++active;
    }
    return active;
}

void BattleSystemBase::ModifyAttr(const Role& role, BattleCheatAttrCache& cheatAttrCache,
                                  AttributeDataRoleBase& attrs1) {
    for (const auto& [type, value] : cheatAttrCache.Attrs()) AddTo(attrs1, type, value);
    for (const cfg::Combat::FFTraitCfg* trait : role.TraitDataList) {
        if (trait == nullptr || trait->TraitType != cfg::TraitType::LearnCheatsEnhance || !trait->TraitParam)
            continue;
        if (const auto* learn = RecordAs<cfg::LearnCheatsEhance>(trait->TraitParam.get())) {
            std::int64_t n = 0;
            for (const BattleCheats& c : cheatAttrCache.Cheats()) {
                if (!Lists(c.cfg, learn->FetterId)) continue;
                n += c.num;
                const auto* item = c.cfg->ItemID_Ref;
                const auto* quality = item ? Tables().CheatsQuality()->GetOrDefault(item->Quality) : nullptr;
                for (int k = 0;
                     quality && k < c.star && static_cast<std::size_t>(k) < quality->StarRiseCost.size(); ++k)
                    n += quality->StarRiseCost[static_cast<std::size_t>(k)];
            }
            AddTo(attrs1, learn->Type, learn->Value * n);
        } else if (const auto* part = RecordAs<cfg::CheatsActivePartEhance>(trait->TraitParam.get())) {
            AddTo(attrs1, part->Type,
                  GetActiveFetterNum(cheatAttrCache.Cheats(), part->FetterType) * part->Value);
        }
    }
}

std::int64_t BattleSystemBase::ApplyTraitEffect(cfg::TraitType traitType, std::int64_t origValue) const {
    const Role* p = _logic ? _logic->MainGamePlayer() : nullptr;
    return p ? p->ApplyTraitEffect(traitType, origValue, 0) : origValue;
}

int BattleSystemBase::GetOenSkillLevel(int skillGroupId) {
    for (const BattleSkillInfo* s : GetAllSkills())
        if (s->GroupId == skillGroupId) return s->Level;
    return 0;
}

void BattleSystemBase::CheckAndCastSkill(Role& role, BattleHeroSkills& battleHeroSkills,
                                         Vell::FP fixedDeltaTime) {
    static const Vell::FP kSecond(1000);
    auto ready = [&role](const BattleSkillInfo& s) {
        return s.LinkSkill != nullptr && s.LinkSkill->cooldown.CDTime <= Vell::FP{} &&
               role.SkillCanUse(s.LinkSkill) == ResultCode::Success;
    };
    BattleSkillInfo* hero = battleHeroSkills.HeroSkill();
    if (hero != nullptr && hero->Id > 0) {
        hero->LastTrigerTime += fixedDeltaTime;
        if (ready(*hero) && hero->LastTrigerTime > kSecond) {
            role.CastFFManualSkill(hero->LinkSkill->ID, 0);
            hero->LastTrigerTime = Vell::FP{};
            return;
        }
    }
    for (BattleSkillInfo* s : battleHeroSkills.CommonSkill1()) {
        if (s->Id < 1) continue;
        s->LastTrigerTime += fixedDeltaTime;
        if (s->LinkSkill == nullptr) continue;
        if (ready(*s) && s->LastTrigerTime > kSecond) {
            role.CastFFManualSkill(s->LinkSkill->ID, 0);
            s->LastTrigerTime = Vell::FP{};
            return;
        }
    }
}

}  // namespace App::Runtime::System
