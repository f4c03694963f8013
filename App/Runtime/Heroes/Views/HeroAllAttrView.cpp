/*
 * Fills the table of all heroes and the two totals below it. HeroAllAttrView asks HeroSystem for
 * the rows and totals at each show and hands the rows to the grid, which draws them through
 * HeroAttrItem::UpdateViews. A cell then looks its hero up again by id, so a row only has to name
 * the hero. The view registers no event handlers, so a change made while it is open appears at the
 * next show.
 */
#include "App/Runtime/Heroes/Views/HeroAllAttrView.h"

#include <fmt/format.h>

#include <string>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Heroes/Hero.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/Convert.h"

namespace App::Runtime::Heroes {
namespace {

using namespace Common::ViewKit;

ORU_REGISTER_LIST(HeroAllAttrGridView);

}  // namespace

ORU_REGISTER_VIEW(HeroAllAttrView);

void HeroAllAttrGridView::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// Must read the material before the first UpdateViews, which clears it for an unlocked hero; read
// later, the grey look could be lost for good.
void HeroAttrItem::OnCollected() {
    if (HeroIcon.IsAlive()) _uiGray = HeroIcon->material;
}

// Draws one row into a cell that may have shown another hero before. That is why the nodes are set
// both ways, shown or hidden, and not only switched on.
void HeroAttrItem::UpdateViews(const HeroAttrItemData& row) {
    _data = row;
    const auto* heroes = GameArchitecture::Interface().GetSystem<HeroSystem>();
    _hero = heroes ? heroes->GetHeroByHeroId(row.heroId) : nullptr;
    // A table row the server has not reported reads as a locked hero.
    const bool unlocked = _hero != nullptr && _hero->Data.unlock();
    SetShown(StarContent, unlocked);
    if (StarContent.IsAlive()) {
        const std::int32_t stars = unlocked ? _hero->Data.starlevel() : 0;
        // Stars light up from index 0: with starlevel 3 and five children, 0 to 2 are shown and 3
        // and 4 hidden. A locked hero counts as 0 stars.
        for (int i = 0; i < StarContent->childCount(); ++i) {
            const Vell::Ref<Vell::Transform> star = StarContent->GetChild(i)->Find("star");
            SetShown(star, i < stars);
        }
    }
    SetShown(Suo, !unlocked);
    SetShown(LevelTips, !unlocked);
    SetShown(Level, unlocked);
    SetShown(AttrContent, unlocked);
    const cfg::Hero::HeroBaseCfg* base = _hero ? _hero->HeroBaseCfg() : nullptr;
    if (base != nullptr)
        StaticHelper::SetImageSpriteByRes(HeroIcon, kHeroIconAtlas, std::string(base->IconRes));
    // An empty material takes the grey off an unlocked hero; a locked one gets back the material
    // kept in OnCollected.
    if (HeroIcon.IsAlive()) HeroIcon->material = unlocked ? Vell::Ref<Vell::Object>{} : _uiGray;
    // Past this point _hero is not null, since unlocked already includes that check; the lines
    // below rely on it.
    if (!unlocked) return;
    SetText(Level, fmt::format("Lv.{0}", _hero->Data.level()));
    SetText(SkillLevelText, fmt::format("Lv.{0}", _hero->GetAllSkillLevel()));
    SetText(AttackText, StaticHelper::LongFormat(_hero->GetCurAttrByAttrType(cfg::Role::AttrType::Attack)));
    SetText(HpText, StaticHelper::LongFormat(_hero->GetCurAttrByAttrType(cfg::Role::AttrType::HP)));
}

void HeroAllAttrView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("HeroAllAttrViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->SureBtn, [this] { Close(); });
    // Stays unset if the controller was missing above, and RefreshUI then returns at once.
    _heroSystem = GameArchitecture::Interface().GetSystem<HeroSystem>();
    _heroModel = GameArchitecture::Interface().GetModel<HeroModel>();
}

void HeroAllAttrView::OnShow() {
    UIView::OnShow();
    if (controller().IsAlive()) RefreshUI();
}

void HeroAllAttrView::RefreshUI() {
    if (_heroSystem == nullptr) return;
    const auto& c = controller();
    if (c->GridView.IsAlive()) c->GridView->SetItems(_heroSystem->GetHeroAttrItemDatas());
    using Vell::Lang::Convert;
    // The totals are cast to 64-bit integers first, as LongFormat is given whole numbers.
    SetText(c->AllHeroAttackText,
            StaticHelper::LongFormat(
                Convert::CastToInt64(_heroSystem->GetAllHeroFinalAttrByAttrType(cfg::Role::AttrType::Attack)),
                false, false));
    SetText(c->AllHeroHPText,
            StaticHelper::LongFormat(
                Convert::CastToInt64(_heroSystem->GetAllHeroFinalAttrByAttrType(cfg::Role::AttrType::HP)),
                false, false));
}

}  // namespace App::Runtime::Heroes
