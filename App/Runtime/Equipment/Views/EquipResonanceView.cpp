/*
 * Shows the resonance level, checks the two conditions for the next one and sends the level-up
 * request. RefreshView does nearly all the work: it draws the worn pieces, counts them by step and
 * quality, sums the strength levels and leaves the verdict in two flags that the level-up button
 * reads. Equipment events call it again, so the flags follow changes made elsewhere. After a
 * successful request the view redraws itself and opens the second screen, which compares the new
 * level with the one before it.
 */
#include "App/Runtime/Equipment/Views/EquipResonanceView.h"

#include <limits>
#include <map>
#include <string>
#include <utility>

#include "App/Runtime/Common/AttributeComposer.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "App/Runtime/Equipment/Views/EquipView.h"
#include "App/Runtime/Equipment/Views/EquipViewHelpers.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/CheckedMath.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using Vell::Lang::StringFormat;
using namespace ViewSupport;

// Text colours of a condition that is fulfilled and of one that is not.
const Vell::Color kMet(0, 1, 0, 1);
const Vell::Color kUnmet(1, 1, 1, 1);

// A missing row shows 0 %, as the totals count it.
float FinalAttrOf(const EquipModel& m, std::int32_t level) {
    const cfg::Equip::EquipResonanceCfg* row = m.GetResonanceCfgByLevel(level);
    return row ? row->FinalAttr : 0.0f;
}

}  // namespace

ORU_REGISTER_VIEW(EquipResonanceView);
ORU_REGISTER_VIEW(EquipResonanceSuccessView);

void EquipResonanceView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->LevelUpBtn,
                                 BindWeak(this, [](EquipResonanceView& v) { v.LevelUpBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->BackBtn,
                                 BindWeak(this, [](EquipResonanceView& v) { v.BackBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->MaxLevelUpBtn,
                                 BindWeak(this, [](EquipResonanceView& v) { v.MaxLevelUpBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->TipBtn, BindWeak(this, [](EquipResonanceView& v) { v.TipBtnOnclick(); }));
    // A generic lambda whose pointer argument serves just to name the event type; it is not
    // dereferenced, which is why the calls below can pass null.
    const auto refresh = [this]<class E>(E*) {
        _registrations.push_back(GameArchitecture::Interface().RegisterEvent<E>(
            BindWeak(this, [](EquipResonanceView& v, const E&) { v.RefreshView(); })));
    };
    refresh(static_cast<EquipLevelUpEvent*>(nullptr));
    refresh(static_cast<EquipUnloadEvent*>(nullptr));
    refresh(static_cast<EquipLevelStarEvent*>(nullptr));
    refresh(static_cast<EquipWashEvent*>(nullptr));
    refresh(static_cast<EquipLockEvent*>(nullptr));
    refresh(static_cast<EquipDecomposeEvent*>(nullptr));
    // One slot for each child of the Wear node. The position in the vector is later used as the
    // part number, so the order of the children matters.
    if (c->EquipWearItem.IsAlive())
        for (int i = 0; i < c->EquipWearItem->childCount(); ++i)
            _equipWearItems.emplace_back(std::make_unique<EquipWearItem>())
                ->Init(c->EquipWearItem->GetChild(i), true);
}

void EquipResonanceView::OnDestroy() {
    // The handles must be released here, since the registrations live in the architecture and not
    // in the view. Empty handles are skipped.
    for (const auto& r : _registrations)
        if (r) r->Unregister();
    _registrations.clear();
    UIView::OnDestroy();
}

void EquipResonanceView::MaxLevelUpBtnOnclick() {
    Toast("共鸣等级已达最高等级！");
}

void EquipResonanceView::TipBtnOnclick() {
    // Falls back to an empty rule text when the tables are not there, so the rule view is opened
    // either way.
    const cfg::Tables* t = Tables();
    StaticHelper::ShowRuleView(t && t->Vertical() ? std::string(t->Vertical()->EquipResonanceRule())
                                                  : std::string());
}

void EquipResonanceView::BackBtnOnclick() {
    Close();
}

void EquipResonanceView::OnShow() {
    UIView::OnShow();
    RefreshView();
    SetHeroModel();
}

void EquipResonanceView::SetHeroModel() {
    const auto& c = controller();
    // The display is a replaceable function that may be unset, hence the test before the call;
    // without it the hero node is left as it is.
    if (const auto& show = EquipModelDisplays::Instance().ShowBattleHero; show && c.IsAlive())
        show(c->HeroAniCtrl);
}

void EquipResonanceView::RefreshView() {
    const auto& c = controller();
    EquipModel* m = Model();
    const EquipSystem* s = System();
    if (!c.IsAlive() || !m || !s) return;
    SetText(c->HeroName, BattleHeroName());
    // One flag drives two opposite sets of widgets: those for the next level and those for the top
    // level. A new widget belongs in one of these lists, or it will show in both states.
    const bool isMax = s->IsMaxEquipResonanceLevel();
    for (const auto& g : {c->Condition1Root, c->Condition2Root, c->Arrow1, c->Arrow2}) SetShown(g, !isMax);
    SetShown(c->LevelUpBtn, !isMax);
    for (const auto& t : {c->Condition1, c->Condition2, c->TargetResonanceLevelTxt, c->TargetResonanceValue})
        SetShown(t, !isMax);
    for (const auto& g : {c->MaxLevelTip, c->MaxAttr1, c->MaxAttr2}) SetShown(g, isMax);
    SetShown(c->MaxLevelUpBtn, isMax);
    const std::int32_t level = m->GetResonanceLevel();
    SetText(c->CurResonanceLevelTxt, StringFormat::Format("{0}级", level));
    SetText(c->CurResonanceValue, StringFormat::Format("{0}%", FinalAttrOf(*m, level)));

    const auto suit = m->GetSelectEquipSuit();
    // Worn pieces are grouped by exact step and quality, so the check further down can judge both
    // values together.
    std::map<std::pair<std::int32_t, int>, std::int32_t> counts;  // (step, quality) -> pieces
    for (std::size_t i = 0; i < _equipWearItems.size(); ++i) {
        EquipItemPtr piece;
        // The suit is a lookup by part and may lack an entry; the piece then stays null and the
        // slot is refreshed as empty instead of keeping its old picture.
        if (suit)
            if (const auto it = suit->find(static_cast<std::int32_t>(i)); it != suit->end())
                piece = it->second;
        _equipWearItems[i]->OnRefresh(piece);
        if (const cfg::Equip::EquipItemCfg* cfg = piece ? piece->GetCfg() : nullptr)
            ++counts[{cfg->Step, static_cast<int>(cfg->Quality)}];
    }
    // The strength level belongs to the part and not to the piece in it, so each part counts
    // whether or not something is worn there. Levels 10 and 20 give 30. The saturating add keeps a
    // large sum at the limit instead of wrapping.
    std::int32_t strengthSum = 0;
    for (const EquipPartData* part : m->GetEquipPartDatas())
        if (part)
            strengthSum = static_cast<std::int32_t>(
                Vell::Lang::CheckedMath::SaturatingAdd(strengthSum, part->StrengthLevel));
    // Done before the early returns below, so attack and health are also shown at the top level.
    const auto [attack, hp] = Common::AttributeComposer(GameArchitecture::Interface()).FinalAttackAndHp();
    SetText(c->AttackValue, StaticHelper::LongFormat(attack));
    SetText(c->HpValue, StaticHelper::LongFormat(hp));

    // Cleared before the returns, so that at the top level, or without a next row, the flags do
    // not keep an earlier result and let a level-up through.
    _isCondition1 = false;
    _isCondition2 = false;
    if (isMax) return;
    const cfg::Equip::EquipResonanceCfg* next = m->GetNextResonanceCfg();
    if (!next) return;
    SetText(c->TargetResonanceLevelTxt, StringFormat::Format("{0}级", next->Level));
    SetText(c->TargetResonanceValue, StringFormat::Format("{0}%", next->FinalAttr));
    const auto& want = next->QualityCondition;
    std::int32_t total = 0;
    // Step and quality must each reach the limit; comparing the pairs as a whole would let a
    // higher step make up for a lower quality. With step 3 and quality 2 wanted, two pieces at
    // (3,2), three at (4,1) and two at (5,4) give a total of 4.
    for (const auto& [key, n] : counts)
        if (key.first >= want.Step && key.second >= static_cast<int>(want.Quality)) total += n;
    // Reaching the wanted number is enough: 4 of 4 is met, 3 of 4 is not.
    _isCondition1 = total >= want.Count;
    _isCondition2 = strengthSum >= next->NeedEquipStrengthCount;
    SetShown(c->Condition1Img, _isCondition1);
    SetShown(c->Condition2Img, _isCondition2);
    SetText(c->Condition1,
            StringFormat::Format("穿戴{0}品阶{1}品质的装备{2}件（{3}/{4}）", want.Step,
                                 std::string(TypeQualityName(want.Quality)), want.Count, total, want.Count));
    SetText(c->Condition2,
            StringFormat::Format("穿戴的装备强化等级达到{0}级（{1}/{2}）", next->NeedEquipStrengthCount,
                                 strengthSum, next->NeedEquipStrengthCount));
    if (c->Condition1.IsAlive()) c->Condition1->color(_isCondition1 ? kMet : kUnmet);
    if (c->Condition2.IsAlive()) c->Condition2->color(_isCondition2 ? kMet : kUnmet);
}

void EquipResonanceView::LevelUpBtnOnclick() {
    // Uses the flags from the last RefreshView. They start false, so a press before the first
    // refresh is refused too.
    if (!_isCondition1 || !_isCondition2) return Toast("条件未达成共鸣等级无法提升！");
    if (EquipSystem* s = System())
        s->EquipResonanceLevelUp(BindWeak(this, [](EquipResonanceView& v) {
            // Redrawn first, so the view underneath already shows the new level and conditions
            // when the success screen opens over it.
            v.RefreshView();
            OpenScreen("EquipResonanceSuccessView");
        }));
}

void EquipResonanceSuccessView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const EquipModel* m = Model();
    if (!c.IsAlive() || !m) return;
    const std::int32_t level = m->GetResonanceLevel();
    // The level is kept as the server sent it; the one before never wraps.
    const std::int32_t before = level == std::numeric_limits<std::int32_t>::min() ? level : level - 1;
    SetText(c->CurLevel, StringFormat::Format("装备共鸣等级：{0}级", before));
    SetText(c->TarLevel, StringFormat::Format("装备共鸣等级：{0}级", level));
    // A level without a row reads as 0 %: after reaching level 1, the left side shows 0 % if the
    // table has no row for level 0.
    SetText(c->CurAttr, StringFormat::Format("{0}%", FinalAttrOf(*m, before)));
    SetText(c->TarAttr, StringFormat::Format("{0}%", FinalAttrOf(*m, level)));
    // The texts are written by now, so a missing node costs nothing but the animation.
    if (!c->Skin.IsAlive()) return;
    // Reuses the component when the node already has one, so showing the screen again does not add
    // a second.
    Vell::Ref<Vell::SkeletonGraphic> skin = c->Skin->GetComponent<Vell::SkeletonGraphic>();
    if (!skin.IsSet()) skin = c->Skin->AddComponent<Vell::SkeletonGraphic>();
    // The node owns the skeleton and so the handler.
    Vell::SkeletonGraphic* raw = skin.get();
    skin->SetData(kSkeleton, [raw](bool loaded) {
        // The order matters: the asset is tested for presence before it is searched for the
        // animation. A failure on any of the three counts leaves a warning and the texts stay
        // usable.
        if (!loaded || !raw->skeletonDataAsset.IsSet() ||
            !raw->skeletonDataAsset->FindAnimation("animation")) {
            Vell::Log::Warning(std::string("equipment: no animation \"animation\" in \"") + kSkeleton + "\"");
            return;
        }
        // The last argument turns looping off, so the animation runs once each time the screen is
        // shown.
        raw->SetAnimation(0, "animation", false);
    });
}

}  // namespace App::Runtime::Equipment
