/*
 * Fills a tip panel for one exclusive skill or one talent of a hero and resizes the panel to its
 * text. Each show clears the height offset `_dy`, looks the hero up in HeroModel and branches on
 * the param's iType. The branch adds the condition line's height and the description's extra
 * height to `_dy`, and RefreshUI then applies the sum to the authored height taken in OnCreate.
 * The branches use the controller, `_param` and `_heroData` unchecked, so they must be reached
 * through OnShow and RefreshUI, which check them.
 */
#include "App/Runtime/Heroes/Views/HeroSkillTipsView.h"

#include <fmt/format.h>

#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroSkillRules.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Heroes/Hero.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "Oru/Core/Extensions/RichTextExtension.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/MaterialField.h"

namespace App::Runtime::Heroes {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Extensions::RichTextExtension::Color;

// The controller is declared again with its grey material, a field beside its widgets.
[[maybe_unused]] const bool registered = [] {
    // Runs while the constant `registered` is initialised, which is why it sits in a lambda that
    // returns a value.
    Oru::Core::UI::RegisterView<HeroSkillTipsView>(Oru::Core::UI::UIViewInfo("HeroSkillTipsView"));
    Oru::Core::UI::RegisterComponent<HeroSkillTipsViewController>("HeroSkillTipsViewController")
        .Add(
            Vell::MaterialField<HeroSkillTipsViewController>("UIGray", &HeroSkillTipsViewController::UIGray));
    return true;
}();

}  // namespace

void HeroSkillTipsView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("HeroSkillTipsViewController is null");
        return;
    }
    // Must be read before the first show: RefreshUI overwrites this same sizeDelta, so a later
    // reading would include an earlier tip's growth.
    if (c->Bg.IsAlive()) _bgHeight = c->Bg->sizeDelta().y;
}

void HeroSkillTipsView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // The cast gives null for a missing param as well as for one of another type, and both end the
    // show below.
    _param = std::dynamic_pointer_cast<HeroSkillTipsViewParam>(Param);
    if (!_param) {
        Vell::Log::Error("HeroSkillTipsViewParam is null");
        return;
    }
    // Both branches add to this offset, so it restarts here; otherwise a second show would stack
    // its height on the first one's.
    _dy = 0;
    RefreshUI();
}

void HeroSkillTipsView::RefreshUI() {
    const auto* model = GameArchitecture::Interface().GetModel<HeroModel>();
    // Looked up again on each refresh, so the raw pointer left by an earlier show is not reused.
    _heroData = model ? model->Find(_param->HeroId) : nullptr;
    if (_heroData == nullptr) return;
    // Another iType fills nothing, and the panel goes back to its authored height because `_dy` is
    // still 0.
    if (_param->iType == 2)
        RefreshTalentSkillUI();
    else if (_param->iType == 1)
        RefreshExclusiveSkillUI();
    const auto& c = controller();
    if (c->Bg.IsAlive()) {
        const Vell::Vector2 size = c->Bg->sizeDelta();
        // `_dy` may be negative when the description is shorter than the authored one. With a
        // condition line (60) and a description 80 high (80 - 32 = 48), the panel grows by 108.
        c->Bg->sizeDelta({size.x, _bgHeight + static_cast<float>(_dy)});
    }
}

// Takes the level and lock state from the level-up row if there is one, else from the hero's own
// record, then finds the slot by site and the entry by level. A skill the hero does not hold, or a
// slot the table lacks, logs a warning and returns before any widget is changed.
void HeroSkillTipsView::RefreshExclusiveSkillUI() {
    const auto& c = controller();
    const HeroSkillTipsViewParam& p = *_param;
    bool unlocked = false;
    std::int32_t level = 0;
    if (p.UpTipItemData) {
        unlocked = p.UpTipItemData->IsUnLock;
        // A row carries the levels before and after a level-up, and subType picks the side whose
        // icon was tapped.
        level = p.subType == 2 ? p.UpTipItemData->RightLevel : p.UpTipItemData->LeftLevel;
    } else {
        const ::App::HeroExclusiveKillData* held = nullptr;
        for (const auto& d : _heroData->Data.exclusivekilldatalist())
            if (d.skillid() == p.Id) {
                held = &d;
                break;
            }
        if (held == nullptr) {
            Vell::Log::Warning(fmt::format("HeroSkillTipsView: hero {} holds no skill {}", p.HeroId, p.Id));
            return;
        }
        unlocked = held->isunlock();
        // A locked skill is described at the level LevelAbove gives, the one it would have once
        // unlocked, instead of its held level.
        level = unlocked ? held->level() : LevelAbove(held->level());
    }
    const cfg::Tables* t = Tables();
    const cfg::Hero::HeroExclusiveKillUp* table = t ? t->HeroExclusiveKillUp() : nullptr;
    const auto* row = table ? table->GetOrDefault(p.HeroId) : nullptr;
    // The index holds pointers, so Find returns a pointer to a pointer, and null when the site is
    // absent.
    const cfg::Hero::SkillDataS* const* slot = row ? row->TalentSkillData_Index.Find(p.SiteId) : nullptr;
    if (slot == nullptr) {
        Vell::Log::Warning(
            fmt::format("HeroSkillTipsView: hero {} has no skill slot {}", p.HeroId, p.SiteId));
        return;
    }
    const cfg::Hero::SkillDataS& s = **slot;
    // Null when no entry fits the level; the icon, name and description below then become empty
    // strings.
    const cfg::Hero::LevelUpSkillS* e = cfg::Rules::ExclusiveCurrent(*table, p.HeroId, {p.SiteId, level, 0});
    // The skill counts as open only if the hero is owned too; a row's unlock flag alone is not
    // enough.
    const bool open = _heroData->Data.unlock() && unlocked;
    const auto steps = static_cast<std::int32_t>(s.LevelUpSkill.size());
    SetShown(c->TalentLock, false);
    // A level past the last step reads as the last, and a level below the first
    // step (a locked 0, a negative sent level) has none to name: neither shows a
    // condition rather than a step that is not there.
    const bool line = level < steps && level >= (open ? 0 : 1);
    SetShown(c->XianObj, line);
    SetShown(c->TipsText, line);
    if (line) {
        // LevelUpSkill counts from 0 and levels from 1. An open skill at level 3 reads index 3,
        // the step to level 4; a locked one at level 1 reads index 0, its own unlocking step. The
        // bounds in `line` keep both indexes inside the list.
        const std::int32_t unLevel =
            s.LevelUpSkill[static_cast<std::size_t>(open ? level : level - 1)].UnLevel;
        SetText(c->TipsText, open ? fmt::format("当英雄等级达到Lv.{0}效果提升", unLevel)
                                  : fmt::format("当英雄等级达到Lv.{0}解锁", unLevel));
        _dy += kTipsLineHeight;
    }
    // This lock follows the hero alone, while the grey icon below also covers a locked skill of an
    // owned hero.
    SetShown(c->SuoObj, !_heroData->Data.unlock());
    StaticHelper::SetImageSpriteByRes(c->SkillIcon, kSkillIconAtlas,
                                      e ? std::string(e->Icon) : std::string());
    SetGrey(!open);
    SetShown(c->SkillLevel, true);
    SetText(c->SkillLevel, open ? fmt::format("Lv.{0}", level) : Color("未解锁", "#ff0000"));
    SetText(c->SkillName, Color(e ? std::string(e->Name) : std::string(), "#FE7A2B"));
    SetText(c->SkillDesc, e ? std::string(e->Desc) : std::string());
    // Must follow the SetText of the description, since it measures the text just set.
    AddDescHeight();
}

// Finds the hero's record of the talent, then the step of the site's slot that has the talent's
// id. Here the steps are matched by id, not indexed by level as for exclusive skills. An id in
// none of the steps logs a warning and leaves the widgets as they were.
void HeroSkillTipsView::RefreshTalentSkillUI() {
    const auto& c = controller();
    const HeroSkillTipsViewParam& p = *_param;
    const ::App::HeroTalentData* owned = nullptr;
    for (const auto& d : _heroData->Data.ownedtalentdatalist())
        if (d.talentid() == p.Id) {
            owned = &d;
            break;
        }
    // Level 0 stands for a talent the hero does not own, and the texts below test it as "not
    // unlocked".
    const std::int32_t talentLevel = owned ? owned->level() : 0;
    const bool activated = owned && owned->isactivate();
    const cfg::Tables* t = Tables();
    const auto* row = t && t->HeroTalent() ? t->HeroTalent()->GetOrDefault(p.HeroId) : nullptr;
    const cfg::Hero::SkillData* const* slot = row ? row->TalentSkillData_Index.Find(p.SiteId) : nullptr;
    std::size_t i = 0;
    bool listed = false;
    if (slot != nullptr)
        for (; i < (*slot)->LevelUpSkill.size(); ++i)
            if ((*slot)->LevelUpSkill[i].Id == p.Id) {
                listed = true;
                break;
            }
    if (!listed) {
        Vell::Log::Warning(fmt::format("HeroSkillTipsView: talent {} is in no step of hero {}'s slot {}",
                                       p.Id, p.HeroId, p.SiteId));
        return;
    }
    const auto& steps = (*slot)->LevelUpSkill;
    // With steps 101, 102, 103 and id 102, i is 1 and a next step exists; with id 103, i + 1
    // equals 3 and the condition line is hidden.
    const bool last = i + 1 == steps.size();
    SetShown(c->XianObj, !last);
    SetShown(c->TipsText, !last);
    if (!last) {
        // An owned talent names the condition of the step after it, an unowned one the condition
        // of its own step. steps[i + 1] is in range because the last step is excluded above.
        SetText(c->TipsText, talentLevel != 0
                                 ? fmt::format("当英雄等级达到Lv.{0}效果提升", steps[i + 1].UnLevel)
                                 : fmt::format("当英雄等级达到Lv.{0}解锁", steps[i].UnLevel));
        _dy += kTipsLineHeight;
    }
    // `t` needs no check here: a listed step was reached through it.
    const cfg::Talent::TalentSkillCfg* talent =
        t->TalentSkill() ? t->TalentSkill()->GetOrDefault(p.Id) : nullptr;
    if (talent != nullptr)
        StaticHelper::SetImageSpriteByRes(c->SkillIcon, std::string(talent->AltasName),
                                          std::string(talent->Icon));
    SetShown(c->SkillLevel, talentLevel == 0);
    if (talentLevel == 0) SetText(c->SkillLevel, Color("未解锁", "#FF0000"));
    // Owning a talent does not unlock it here: it must also be activated, on an owned hero.
    const bool locked = !_heroData->Data.unlock() || !activated;
    SetShown(c->SuoObj, locked);
    SetShown(c->TalentLock, locked);
    SetGrey(locked);
    SetText(c->SkillName, Color(talent ? std::string(talent->Name) : std::string(), "#F5B834"));
    SetText(c->SkillDesc, talent ? std::string(talent->Des) : std::string());
    SetText(c->TalentLockText, fmt::format("{0}星解锁", steps[i].UnLevel));
    AddDescHeight();
}

void HeroSkillTipsView::SetGrey(bool grey) {
    const auto& c = controller();
    // When not grey, an empty reference replaces the material, so a grey left by an earlier tip
    // does not stay on the icon.
    if (c.IsAlive() && c->SkillIcon.IsAlive())
        c->SkillIcon->material = grey ? c->UIGray : Vell::Ref<Vell::Material>{};
}

void HeroSkillTipsView::AddDescHeight() {
    const auto& c = controller();
    if (!c->SkillDesc.IsAlive()) return;
    const auto height = static_cast<std::int32_t>(c->SkillDesc->preferredHeight());
    // Counts just the difference from the 32 the authored panel already holds; a text 20 high
    // gives -12 and shrinks the panel.
    _dy += height - kAuthoredDescHeight;
    // The description's box takes its text's height, which the panel grows by.
    if (const auto rect = c->SkillDesc->gameObject()->GetComponent<Vell::RectTransform>(); rect.IsSet())
        rect->sizeDelta({rect->sizeDelta().x, static_cast<float>(height)});
}

}  // namespace App::Runtime::Heroes
