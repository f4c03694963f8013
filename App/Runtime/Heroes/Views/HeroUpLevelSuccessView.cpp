/*
 * Shows the result of a hero's level-up: the attack and HP gained, the rank before and after, and
 * a list of the changed skills. OnShow casts the param and refreshes only if the param, its hero
 * and the controller are there, so RefreshUI uses them unchecked. The hero passed in must already
 * have its new level: "after" values are read from it, the old attributes come from the param, and
 * the old rank from the level below. The panel's height is set from the number of changed skills
 * and the height kept in OnCreate.
 */
#include "App/Runtime/Heroes/Views/HeroUpLevelSuccessView.h"

#include <fmt/format.h>

#include <unordered_map>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroSkillRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Heroes/Hero.h"
#include "App/Runtime/Heroes/Views/HeroMainViewHooks.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {

ORU_REGISTER_VIEW(HeroUpLevelSuccessView);

namespace {

using cfg::Role::AttrType;

Vell::Color RankColour(const cfg::Hero::HeroUpLevelCfg& row, std::size_t i) {
    // A missing entry reads as a text that does not parse.
    if (row.RankColor.empty()) return Vell::Color::magenta();
    // The index is clamped to the last entry, so a row with one colour gives the same top and
    // bottom. The empty case must return first, because size() - 1 would wrap around.
    const auto& text = row.RankColor[std::min(i, row.RankColor.size() - 1)];
    return Oru::Core::Extensions::ColorExtension::HtmlStringToColor(text.view());
}

// Puts one level row on one side of the rank comparison. A null row, from a missing table or
// level, leaves that side untouched.
void ShowRank(const cfg::Hero::HeroUpLevelCfg* row, const Vell::Ref<Vell::Image>& image,
              const Vell::Ref<Vell::GameObject>& spine, const Vell::Ref<Vell::UI::Text>& text,
              const Vell::Ref<Vell::Gradient>& gradient) {
    if (!row) return;
    Common::StaticHelper::SetImageSpriteByRes(image, "HeroLevelIconAtlas", std::string(row->TagRes.view()));
    LoopRankSpine(spine, std::string(row->LevelSpine.view()));
    if (text.IsAlive()) text->text(std::string(row->RankName.view()));
    if (gradient.IsAlive()) {
        gradient->topColor = RankColour(*row, 0);
        gradient->bottomColor = RankColour(*row, 1);
    }
}

}  // namespace

void HeroUpLevelSuccessView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("HeroUpLevelSuccessViewController is null");
        return;
    }
    // Taken before the first show, as RefreshUI writes to this same size.
    if (c->RootRectTransform.IsAlive()) _authoredHeight = c->RootRectTransform->sizeDelta().y;
}

void HeroUpLevelSuccessView::OnShow() {
    UIView::OnShow();
    _param = std::dynamic_pointer_cast<HeroUpLevelSuccessViewParam>(Param);
    if (_param && _param->Hero && controller().IsAlive()) RefreshUI();
}

void HeroUpLevelSuccessView::RefreshUI() {
    const auto& c = controller();
    const Hero& h = *_param->Hero;
    const std::size_t n = _param->SkillUpDataDict.Count();
    if (c->RootRectTransform.IsAlive()) {
        // From the authored height, so a re-show does not grow the panel again.
        Vell::Vector2 size = c->RootRectTransform->sizeDelta();
        // The authored panel already has room for one row, so growth starts at the second: 3
        // entries add 266 * 2 = 532, while 0 or 1 add nothing.
        size.y = _authoredHeight + (n >= 2 ? kRowHeight * static_cast<float>(n - 1) : 0.0f);
        c->RootRectTransform->sizeDelta(size);
    }
    PlayHeroEffect(c->TitleSk, "PGFX_202", "PGFX_202", false);

    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::Hero::HeroExclusiveKillUp* kill = t ? t->HeroExclusiveKillUp() : nullptr;
    // Maps skill id to the hero's record, so each changed skill is found without another scan. The
    // pointers refer into h.Data and are used only within this call. If an id occurs twice,
    // try_emplace keeps the first record.
    std::unordered_map<std::int32_t, const ::App::HeroExclusiveKillData*> skills;
    for (const ::App::HeroExclusiveKillData& d : h.Data.exclusivekilldatalist())
        skills.try_emplace(d.skillid(), &d);
    std::vector<UpTipItemData> rows;
    for (const auto& [id, u] : _param->SkillUpDataDict) {
        // The dictionary's key is not used; the skill is found by the update's curid, and one the
        // hero has no record of is left out of the list.
        const auto it = skills.find(u.curid());
        if (it == skills.end()) continue;
        const ::App::HeroExclusiveKillData& d = *it->second;
        // A missing table gives a null entry too, so it takes the same path as a level the table
        // lacks: a warning, and no row.
        const cfg::Hero::LevelUpSkillS* entry =
            kill ? cfg::Rules::ExclusiveCurrent(*kill, h.HeroId(), {d.siteid(), d.level(), 0}) : nullptr;
        if (!entry) {
            Vell::Log::Warning(
                fmt::format("HeroUpLevelSuccessView: no level {0} of skill slot {1} of hero {2}", d.level(),
                            d.siteid(), h.HeroId()));
            continue;
        }
        UpTipItemData row;
        row.SiteId = d.siteid();
        row.SkillId = d.skillid();
        row.IsUnLock = d.isunlock();
        // The record holds the level after the level-up, so the left side steps one back. Level 1
        // stays 1, which puts 1 on both sides instead of a level below the first.
        row.LeftLevel = d.level() == 1 ? 1 : LevelBelow(d.level());
        row.RightLevel = d.level();
        row.Name = std::string(entry->Name.view());
        row.Icon = std::string(entry->Icon.view());
        row.HeroId = h.HeroId();
        rows.push_back(std::move(row));
    }
    // Set even when no row was built, so a re-shown screen drops the earlier hero's list.
    if (c->ScrollView.IsAlive()) c->ScrollView->SetItems(std::move(rows));

    // An attribute missing from the earlier values counts as 0, which makes its whole current
    // value the gain. With 1000 before and 1200 now the text is "+200".
    auto before = [this](AttrType type) {
        const auto it = _param->LastAttrDict.find(type);
        return it == _param->LastAttrDict.end() ? std::int64_t{0} : it->second;
    };
    if (c->AttackText.IsAlive())
        c->AttackText->text(
            fmt::format("+{0}", h.GetCurAttrByAttrType(AttrType::Attack) - before(AttrType::Attack)));
    if (c->HpText.IsAlive())
        c->HpText->text(fmt::format("+{0}", h.GetCurAttrByAttrType(AttrType::HP) - before(AttrType::HP)));

    const auto* levels = t ? t->HeroUpLevel() : nullptr;
    const cfg::Hero::HeroUpLevelCfg* now = levels ? levels->GetOrDefault(h.Data.level()) : nullptr;
    // The old rank is not stored anywhere in the param that is read here; it is derived from the
    // current level.
    const cfg::Hero::HeroUpLevelCfg* old =
        levels ? levels->GetOrDefault(LevelBelow(h.Data.level())) : nullptr;
    ShowRank(old, c->LeftImage, c->LeftSk, c->LeftText, c->LeftUIGradient);
    ShowRank(now, c->RightImage, c->RightSk, c->RightText, c->RightUIGradient);
}

}  // namespace App::Runtime::Heroes
