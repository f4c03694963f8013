/*
 * Shows the end of a battle and carries the player out of it. OnCreate wires the buttons, and
 * OnShow reads the param, keeps its battle pointer, sorts the rewards and hands them to the
 * recycling grid, whose cells fill themselves. The buttons then act on that kept pointer: the
 * plain one exits at once, the shortcuts exit and afterwards send a tab change event, and the ad
 * buttons wait for an answer first. Work that can outlast the screen runs in coroutines that take
 * the battle, or a weak pointer and a token, as arguments.
 */
#include "App/Runtime/BattleScreens/BattleResultView.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/BattleScreens/HurtStatisticsView.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Common/Views/CurrentPrivilege.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::BattleScreens {
namespace {

ORU_REGISTER_LIST(BattleResultGridAdapter);

// A reward without a config row has no flag, is no equipment and counts as quality 0, so the sort
// can compare it without a null check of its own.
bool HasFlag(const BattleReward& r, const char* flag) {
    return r.Cfg != nullptr && r.Cfg->Flag == flag;
}
bool IsEquip(const BattleReward& r) {
    return r.Cfg != nullptr && r.Cfg->Type == Common::ConstantField::EquipItemType;
}
int QualityOf(const BattleReward& r) {
    return r.Cfg != nullptr ? static_cast<int>(r.Cfg->Quality) : 0;
}

void OpenOrWarn(const std::string& name) {
    if (!Oru::Core::UI::UIManager::OpenByName(name)) Vell::Log::Warning(name + " is not part of this build");
}

}  // namespace

ORU_REGISTER_VIEW(BattleResultView);

// Each test answers false when both sides are equal in it, which gives the strict weak ordering
// that std::stable_sort requires. Two first rewards tie whatever else they are, because the first
// test already settles the pair. Quality decides last: "Gold" of quality 2 still goes before
// equipment of quality 5.
bool RewardComesFirst(const BattleReward& a, const BattleReward& b) {
    if (a.IsFirstReward || b.IsFirstReward) return a.IsFirstReward && !b.IsFirstReward;
    for (const char* flag : {"Stick", "Gold"}) {
        const bool fa = HasFlag(a, flag), fb = HasFlag(b, flag);
        if (fa || fb) return fa && !fb;
    }
    if (IsEquip(a) != IsEquip(b)) return IsEquip(a);
    return QualityOf(a) > QualityOf(b);
}

void BattleResultGridAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void BattleRewardItemViewsHolder::OnCollected() {
    // The list owns both the cell and this holder.
    StaticHelper::BtnAddlistener(ShoTipsBtn, [this] { OnShowTips(); });
}

// Cells are reused for other rewards, so the optional parts are set both ways, shown or hidden.
// Switching them on only would leave the grade of an earlier equipment on a plain item. The reward
// is kept because the tips button reads it later.
void BattleRewardItemViewsHolder::UpdateItemInfo(const BattleReward& reward) {
    _reward = reward;
    const cfg::Items::ItemCfg* item = reward.Cfg;
    if (item == nullptr) return;
    Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, QualityBg);
    Common::ItemCfgEx::SetItemIconSprite(*item, Icon);
    if (Num.IsAlive()) Num->text(StaticHelper::LongFormat(reward.Num));
    SetShown(_firstReward, reward.IsFirstReward);
    const bool equip = item->Type == Common::ConstantField::EquipItemType;
    SetShown(_stepGme, equip);
    if (equip && _step.IsAlive()) {
        const cfg::Tables* t = Tables();
        // The grade is not on the item row but in the equipment table, under the same ID; a Step
        // of 3 reads "3阶".
        if (const auto* row = t && t->Equips() ? t->Equips()->GetOrDefault(item->ID) : nullptr)
            _step->text(std::to_string(row->Step) + "阶");
        else
            Vell::Log::Warning("battle reward " + std::to_string(item->ID) +
                               ": no equipment row for its grade");
    }
    // Exactly SSR shows the first effect and anything above it the second, so the two never show
    // together and lower qualities show neither.
    const int q = static_cast<int>(item->Quality);
    SetShown(_ssrSpine, item->Quality == cfg::TypeQuality::SSR);
    SetShown(_urSpine, q > static_cast<int>(cfg::TypeQuality::SSR));
}

void BattleRewardItemViewsHolder::OnShowTips() const {
    const cfg::Items::ItemCfg* item = _reward.Cfg;
    if (item == nullptr) return;
    if (item->Type == Common::ConstantField::EquipItemType) {
        // A uid other than 0 names one particular piece, whose own tip is shown; with uid 0 the
        // tip can only go by the item ID.
        if (_reward.uid != 0) {
            if (auto* tips = UtilityOf<Common::IEquipTips>())
                tips->ShowEquipItemTipByUid(_reward.uid, true, false, false);
            return;
        }
        Common::ItemManager::Instance()->ShowItem(item->ID, item->Type, {}, 1, true);
        return;
    }
    Common::ItemManager::Instance()->ShowItem(item, _reward.Num);
}

void BattleResultView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // Both ad buttons share this handler. Forget drops the task, as a click has nobody to await
    // it.
    auto doubleGet = BindWeak(this, [](BattleResultView& v) { v.DoubleGetReward().Forget(); });
    StaticHelper::BtnAddlistener(c->AdGetRewardBtn, doubleGet);
    StaticHelper::BtnAddlistener(c->WatchADCostItemBtn, doubleGet);
    StaticHelper::BtnAddlistener(c->GetRewardBtn, BindWeak(this, &BattleResultView::GetReward));
    StaticHelper::BtnAddlistener(
        c->EquipViewBtn, BindWeak(this, [](BattleResultView& v) { v.EquipViewBtnOnclick().Forget(); }));
    StaticHelper::BtnAddlistener(c->PetViewBtn,
                                 BindWeak(this, [](BattleResultView& v) { v.PetViewBtnOnclick().Forget(); }));
    StaticHelper::BtnAddlistener(
        c->HeroViewBtn, BindWeak(this, [](BattleResultView& v) { v.HeroViewBtnOnclick().Forget(); }));
    StaticHelper::BtnAddlistener(
        c->CheatsViewBtn, BindWeak(this, [](BattleResultView& v) { v.CheatsViewBtnOnclick().Forget(); }));
    StaticHelper::BtnAddlistener(c->HurtBtn, BindWeak(this, &BattleResultView::HurtBtnOnclick));
}

// The four shortcuts differ only in tab number and view name. An empty name turns to the tab
// alone; a name also sets a callback on the event that opens that view.
Vell::Task<void> BattleResultView::EquipViewBtnOnclick() {
    return ExitToTab(_battleSystem, 1, "");
}

Vell::Task<void> BattleResultView::PetViewBtnOnclick() {
    return ExitToTab(_battleSystem, 1, "PetView");
}

Vell::Task<void> BattleResultView::HeroViewBtnOnclick() {
    return ExitToTab(_battleSystem, 1, "HeroMainView");
}

Vell::Task<void> BattleResultView::CheatsViewBtnOnclick() {
    return ExitToTab(_battleSystem, 3, "");
}

void BattleResultView::HurtBtnOnclick() {
    OpenHurtStatistics(_battleSystem);
}

void BattleResultView::OnShow() {
    const auto& c = controller();
    auto p = param();
    _battleSystem = p->BattleSystem;
    if (!c.IsAlive()) return;
    SetShown(c->TotalTime, p->IsShowTime);
    if (p->IsShowTime && c->TotalTime.IsAlive()) {
        // Whole seconds are taken before the split, so 125.9 becomes 125 and reads 02:05. Minutes
        // do not roll over into hours: 3600 reads 60:00.
        const auto s = static_cast<std::int64_t>(std::floor(p->TotalTime));
        char text[64];
        std::snprintf(text, sizeof text, "坚持时间:%02lld:%02lld", static_cast<long long>(s / 60),
                      static_cast<long long>(s % 60));
        c->TotalTime->text(text);
    }
    // Sorts the param's own list in place. The stable sort keeps rewards that tie in the order
    // they were handed over.
    if (!p->Reward.empty()) std::stable_sort(p->Reward.begin(), p->Reward.end(), RewardComesFirst);
    if (c->BattleResultGrid.IsAlive()) c->BattleResultGrid->SetItems(p->Reward);
    if (c->ResultSpine.IsAlive()) {
        SetShown(c->ResultSpine, true);
        auto spine = c->ResultSpine->GetComponent<Vell::SkeletonGraphic>();
        if (!spine.IsSet()) spine = c->ResultSpine->AddComponent<Vell::SkeletonGraphic>();
        // Unscaled time lets the animation run even while the game's time scale is 0.
        spine->unscaledTime = true;
        const char* anim = p->IsSuccess ? "win" : "lose";
        spine->AnimationName = anim;
        // The clip is looked up before it is set, so art without it plays nothing, and the false
        // plays it once without a loop. The lambda may run long after OnShow; anim is a string
        // literal, so the copied pointer stays valid.
        auto play = [anim](Vell::SkeletonGraphic& s) {
            s.Initialize(true);
            if (s.valid() && s.skeletonDataAsset->FindAnimation(anim) != nullptr)
                s.SetAnimation(0, anim, false);
        };
        if (spine->skeletonDataAsset.IsSet()) {
            play(*spine);
        } else {
            // The component owns its load and so this handler.
            Vell::SkeletonGraphic* raw = spine.get();
            // Without skeleton data there is nothing to look the clip up in, so play has to wait
            // for the load's answer.
            raw->SetData(kResultSkeleton, [raw, play](bool loaded) {
                if (loaded) play(*raw);
            });
        }
    }
    SetShown(c->FailTip, !p->IsSuccess);
    SetShown(c->AdGetRewardBtn, p->IsShowDoubleReward);
    SetShown(c->WatchADCostItemGroup, p->IsShowDoubleReward);
    SetShown(c->DoubleRewardTip, p->IsShowDoubleReward);
    if (c->GetRewardBtn.IsAlive()) {
        const auto t = c->GetRewardBtn->transform();
        const Vell::Vector3 at = t->localPosition();
        // The button sits at x 205 next to the ad offer and at x 0 without it. Both cases are
        // written, so a second show does not inherit the position of the first.
        t->localPosition({p->IsShowDoubleReward ? 205.0f : 0.0f, at.y, 0.0f});
    }
    // The gold bonus is shown for chapter and elite chapter battles only. A null battle makes both
    // casts null and so hides the line.
    const bool chapterKind = dynamic_cast<BattleModes::IChapterBattleMode*>(_battleSystem) != nullptr ||
                             dynamic_cast<BattleModes::IEliteChapterBattleMode*>(_battleSystem) != nullptr;
    const Common::CurrentPrivilege privilege = Common::CurrentPrivilege::Get();
    // No privilege row counts as a gain of 0, which hides the tip. Level 2 with a gain of 10 reads
    // "特权2级 闯关金币收益+10%".
    const std::int32_t gain = privilege.CurPrivilegeCfg ? privilege.CurPrivilegeCfg->BattleGoldGain : 0;
    SetShown(c->GlodGainTip, chapterKind && gain > 0);
    if (chapterKind && gain > 0 && c->GlodGainTip.IsAlive())
        c->GlodGainTip->text("特权" + std::to_string(privilege.PrivilegeLevel) + "级 闯关金币收益+" +
                             std::to_string(gain) + "%");
}

void BattleResultView::GetReward() {
    // The one exit of this view that passes true; the shortcuts and the ad path pass false.
    if (_battleSystem) _battleSystem->ExitBattle(true).Forget();
}

Vell::Task<void> BattleResultView::DoubleGetReward() {
    // Hands over a weak pointer and a token, so waiting for the ad does not keep the view alive.
    return WatchAdForDouble(std::dynamic_pointer_cast<BattleResultView>(shared_from_this()), cancel_.Token());
}

Vell::Task<void> BattleResultView::WatchAdForDouble(std::weak_ptr<BattleResultView> weak,
                                                    Vell::CancellationToken token) {
    // The ad may answer inside this call or long after; leaving the battle
    // destroys this screen inside the answer, so nothing of it is read after.
    std::function<void(bool)> answered = [weak, token](bool ok) {
        const auto self = weak.lock();
        // A failed ad, a vanished view or a cancelled token ends here, with nothing doubled and no
        // exit.
        if (!ok || !self || token.IsCancellationRequested()) return;
        Common::IBaseBattleSystem* battle = self->_battleSystem;
        if (battle == nullptr) return;
        // The doubling is requested while the battle still stands, and the exit follows; without
        // the utility the player still leaves.
        if (auto* combat = UtilityOf<BattleModes::IChapterCombatActions>()) combat->BattleDoubleReward({});
        battle->ExitBattle(false).Forget();
    };
    const Vell::Task<void> ad =
        StaticHelper::WatchRewardAd(std::move(answered), AdNameOf(cfg::ADInfoType::ADChapterDoubleReward));
    // Cancelling ends this wait only. An answer that arrives afterwards is stopped by the token
    // check in the handler.
    co_await ad.WithCancellation(token);
}

void BattleResultView::OnDestroy() {
    UIView::OnDestroy();
    cancel_.Cancel();
}

// Covers a view that is dropped without its OnDestroy having run.
BattleResultView::~BattleResultView() {
    cancel_.Cancel();
}

// The exit can destroy the screen while this coroutine is suspended, so it works on its own
// arguments and never on the view. viewName is taken by value for the same reason.
Vell::Task<void> BattleResultView::ExitToTab(Common::IBaseBattleSystem* battle, int viewType,
                                             std::string viewName) {
    if (battle == nullptr) co_return;
    co_await battle->ExitBattle(false);
    Common::CommonButtonViewChangeEvent e;
    e.ViewType = static_cast<Common::ViewType>(viewType);
    // The lambda copies the name, because this coroutine's frame may be gone when the callback
    // runs.
    if (!viewName.empty()) e.CallBack = [viewName] { OpenOrWarn(viewName); };
    Runtime::GameArchitecture::Interface().SendEvent(e);
}

}  // namespace App::Runtime::BattleScreens
