#include "App/Runtime/BattleModes/BattleModels.h"

#include "App/Config/Rules/CheatRules.h"

namespace App::Runtime::Model {

BattleHeroSkills::BattleHeroSkills() {
    owned_.push_back(std::make_unique<BattleSkillInfo>());
    _heroSkill = owned_.back().get();
}

void BattleHeroSkills::ResetData() {
    // A screen may still hold last battle's slots: they live until the next reset.
    previous_ = std::move(owned_);
    owned_.clear();
    _commonSkill1.clear();
    _commonSkill2.clear();
    _allSkills.clear();
    auto slot = [this] {
        owned_.push_back(std::make_unique<BattleSkillInfo>());
        return owned_.back().get();
    };
    for (int i = 0; i < 3; ++i) _commonSkill1.push_back(slot());
    for (int i = 0; i < 3; ++i) _commonSkill2.push_back(slot());
    _heroSkill = slot();
    _allSkills = _commonSkill1;
    _allSkills.push_back(_heroSkill);
    _allSkills.insert(_allSkills.end(), _commonSkill2.begin(), _commonSkill2.end());
}

void BattleCheatAttrCache::SetBattleCheats(std::vector<BattleCheats>* list) {
    _Cheatss = list;
    Reset();
}

void BattleCheatAttrCache::Reset() {
    isCache = false;
    attrCache.clear();
}

void BattleCheatAttrCache::Clear() {
    Reset();
    AttrMap().swap(attrCache);
}

const BattleCheatAttrCache::AttrMap& BattleCheatAttrCache::Attrs() {
    if (!isCache) {
        ReCalc();
        isCache = true;
    }
    return attrCache;
}

void BattleCheatAttrCache::ReCalc() {
    if (_Cheatss == nullptr) return;
    for (const BattleCheats& c : *_Cheatss) {
        if (c.star < 1 || c.cfg == nullptr) continue;
        const std::int64_t amount = cfg::Rules::CheatBattleBonus(c.value);
        auto it = attrCache.begin();
        while (it != attrCache.end() && it->first != c.cfg->AddAttr) ++it;
        if (it == attrCache.end())
            attrCache.emplace_back(c.cfg->AddAttr, amount);
        else
            it->second += amount;
    }
}

BaseBattleModel::BaseBattleModel() = default;

void BaseBattleModel::ResetData() {
    _Cheatss.clear();
    _battleCheatAttrCache.SetBattleCheats(&_Cheatss);
    _battleHeroSkills.ResetData();
}

}  // namespace App::Runtime::Model
