/*
 * Shows the result of a star-up, or of unlocking a hero, on the same screen. RefreshUI reads the
 * hero's star row and the one before it; whether that earlier row exists decides between the two
 * layouts. With it, old and new stats stand side by side with arrows between; without it, one
 * column is shown along with the unlock effect. When the param lists a changed talent, a button
 * opens its tip through ShowSkillTips.
 */
#include "App/Runtime/Heroes/Views/HeroUpStarSuccessView.h"

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Heroes/Hero.h"
#include "App/Runtime/Heroes/Views/HeroMainViewHooks.h"
#include "Oru/Core/Extensions/RichTextExtension.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {

ORU_REGISTER_VIEW(HeroUpStarSuccessView);

namespace {

using namespace Common::ViewKit;

// A missing list counts as having no children, so the loops below need no check of their own.
int ChildCount(const Vell::Ref<Vell::Transform>& list) {
    return list.IsAlive() ? list->childCount() : 0;
}

// The values are matched to the children by position: level limit, attack, HP. The loop stops at
// the shorter of the two, and a child without a Text is passed over.
void SetTexts(const Vell::Ref<Vell::Transform>& list, const std::string (&values)[3]) {
    for (int i = 0; i < 3 && i < ChildCount(list); ++i)
        if (const auto text = list->GetChild(i)->gameObject()->GetComponent<Vell::UI::Text>(); text.IsSet())
            text->text(values[i]);
}

}  // namespace

void HeroUpStarSuccessView::OnCreate() {
    UIView::OnCreate();
    // Only logs; OnShow checks the controller again before it refreshes.
    if (!controller().IsAlive()) Vell::Log::Error("HeroUpStarSuccessViewController is null");
}

void HeroUpStarSuccessView::OnShow() {
    UIView::OnShow();
    _param = std::dynamic_pointer_cast<HeroUpStarSuccessViewParam>(Param);
    // RefreshUI relies on these three checks and dereferences the param, its hero and the
    // controller freely.
    if (_param && _param->hero && controller().IsAlive()) RefreshUI();
}

void HeroUpStarSuccessView::RefreshUI() {
    const auto& c = controller();
    const Hero& h = *_param->hero;
    const cfg::Hero::HeroBaseCfg* base = h.HeroBaseCfg();
    if (base)
        StaticHelper::SetImageSpriteByRes(c->HeroIcon, "HeroIconAtlas", std::string(base->IconRes.view()));
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::Hero::HeroUpStarCfg* stars =
        t && t->HeroUpStar() ? t->HeroUpStar()->GetOrDefault(h.HeroId()) : nullptr;
    const std::int32_t star = h.Data.starlevel();
    const cfg::Hero::UpStarData* const* curAt = stars ? stars->UpStarData_Index.Find(star) : nullptr;
    // Without a row for the current star there is nothing to compare, so the screen stops here
    // with at most the hero icon changed.
    if (!curAt) {
        Vell::Log::Warning(
            fmt::format("HeroUpStarSuccessView: hero {0} has no star {1} row", h.HeroId(), star));
        return;
    }
    const cfg::Hero::UpStarData& cur = **curAt;
    // Null when the table has no row one star lower, which is taken to mean the hero was just
    // unlocked. At star 3 the rows are 3 and 2; at the table's lowest star there is no earlier
    // row.
    const cfg::Hero::UpStarData* const* lastAt = stars->UpStarData_Index.Find(star - 1);
    const cfg::Hero::UpStarData* last = lastAt ? *lastAt : nullptr;

    // Only this show's effect is shown.
    SetShown(c->UnLockSk, false);
    SetShown(c->UpStarSk, false);
    // Shown again for a star-up after an unlock hid it on the same screen object.
    SetShown(c->Tips1Obj, last != nullptr);
    if (last)
        PlayHeroEffect(c->UpStarSk, "PGFX_204", "PGFX_204", false);
    else
        PlayHeroEffect(c->UnLockSk, "HeroUnLockSk", "animation", false);
    // Arrows and the right column belong to the comparison. Both directions are set, so a star-up
    // shown after an unlock gets them back.
    for (int i = 0; i < ChildCount(c->ArrowObj); ++i)
        SetShown(c->ArrowObj->GetChild(i)->gameObject(), last != nullptr);
    for (int i = 0; i < ChildCount(c->RightObj); ++i)
        SetShown(c->RightObj->GetChild(i)->gameObject(), last != nullptr);
    // The left stars are the count before, the right ones the count now: at star 3, two are lit on
    // the left and three on the right.
    for (int i = 0; i < ChildCount(c->CurStarObjs); ++i)
        SetShown(c->CurStarObjs->GetChild(i)->gameObject(), i < star - 1);
    for (int i = 0; i < ChildCount(c->NextStarObjs); ++i)
        SetShown(c->NextStarObjs->GetChild(i)->gameObject(), i < star);

    if (_param->List.empty()) {
        SetShown(c->TalentTipsBtn, false);
    } else {
        // Just the first changed talent gets the button, even if the list holds more.
        const ::Server::SkillUpData& u = _param->List.front();
        SetShown(c->TalentTipsBtn, true);
        // `t` is known to be set here, because the star row found above came from it.
        if (const auto* talent = t->TalentSkill() ? t->TalentSkill()->GetOrDefault(u.curid()) : nullptr)
            StaticHelper::SetImageSpriteByRes(c->TalentTipsImage, std::string(talent->AltasName.view()),
                                              std::string(talent->Icon.view()));
        HeroSkillTipsArgs args;
        args.SiteId = u.siteid();
        args.Id = u.curid();
        args.HeroId = h.HeroId();
        // Selects the talent branch of the tip.
        args.iType = 2;
        // The args are captured by value, since the local is gone by the time the button is
        // pressed.
        StaticHelper::BtnAddlistener(c->TalentTipsBtn, [args] { ShowSkillTips(args); });
    }

    auto percent = [](std::int32_t v) { return fmt::format("{0}%", v); };
    if (last) {
        // The order of the values must match the order of the text children, as SetTexts pairs
        // them by index.
        SetTexts(c->LeftTexts, {std::to_string(last->LevelLimit), percent(last->AttackAddition),
                                percent(last->HpAddition)});
        SetTexts(c->RightTexts,
                 {std::to_string(cur.LevelLimit), percent(cur.AttackAddition), percent(cur.HpAddition)});
        return;
    }
    namespace Rich = Oru::Core::Extensions::RichTextExtension;
    // On an unlock the current row goes to the left column, in green, because the right column was
    // hidden above.
    SetTexts(c->LeftTexts, {Rich::Color(std::to_string(cur.LevelLimit), "#39FE50"),
                            Rich::Color(std::to_string(cur.AttackAddition) + "%", "#39FE50"),
                            Rich::Color(std::to_string(cur.HpAddition) + "%", "#39FE50")});
}

}  // namespace App::Runtime::Heroes
