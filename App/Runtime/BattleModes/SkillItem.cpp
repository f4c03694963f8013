/*
 * Draws one skill slot and answers its taps. The constructor finds the widgets by path under the
 * root, SetSkillInfo draws what changes with the skill, and RefreshCD, polled each frame, draws
 * the cooldown of the linked battle skill. The slot holds the skill info and the battle system as
 * raw pointers, so both must outlive it, or the info must be replaced through SetSkillInfo before
 * the next refresh or tap.
 */
#include "App/Runtime/BattleModes/SkillItem.h"

#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::BattleModes {

namespace {

using Oru::Core::Extensions::GameObjectExtension::SetShown;

Vell::Ref<Vell::GameObject> Child(const Vell::Ref<Vell::GameObject>& root, std::string_view path) {
    if (!root.IsAlive()) return {};
    const Vell::Ref<Vell::Transform> t = root->transform()->Find(path);
    return t.IsAlive() ? t->gameObject() : Vell::Ref<Vell::GameObject>{};
}

template <class T>
Vell::Ref<T> ChildComponent(const Vell::Ref<Vell::GameObject>& root, std::string_view path) {
    const auto child = Child(root, path);
    return child.IsAlive() ? child->GetComponent<T>() : Vell::Ref<T>{};
}

// Prefers the record already linked to the info and looks the id up only without one. Null when
// the info is null, the tables are not there or the id has no row.
const cfg::Combat::FFHeroSkillsCfg* RecordOf(const BattleSkillInfo* info) {
    if (info == nullptr) return nullptr;
    if (info->Cfg != nullptr) return info->Cfg;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t && t->FFHeroSkills() ? t->FFHeroSkills()->GetOrDefault(info->Id) : nullptr;
}

}  // namespace

SkillItem::SkillItem(Vell::Ref<Vell::GameObject> root, IBaseBattleSystem* battleSystem, bool IsShowCd,
                     bool IsTriggerBtn, std::function<void(BattleSkillInfo*)> customOnclick)
    : _root(std::move(root)),
      _customOnclick(std::move(customOnclick)),
      battleSystem_(battleSystem),
      isTriggerBtn_(IsTriggerBtn),
      cdShown_(IsShowCd) {
    _nullGme = Child(_root, "null");
    _infoGme = Child(_root, "Info");
    _bgIcon = _root.IsAlive() ? _root->GetComponent<Vell::Image>() : Vell::Ref<Vell::Image>{};
    _icon = ChildComponent<Vell::Image>(_root, "Info/Icon");
    if (const auto star = Child(_root, "Info/Star"); star.IsAlive()) _starTran = star->transform();
    if (const auto max = Child(_root, "Info/MaxStar"); max.IsAlive()) _starMaxTran = max->transform();
    _cDRoot = Child(_root, "Info/Cd");
    _cdText = ChildComponent<Vell::UI::Text>(_root, "Info/Cd/Text");
    _cdImg = ChildComponent<Vell::Image>(_root, "Info/Cd/CdImg");
    // The listener captures `this`, so the slot must stay at the same address for as long as the
    // button can be tapped.
    if (_root.IsAlive())
        if (const auto button = _root->GetComponent<Vell::Button>(); button.IsAlive())
            Common::StaticHelper::BtnAddlistener(button, [this] { OnClick(); });
    // Set without a check, so that the widget agrees with cdShown_ from the start; RefreshCD
    // touches it only on a change.
    SetShown(_cDRoot, IsShowCd);
}

// A null info or an id below 1 is an empty slot: the null node is shown in place of the info node.
// The cooldown is left to the next RefreshCD.
void SkillItem::SetSkillInfo(BattleSkillInfo* battleSkillInfo) {
    _battleSkillInfo = battleSkillInfo;
    const bool filled = battleSkillInfo != nullptr && battleSkillInfo->Id >= 1;
    // Stays in use for an empty slot and for a skill whose record or quality row is missing.
    std::string background = "Battle_Skill_Bg_1_7";
    if (filled) {
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        if (const auto* record = RecordOf(battleSkillInfo)) {
            if (const auto* rank =
                    t && t->RankToRes() ? t->RankToRes()->GetOrDefault(record->Quality) : nullptr)
                background = rank->BattleSkillKey.str();
            Common::StaticHelper::SetImageSpriteByRes(_icon, "SkillIconAtlas", record->Icon.str());
        }
        // A skill listed in FFSupperSkillRule, or any skill above level 3, shows the max star
        // instead of counted ones: level 3 of an unlisted skill still counts its stars, level 4
        // does not.
        const bool top =
            (t && t->FFSupperSkillRule() && t->FFSupperSkillRule()->GetOrDefault(battleSkillInfo->Id)) ||
            battleSkillInfo->Level > 3;
        SetShown(_starMaxTran, top);
        SetShown(_starTran, !top);
        if (!top && _starTran.IsAlive())
            Common::StaticHelper::SetTranChild(_starTran, battleSkillInfo->Level);
    }
    SetShown(_infoGme, filled);
    SetShown(_nullGme, !filled);
    Common::StaticHelper::SetImageSpriteByRes(_bgIcon, "CommonAtlas", background);
}

void SkillItem::RefreshCD() {
    const Battle::Skill* skill = _battleSkillInfo ? _battleSkillInfo->LinkSkill : nullptr;
    const Vell::FP left = skill ? skill->cooldown.CDTime : Vell::FP{};
    // Strict at both ends: a cooldown of 0 and one of 999 or more are both hidden.
    const bool show = skill != nullptr && left > Vell::FP{} && left < Vell::FP(999);
    if (show != cdShown_) {
        SetShown(_cDRoot, show);
        cdShown_ = show;
    }
    if (!show) {
        // Forgotten so that the next visible cooldown is drawn even if its numbers equal the last
        // ones.
        shownSkill_ = nullptr;
        return;
    }
    // In milliseconds, while `left` is in seconds; hence the factor of 1000 in the fill below.
    const int full = skill->CD();
    // Most frames of a paused battle, and every frame between two ticks, show the same cooldown.
    if (skill == shownSkill_ && left == shownLeft_ && full == shownFull_) return;
    shownSkill_ = skill;
    shownLeft_ = left;
    shownFull_ = full;
    const std::string seconds = std::to_string(left.AsInt());
    if (_cdText.IsAlive() && _cdText->text() != seconds) _cdText->text(seconds);
    // The fill is the share still to wait: with `full` 8000 and 2 seconds left, 1 - (8000 - 2000)
    // / 8000 = 0.25. A full cooldown of 0 would divide by zero, so it leaves the fill alone.
    if (_cdImg.IsAlive() && full > 0)
        _cdImg->fillAmount(1.0f -
                           (static_cast<float>(full) - left.AsFloat() * 1000.0f) / static_cast<float>(full));
}

// A custom callback replaces the tips altogether: it runs before the checks on the record and the
// battle, and gets a null info from a slot that has none.
void SkillItem::OnClick() {
    if (!isTriggerBtn_) return;
    if (_customOnclick) {
        _customOnclick(_battleSkillInfo);
        return;
    }
    const cfg::Combat::FFHeroSkillsCfg* record = RecordOf(_battleSkillInfo);
    if (record == nullptr || battleSystem_ == nullptr || !battleSystem_->IsBattleReady()) return;
    if (record->SkillType != 0) {
        if (Hooks().openExclusiveSkillTip) Hooks().openExclusiveSkillTip(*battleSystem_);
        return;
    }
    // RecordOf returned a record, so the info cannot be null here. The common tip needs a skill
    // without SubIds that links to a SupperSkill_Ref; other taps do nothing.
    if (_battleSkillInfo->Id != 0 && record->SubIds.empty() && record->SupperSkill_Ref != nullptr &&
        Hooks().openCommonSkillTip)
        Hooks().openCommonSkillTip(*_battleSkillInfo, *battleSystem_);
}

}  // namespace App::Runtime::BattleModes
