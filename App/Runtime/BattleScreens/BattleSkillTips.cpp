/*
 * Draws two battle popups: one for a common skill with the recipe it feeds, one for the hero's
 * exclusive skill as a chain of sub-skill rows. InstallSkillTips puts a lambda for each into the
 * shared progression hooks; the lambda packs a param and opens the view, whose OnShow reads that
 * param and fills the widgets. The common popup is filled in one synchronous pass, the exclusive
 * one in a coroutine that first waits for two atlases. Each view keeps the battle pointer from
 * OnShow so that OnClose can pair its CloseNeedPauseView with the earlier OpenNeedPauseView.
 */
#include "App/Runtime/BattleScreens/BattleSkillTips.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::BattleScreens {
namespace {

using Oru::Core::Manager::ResManager;

// Empty and unparsable strings both give a fully transparent colour, so a hurt kind without a look
// blanks its label and tint instead of keeping the colours of the skill shown before.
Vell::Color ParseColour(const std::string& html) {
    if (html.empty()) return Vell::Color(0, 0, 0, 0);
    return Oru::Core::Extensions::ColorExtension::TryParseHtmlString(html).value_or(Vell::Color(0, 0, 0, 0));
}

// Null for a quality without a table entry; each caller then leaves the colour or background as it
// was.
const cfg::RankToResCfg* RankOf(cfg::TypeQuality q) {
    return Tables()->RankToRes()->GetOrDefault(q);
}

void SetName(const Vell::Ref<Vell::UI::Text>& text, const cfg::Combat::FFHeroSkillsCfg& skill) {
    if (!text.IsAlive()) return;
    text->text(std::string(skill.Name));
    if (const auto* rank = RankOf(skill.Quality)) text->color(ParseColour(std::string(rank->QualityColor)));
}

void SetSkillBg(const Vell::Ref<Vell::Image>& image, cfg::TypeQuality quality) {
    if (const auto* rank = RankOf(quality))
        StaticHelper::SetImageSpriteByRes(image, "CommonAtlas", std::string(rank->BattleSkillKey));
}

// An atlas, awaited; none when it cannot be loaded (the callback form answers a failure too).
Vell::Task<Vell::Ref<Vell::SpriteAtlas>> LoadAtlas(std::string key) {
    // The optional separates "not answered yet" from "answered with an empty atlas". It is shared
    // because the callback and the suspended coroutine both need it, and either may finish first.
    auto got = std::make_shared<std::optional<Vell::Ref<Vell::SpriteAtlas>>>();
    ResManager::LoadSpriteAtlasAsync(key, [got](Vell::Ref<Vell::SpriteAtlas> atlas) { *got = atlas; });
    // If the callback has already run inside the call above, the wait is skipped and the coroutine
    // goes straight on.
    if (!got->has_value()) {
        std::function<bool()> answered = [got] { return got->has_value(); };
        co_await Vell::WaitUntil(std::move(answered));
    }
    co_return **got;
}

// A sprite straight from a loaded atlas.
void SetSprite(const Vell::Ref<Vell::Image>& image, const Vell::Ref<Vell::SpriteAtlas>& atlas,
               const std::string& key) {
    if (!image.IsAlive() || !atlas.IsAlive() || key.empty()) return;
    if (const Vell::Ref<Vell::Sprite> sprite = atlas->GetSprite(key); sprite.IsAlive()) image->sprite(sprite);
}

// The first level of a skill group.
const cfg::Combat::FFHeroSkillsCfg* FirstOfGroup(int group) {
    // A linear scan of the whole skill table that takes the first match. Null for a group without
    // a level 1 entry, which FillComponent accepts.
    for (const auto* s : Tables()->FFHeroSkills()->DataList())
        if (s->GroupId == group && s->Level == 1) return s;
    return nullptr;
}

// Draws one ingredient of a recipe. Level 0 swaps the star row for the FreeStar marker; a required
// level of 3 shows the star row and passes 3 to SetTranChild. The background is the same for every
// ingredient, whatever its quality.
void FillComponent(const cfg::Combat::FFHeroSkillsCfg* skill, int level,
                   const Vell::Ref<Vell::GameObject>& starGg, const Vell::Ref<Vell::Transform>& star,
                   const Vell::Ref<Vell::GameObject>& freeStar, const Vell::Ref<Vell::Image>& bg,
                   const Vell::Ref<Vell::Image>& icon, const Vell::Ref<Vell::UI::Text>& name) {
    SetShown(starGg, level != 0);
    SetShown(star, level != 0);
    SetShown(freeStar, level == 0);
    StaticHelper::SetTranChild(star, level);
    StaticHelper::SetImageSpriteByRes(bg, "CommonAtlas", "Battle_Skill_Bg_1_4");
    // Stars and background depend only on the rule, so they are already drawn here; icon and name
    // need the skill itself.
    if (skill == nullptr) return;
    StaticHelper::SetImageSpriteByRes(icon, "SkillIconAtlas", std::string(skill->Icon));
    SetName(name, *skill);
}

template <class T>
Vell::Ref<T> RowPart(const Vell::Ref<Vell::Transform>& row, const char* path) {
    return ChildComponent<T>(row, path);
}

}  // namespace

ORU_REGISTER_VIEW(BattleCommonSkillTipView);
ORU_REGISTER_VIEW(BattleExclusiveSkillTipView);

HurtKindLook HurtKindOf(cfg::HurtType type) {
    switch (type) {
        case cfg::HurtType::PAtt:
            return {"物理", "#FE6765", "#A33C3D"};
        case cfg::HurtType::Heal:
            return {"增益", "#F888FB", "#814084"};
        case cfg::HurtType::MAtt:
            return {"法术", "#9ACAFC", "#42599D"};
        default:
            return {};
    }
}

void InstallSkillTips() {
    auto& hooks = BattleModes::Hooks();
    hooks.openCommonSkillTip = [](BattleModes::BattleSkillInfo& info,
                                  BattleModes::IBaseBattleSystem& battle) {
        auto p = std::make_shared<BattleCommonSkillTipViewParam>();
        // The param holds the skill info by value, while the battle is only borrowed and must
        // outlive the popup, since OnClose still calls it.
        p->battleSkillInfo = info;
        p->BattleSystem = &battle;
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattleCommonSkillTipView), p).Forget();
    };
    hooks.openExclusiveSkillTip = [](BattleModes::IBaseBattleSystem& battle) {
        auto p = std::make_shared<BattleExclusiveSkillTipViewParam>();
        p->BattleSystem = &battle;
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattleExclusiveSkillTipView), p).Forget();
    };
}

// ---- common ----

void BattleCommonSkillTipView::OnShow() {
    const auto p = param();
    _battleSystem = p->BattleSystem;
    // Comes before the early return below, so the call in OnClose has a counterpart even when
    // there is nothing to draw. Both calls must name the same view type.
    if (_battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattleCommonSkillTipView));
    const auto& c = controller();
    const BattleModes::BattleSkillInfo& i = p->battleSkillInfo;
    const cfg::Combat::FFHeroSkillsCfg* s = i.Cfg;
    if (!c.IsAlive() || s == nullptr) return;
    const cfg::Tables* t = Tables();
    // A skill counts as super when its own id is a key of the rule table. It then shows the single
    // MaxStar object, and its level is not drawn as stars.
    const bool super = t->FFSupperSkillRule()->GetOrDefault(i.Id) != nullptr;
    SetShown(c->StarGg, !super);
    SetShown(c->Star, !super);
    SetShown(c->MaxStar, super);
    if (!super) StaticHelper::SetTranChild(c->Star, i.Level);
    SetSkillBg(c->SkillIconBG, s->Quality);
    StaticHelper::SetImageSpriteByRes(c->SkillIcon, "SkillIconAtlas", std::string(s->Icon));
    SetName(c->SkillName, *s);
    if (c->SkillDes.IsAlive()) c->SkillDes->text(std::string(s->Desc));
    // This is the rule the skill takes part in as an ingredient: two groups with their required
    // levels, and the resulting skill.
    if (const cfg::Combat::FFSupperSkillRuleCfg* r = s->SupperSkill_Ref) {
        FillComponent(FirstOfGroup(r->SkillGroup1), r->Level1, c->StarGg1, c->Star1, c->FreeStar1,
                      c->SkillIconBG1, c->SkillIcon1, c->SkillName1);
        FillComponent(FirstOfGroup(r->SkillGroup2), r->Level2, c->StarGg2, c->Star2, c->FreeStar2,
                      c->SkillIconBG2, c->SkillIcon2, c->SkillName2);
        if (const auto* promoted = r->ID_Ref) {
            SetSkillBg(c->SkillIconBG3, promoted->Quality);
            SetName(c->SkillName3, *promoted);
        }
        // The result's icon comes from the rule, not from the promoted skill, so it is set even
        // when ID_Ref is null.
        StaticHelper::SetImageSpriteByRes(c->SkillIcon3, "SkillIconAtlas", std::string(r->Icon));
    }
    const HurtKindLook look = HurtKindOf(s->HurtType);
    if (c->TypeTxt.IsAlive()) {
        c->TypeTxt->color(ParseColour(look.text));
        c->TypeTxt->text(look.word);
    }
    if (c->TypeImg.IsAlive()) c->TypeImg->color(ParseColour(look.image));
}

void BattleCommonSkillTipView::OnClose() {
    if (_battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattleCommonSkillTipView));
    UIView::OnClose();
}

// ---- exclusive ----

std::string ExclusiveDescSecond(const BattleModes::BattleSkillInfo& hero, std::size_t row) {
    // Row 0 must be split off first: row is unsigned, so row - 1 would wrap around.
    if (row == 0) {
        const Battle::Skill* first = !hero.LinkSkills.empty() ? hero.LinkSkills[0] : nullptr;
        const Vell::FP cd =
            first ? first->cooldown.CalcTotalCDTime(first->Caster ? first->Caster->Attributes : nullptr)
                  : Vell::FP::Zero;
        return std::to_string(cd.AsInt());
    }
    // The chance of reaching a row is stored on the link before it, so row 2 reads LinkSkills[1].
    // A missing link counts as 0; a rate of 0.25 reaches PercentText as 25.
    const Battle::Skill* before = row - 1 < hero.LinkSkills.size() ? hero.LinkSkills[row - 1] : nullptr;
    const Vell::FP rate = before ? before->NextSkillRate() : Vell::FP::Zero;
    return PercentText((rate * Vell::FP(100)).AsFloat());
}

// Step and level count from 1, and both bonuses and the base value are in ten-thousandths. With
// base 12000, a step bonus of 2000 and a level bonus of 5000 the result is 1.2 * 12000 * 1.5 /
// 10000 = 2.16, a ratio that Fill multiplies by 100 for display.
float ExclusiveDamageShow(const cfg::Combat::FFHeroSkillsCfg& sub, int step, int level) {
    // Steps and levels beyond the lists count as no bonus rather than reading past them.
    const auto at = [&sub](const cfg::List<std::int32_t>& list, int index, const char* what) {
        // A step of 0 arrives as index -1, hence the lower bound and the signed comparison.
        if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<std::size_t>(index)];
        Vell::Log::Warning("skill " + std::to_string(sub.ID) + ": no damage bonus for " + what + " " +
                           std::to_string(index + 1));
        return 0;
    };
    const float p1 = static_cast<float>(at(sub.DamageShowParam1, step - 1, "step"));
    const float p2 = static_cast<float>(at(sub.DamageShowParam2, level - 1, "level"));
    return (p1 / 10000.0f + 1.0f) * static_cast<float>(sub.DamageShowBaseValue) * (p2 / 10000.0f + 1.0f) /
           10000.0f;
}

void BattleExclusiveSkillTipViewController::CollectRows() {
    // Separate loops because a braced list of pointers needs one element type. Clearing first lets
    // a repeated call rebuild the lists instead of appending to them.
    for (auto* list : {&SkillItems, &Separates}) list->clear();
    for (auto* list : {&SkillBGs, &SkillIcons}) list->clear();
    for (auto* list : {&SkillNames, &SkillDess, &SkillRatios}) list->clear();
    for (auto* list : {&SkillStars, &SkillMaxStars}) list->clear();
    if (!Rows.IsAlive()) return;
    // Stops at the first missing number: with SkillItem0, SkillItem1 and SkillItem3 only two rows
    // are collected. Each row pushes one entry to every list but Separates, so index k means the
    // same row in all of them.
    for (int k = 0;; ++k) {
        const auto row = Rows->Find("SkillItem" + std::to_string(k));
        if (!row.IsSet()) break;
        SkillItems.push_back(row->gameObject());
        SkillBGs.push_back(RowPart<Vell::Image>(row, "BG"));
        SkillIcons.push_back(RowPart<Vell::Image>(row, "Icon"));
        SkillNames.push_back(RowPart<Vell::UI::Text>(row, "Name"));
        SkillStars.push_back(row->Find("Stars"));
        SkillMaxStars.push_back(row->Find("MaxStars"));
        SkillDess.push_back(RowPart<Vell::UI::Text>(row, "Des"));
        SkillRatios.push_back(RowPart<Vell::UI::Text>(row, "Ratio"));
        if (k > 0) Separates.push_back(ChildAt(Rows, "Separate" + std::to_string(k - 1)));
    }
}

void BattleExclusiveSkillTipView::OnCreate() {
    UIView::OnCreate();
    // Fill sizes its loop by these lists, so they have to be collected before the first show.
    if (const auto& c = controller(); c.IsAlive()) c->CollectRows();
}

void BattleExclusiveSkillTipView::OnShow() {
    _battleSystem = param()->BattleSystem;
    if (_battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattleExclusiveSkillTipView));
    Fill(controller(), _battleSystem).Forget();
}

void BattleExclusiveSkillTipView::OnClose() {
    if (_battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattleExclusiveSkillTipView));
    UIView::OnClose();
}

// Static, with its inputs passed as arguments, so the coroutine does not touch the view object
// after a wait.
Vell::Task<void> BattleExclusiveSkillTipView::Fill(Vell::Ref<BattleExclusiveSkillTipViewController> c,
                                                   BattleModes::IBaseBattleSystem* battle) {
    const BattleModes::BattleSkillInfo* h = battle ? battle->GetHeroSkill() : nullptr;
    if (!c.IsAlive() || h == nullptr || h->Cfg == nullptr) co_return;
    // Levels 1 to 3 are drawn as stars; from level 4 on, MaxStars replaces them.
    const bool maxLevel = h->Level > 3;
    const Vell::Ref<Vell::SpriteAtlas> common = co_await LoadAtlas("CommonAtlas");
    // The popup may be destroyed while an atlas loads, so the controller is checked again after
    // each wait.
    if (!c.IsAlive()) co_return;
    const Vell::Ref<Vell::SpriteAtlas> icons = co_await LoadAtlas("SkillIconAtlas");
    if (!c.IsAlive()) co_return;
    // Chance of reaching the row being drawn, carried over from the row before. If link 0 has rate
    // 0.3 and link 1 has 0, row 1 appears with 30 and row 2 is hidden. Row 0 is exempt from the
    // test, as nothing precedes it.
    Vell::FP rate = Vell::FP::Zero;
    const auto& subs = h->Cfg->SubIds_Ref;
    // A chain longer than the asset's rows shows the rows there are.
    const std::size_t rows = std::min(subs.size(), c->SkillItems.size());
    for (std::size_t k = 0; k < rows; ++k) {
        const Vell::Ref<Vell::GameObject> separate =
            k > 0 ? c->Separates[k - 1] : Vell::Ref<Vell::GameObject>{};
        if (k > 0 && rate <= Vell::FP::Zero) {
            SetShown(c->SkillItems[k], false);
            SetShown(separate, false);
        } else if (const cfg::Combat::FFHeroSkillsCfg* u = subs[k]) {
            SetShown(c->SkillItems[k], true);
            SetShown(separate, true);
            if (const auto* rank = RankOf(u->Quality))
                SetSprite(c->SkillBGs[k], common, std::string(rank->BattleSkillKey));
            SetSprite(c->SkillIcons[k], icons, std::string(u->Icon));
            if (c->SkillNames[k].IsAlive()) c->SkillNames[k]->text(std::string(u->Name));
            SetShown(c->SkillStars[k], !maxLevel);
            SetShown(c->SkillMaxStars[k], maxLevel);
            // A row without step info gets 0, which ExclusiveDamageShow logs and treats as no step
            // bonus.
            const int step = k < h->SkillInfos.size() ? h->SkillInfos[k].second : 0;
            const float x = ExclusiveDamageShow(*u, step, h->Level);
            const std::string second = ExclusiveDescSecond(*h, k);
            if (const auto& des = c->SkillDess[k]; des.IsAlive()) {
                // Format takes the damage figure first, then the cooldown or chance. A description
                // it rejects is shown unformatted, so one bad table text does not end the
                // coroutine before the remaining rows are drawn.
                try {
                    des->text(Vell::Lang::StringFormat::Format(std::string(u->Desc), PercentText(x * 100.0f),
                                                               second));
                } catch (const Vell::Exception& e) {
                    Vell::Log::Error("skill " + std::to_string(u->ID) + ": " + e.what());
                    des->text(std::string(u->Desc));
                }
            }
            if (c->SkillRatios[k].IsAlive())
                c->SkillRatios[k]->text(PercentText((rate * Vell::FP(100)).AsFloat()));
            if (!maxLevel) StaticHelper::SetTranChild(c->SkillStars[k], h->Level);
        }
        // Updated only after the row is drawn, because the row prints the chance of reaching
        // itself, not its successor. Each rate is the link's own and is not multiplied along the
        // chain.
        rate =
            k < h->LinkSkills.size() && h->LinkSkills[k] ? h->LinkSkills[k]->NextSkillRate() : Vell::FP::Zero;
    }
}

}  // namespace App::Runtime::BattleScreens
