/*
 * Runs two screens: the dantian's level with its quality odds, and the dialog that spends items to
 * shorten a running upgrade. Both read the model afresh on every refresh and change it only by
 * sending commands; events from the model's side then trigger the redraw or close the dialog. A
 * looping timer in each keeps the remaining time current and is cancelled in OnDestroy. The dialog
 * also holds a count of items to spend, which StepUp raises and OnClose puts back to 1.
 */
#include "App/Runtime/Growth/Veins/Views/PubicRegionViews.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/VeinRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Veins/VeinCommands.h"
#include "App/Runtime/Growth/Veins/VeinEvents.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "App/Runtime/Growth/Veins/Views/VeinViewHelpers.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Lang/CheckedMath.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Growth {
namespace {

using Common::ItemManager;
using namespace VeinViews;

ORU_REGISTER_LIST(VeinQualityRateListAdapter);

// The same key finds the item, registers the count listener and removes it again, so those uses
// have to stay in step.
constexpr const char* kSpeedUpFlag = "PhoenixFire";
// The times it refreshes are shown in whole minutes at the finest, so a tick every few seconds is
// enough.
constexpr float kTimerSeconds = 5.0f;

// A level's row holds the price and duration of leaving that level, so callers pass the current
// level, not the next one.
const cfg::PubicRegionLevelCfg* LevelRow(std::int32_t level) {
    const cfg::Tables* t = Tables();
    return t && t->PubicRegionLevel() ? t->PubicRegionLevel()->GetOrDefault(level) : nullptr;
}

// Gives 0 without the table. Every level from 0 up then counts as full, so RefreshBottom shows the
// full state and OnUpLevel does nothing.
std::int32_t MaxLevel() {
    const cfg::Tables* t = Tables();
    return t && t->PubicRegionLevel() ? cfg::Rules::MaxPubicRegionLevel(*t->PubicRegionLevel()) : 0;
}

// Seconds left of the running upgrade on the device's clock; negative once passed.
double Remaining(const VeinModel& m) {
    return m.PubicRegionUpLevelEndTime - VeinModel::NowUnixTime();
}

// An item missing from the config counts as none owned.
std::int64_t SpeedUpCount() {
    const cfg::Items::ItemCfg* item = ItemByFlag(kSpeedUpFlag);
    return item ? ItemManager::Instance()->GetItemCount(item->ID) : 0;
}

std::int64_t ReduceSeconds() {
    const cfg::Tables* t = Tables();
    return t && t->Vertical() ? t->Vertical()->PhoenixFireReduceTime() : 0;
}

std::string DaysHoursMinutes(double seconds) {
    const cfg::Rules::DaysHoursMinutes d = cfg::Rules::RemainingDuration(seconds);
    return Vell::Lang::StringFormat::Format("{0}天{1}小时{2}分", d.Days, d.Hours, d.Minutes);
}

}  // namespace

ORU_REGISTER_VIEW(PubicRegionView);
ORU_REGISTER_VIEW(PubicRegionUpSpeedView);

void VeinQualityRateListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// Draws one quality's odds now and at the next level. A quality without its row gets an empty
// name, and its frame is not touched.
void VeinQualityItemViewsHolder::SetData(const VeinQualityRateModel& row) {
    const cfg::Tables* t = Tables();
    const cfg::VeinQualityTypeCfg* q =
        t && t->VeinQualityType() ? t->VeinQualityType()->GetOrDefault(row.Quality) : nullptr;
    if (q) StaticHelper::SetImageSpriteByRes(Frame, q->RateFrameAtlas, q->RateFrameIcon);
    SetText(QualityName, q ? std::string(q->TypeName) : std::string());
    // Both over this level's sum.
    SetText(CurrLevelRate, cfg::Rules::QualityRateText(row.CurrLevelWeight, row.TotalRate));
    SetText(NextLevelRate, cfg::Rules::QualityRateText(row.NextLevelWeight, row.TotalRate));
}

// Serves both the time left of a running upgrade and the full duration of one not yet started, so
// the label reads the same in either state.
std::string PubicRegionView::TimeText(const cfg::Rules::DaysHoursMinutes& d) {
    return Vell::Lang::StringFormat::Format("升级所需时间：<color=#7FDA41>{0}天{1}小时{2}分</color>", d.Days,
                                            d.Hours, d.Minutes);
}

void PubicRegionView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->UpLevelBtn, BindWeak(this, [](PubicRegionView& v) { v.OnUpLevel(); }));
    // This handler uses nothing of the view, so it needs no weak binding.
    StaticHelper::BtnAddlistener(c->UpSpeedCostBtn, [] {
        if (const cfg::Items::ItemCfg* item = ItemByFlag(kSpeedUpFlag))
            ItemManager::Instance()->ShowItem(item->ID, 1);
    });
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](PubicRegionView& v) { v.Close(); }));
    const auto owner = c->gameObject();
    // Starting or shortening an upgrade changes the bottom part alone. Gaining a level also
    // changes the title and the odds, so that event redraws all three.
    RegisterUntilDestroyed<PubicRegionUpLevelEvent>(
        owner, BindWeak(this, [](PubicRegionView& v, const PubicRegionUpLevelEvent&) { v.RefreshBottom(); }));
    RegisterUntilDestroyed<ReducePubicRegionUpLevelTimeEvent>(
        owner, BindWeak(this, [](PubicRegionView& v, const ReducePubicRegionUpLevelTimeEvent&) {
            v.RefreshBottom();
        }));
    RegisterUntilDestroyed<SuccessUpPubicLevelEvent>(
        owner, BindWeak(this, [](PubicRegionView& v, const SuccessUpPubicLevelEvent&) {
            v.RefreshTitle();
            v.RefreshRates();
            v.RefreshBottom();
        }));
    // The looping timer keeps its callback, so a strong pointer in it would hold the view alive;
    // the weak one lets the view go.
    std::weak_ptr<UIView> weak = weak_from_this();
    _timer = Vell::Timer::Start(
        kTimerSeconds,
        [weak] {
            const auto v = std::static_pointer_cast<PubicRegionView>(weak.lock());
            const VeinModel* m = Model();
            // Outside a running upgrade the same label shows the next upgrade's full duration,
            // which a tick must not overwrite.
            if (!v || !m || !m->IsUpdatingPubicRegionLevel) return;
            SetText(v->controller()->NeedTime, TimeText(cfg::Rules::RemainingDuration(Remaining(*m))));
        },
        Vell::TimerSettings().Loop());
}

void PubicRegionView::OnShow() {
    UIView::OnShow();
    RefreshTitle();
    RefreshRates();
    RefreshBottom();
}

void PubicRegionView::OnDestroy() {
    _timer.Cancel();
    UIView::OnDestroy();
}

void PubicRegionView::RefreshTitle() {
    const auto& c = controller();
    const VeinModel* m = Model();
    if (!c.IsAlive() || !m) return;
    // True while the model still marks the upgrade as running although its end time has passed;
    // the title then shows a fixed text in place of the level.
    const bool overdue =
        m->IsUpdatingPubicRegionLevel && VeinModel::NowUnixTime() > m->PubicRegionUpLevelEndTime;
    SetText(c->Title, overdue ? std::string("品级颜色")
                              : Vell::Lang::StringFormat::Format("丹田等级：{0}", m->PubicRegionLevel));
    SetText(c->CurrLevel, Vell::Lang::StringFormat::Format("当前等级：{0}", m->PubicRegionLevel));
    SetText(c->NextLevel, m->PubicRegionLevel < MaxLevel()
                              ? Vell::Lang::StringFormat::Format("下一等级：{0}", m->PubicRegionLevel + 1)
                              : std::string("已满级"));
}

// Rebuilds the whole list for the current level. Without the level table the adapter is given an
// empty list, which clears the earlier rows.
void PubicRegionView::RefreshRates() {
    const auto& c = controller();
    const VeinModel* m = Model();
    if (!c.IsAlive() || !m || !c->RateListAdapter.IsAlive()) return;
    std::vector<VeinQualityRateModel> rows;
    const cfg::Tables* t = Tables();
    if (t && t->PubicRegionLevel()) {
        for (const cfg::Rules::QualityWeights& w :
             cfg::Rules::QualityOdds(*t->PubicRegionLevel(), m->PubicRegionLevel))
            rows.push_back({w.Quality, w.CurrLevelWeight, w.NextLevelWeight, w.TotalRate});
    }
    c->RateListAdapter->SetItems(std::move(rows));
}

// Picks one of three states: full, running or ready to upgrade. Full wins over running, so a
// leftover running mark at the top level shows no speed-up part. At level 5 of 10 with an upgrade
// running, the time and the speed-up part are shown and the cost is hidden.
void PubicRegionView::RefreshBottom() {
    const auto& c = controller();
    const VeinModel* m = Model();
    if (!c.IsAlive() || !m) return;
    const bool full = m->PubicRegionLevel >= MaxLevel();
    const bool running = !full && m->IsUpdatingPubicRegionLevel;
    SetShown(c->FullLevelTrans, full);
    SetShown(c->UpLevelTimeBg, !full);
    SetShown(c->UpSpeedTrans, running);
    SetShown(c->UpLevelCostTrans, !full && !running);
    if (full) return SetText(c->UpLevelBtnDesc, "已满级");
    if (running) {
        SetText(c->NeedTime, TimeText(cfg::Rules::RemainingDuration(Remaining(*m))));
        if (const cfg::Items::ItemCfg* item = ItemByFlag(kSpeedUpFlag)) {
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->UpSpeedItemBg);
            Common::ItemCfgEx::SetItemIconSprite(*item, c->UpSpeedItemIcon);
        }
        SetText(c->UpSpeedItemNum, StaticHelper::LongFormat(SpeedUpCount()));
        return SetText(c->UpLevelBtnDesc, "快速升级");
    }
    const cfg::PubicRegionLevelCfg* row = LevelRow(m->PubicRegionLevel);
    // Here the time is the whole duration from the row, not a remainder. A missing row gives a
    // duration of 0 and leaves the punch count and cost as they were.
    SetText(c->NeedTime, TimeText(cfg::Rules::UpgradeDuration(row ? row->UpLevelNeedTime : 0)));
    if (row) {
        // The needed number appears twice: with 20 needed and 7 done, the brackets read 7/20.
        SetText(c->PunchNum, Vell::Lang::StringFormat::Format("冲穴{0}次（{1}/{2}）", row->NeedPunchHoleNum,
                                                              m->CurPunchHoleCount, row->NeedPunchHoleNum));
        if (const cfg::Items::ItemCfg* item = ItemManager::Instance()->GetItemCfg(row->UpLevelCost.Id)) {
            StaticHelper::SetImageSpriteByRes(c->UpLevelCostIcon, item->ResAltasName, item->ResIcon);
        }
        // The number shown is the price, not the amount owned; the colour alone tells whether it
        // can be paid, white for enough and red for short.
        const bool enough = ItemManager::Instance()->IsEnough(row->UpLevelCost.Id, row->UpLevelCost.Num);
        SetText(c->UpLevelCostNum, std::string("<color=#") + (enough ? "FFFFFF" : "E43733") + ">" +
                                       StaticHelper::LongFormat(row->UpLevelCost.Num) + "</color>");
    }
    SetText(c->UpLevelBtnDesc, "升级");
}

// The button's meaning follows the state: nothing at the top level, the speed-up dialog during an
// upgrade, otherwise a start. Starting needs both the punch count and the cost; if either falls
// short, or the row is missing, the toast appears.
void PubicRegionView::OnUpLevel() {
    const VeinModel* m = Model();
    if (!m || m->PubicRegionLevel >= MaxLevel()) return;
    if (m->IsUpdatingPubicRegionLevel) {
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(PubicRegionUpSpeedView)).Forget();
        return;
    }
    const cfg::PubicRegionLevelCfg* row = LevelRow(m->PubicRegionLevel);
    if (row && m->CurPunchHoleCount >= row->NeedPunchHoleNum &&
        ItemManager::Instance()->IsEnough(row->UpLevelCost.Id, row->UpLevelCost.Num)) {
        GameArchitecture::Interface().SendCommand(PubicRegionStartUpLevelCommand());
        return;
    }
    Toast("未达到升级条件");
}

// Formats seconds as hh:mm:ss, with the days in front from 86400 up: 3600 gives 01:00:00 and 90061
// gives 01:01:01:01. A value past the 32-bit range wraps, so 2147483648 comes out negative, as
// -24855:03:14:08.
std::string PubicRegionUpSpeedView::SpanText(std::int64_t seconds) {
    // Shown as the 32-bit product it is computed in.
    const auto s = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds)));
    // Widened before the minus, because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const std::int64_t v = s < 0 ? -static_cast<std::int64_t>(s) : s;
    const std::string sign = s < 0 ? "-" : "";
    const auto d2 = [](std::int64_t n) { return Vell::Lang::StringFormat::Format("{0:d2}", n); };
    const std::string hms = d2(v / 3600 % 24) + ":" + d2(v / 60 % 60) + ":" + d2(v % 60);
    return sign + (v >= 86400 ? d2(v / 86400) + ":" + hms : hms);
}

void PubicRegionUpSpeedView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // Adding goes through StepUp, which holds the limits; when it refuses, nothing needs
    // redrawing.
    StaticHelper::BtnAddlistener(c->AddBtn, BindWeak(this, [](PubicRegionUpSpeedView& v) {
                                     if (!v.StepUp()) return;
                                     v.RefreshCost();
                                     v.RefreshUpSpeed();
                                 }));
    StaticHelper::BtnAddlistener(c->SubBtn, BindWeak(this, [](PubicRegionUpSpeedView& v) {
                                     // The count never goes below 1 here, even when the player
                                     // owns none.
                                     if (v._costItemNum <= 1) return;
                                     --v._costItemNum;
                                     v.RefreshCost();
                                     v.RefreshUpSpeed();
                                 }));
    StaticHelper::BtnAddlistener(c->CancelBtn, BindWeak(this, [](PubicRegionUpSpeedView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(
        c->ConfirmBtn, BindWeak(this, [](PubicRegionUpSpeedView& v) {
            // The owned amount is read again at the tap. It can be below the count: with none
            // owned the count is still 1, and 0 < 1 gives the toast.
            if (SpeedUpCount() < v._costItemNum) {
                const cfg::Items::ItemCfg* item = ItemByFlag(kSpeedUpFlag);
                return Toast((item ? std::string(item->Name) : std::string()) + "不足");
            }
            GameArchitecture::Interface().SendCommand(ReducePubicRegionUpLevelSpeedCommand(v._costItemNum));
        }));
    // Confirming does not close the dialog itself; it closes once the event says the time was
    // reduced.
    RegisterUntilDestroyed<ReducePubicRegionUpLevelTimeEvent>(
        c->gameObject(), BindWeak(this, [](PubicRegionUpSpeedView& v,
                                           const ReducePubicRegionUpLevelTimeEvent&) { v.Close(); }));
    std::weak_ptr<UIView> weak = weak_from_this();
    _timer = Vell::Timer::Start(
        kTimerSeconds,
        [weak] {
            if (const auto v = std::static_pointer_cast<PubicRegionUpSpeedView>(weak.lock()))
                v->RefreshRemain();
        },
        Vell::TimerSettings().Loop());
    // Kept in a member because OnDestroy has to pass the same listener to remove it. The new
    // amount it receives is ignored, as RefreshCost asks for the count itself.
    _listener = BindWeak(this, [](PubicRegionUpSpeedView& v, std::int64_t) { v.RefreshCost(); });
    ItemManager::Instance()->RegisterOnValueChangedWithInitValue(kSpeedUpFlag, _listener);
}

void PubicRegionUpSpeedView::OnShow() {
    UIView::OnShow();
    RefreshCost();
    RefreshUpSpeed();
    RefreshRemain();
    // Raises the count to what would finish the upgrade, or to all that are owned. With 600
    // seconds an item, 1500 left and ten owned, it goes from 1 to 3, since 1200 is not enough and
    // 1800 is. If an item's reduction were 0, time would not stop it, so the fixed bound caps the
    // steps in one showing.
    for (int i = 0; i < 1'000'000 && StepUp(); ++i) {
    }
    RefreshCost();
    RefreshUpSpeed();
}

void PubicRegionUpSpeedView::OnClose() {
    // The next showing starts its search from 1 again; StepUp can only raise the count, so an old
    // high value would otherwise stay.
    _costItemNum = 1;
    UIView::OnClose();
}

void PubicRegionUpSpeedView::OnDestroy() {
    _timer.Cancel();
    ItemManager::Instance()->UnRegisterOnValueChanged(kSpeedUpFlag, _listener);
    UIView::OnDestroy();
}

// Adds one item if the player owns another and the present count does not already cover more than
// the time left. Returns false with the count unchanged otherwise, which is what ends the loop in
// OnShow.
bool PubicRegionUpSpeedView::StepUp() {
    const VeinModel* m = Model();
    if (!m || _costItemNum >= SpeedUpCount()) return false;
    // The product saturates instead of wrapping: a wrapped negative value would look smaller than
    // the time left and let the count keep growing.
    const double product =
        static_cast<double>(Vell::Lang::CheckedMath::SaturatingMultiply(_costItemNum, ReduceSeconds()));
    if (Remaining(*m) < product) return false;
    ++_costItemNum;
    return true;
}

void PubicRegionUpSpeedView::RefreshCost() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (const cfg::Items::ItemCfg* item = ItemByFlag(kSpeedUpFlag)) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->CostBg);
        Common::ItemCfgEx::SetItemIconSprite(*item, c->CostIcon);
    }
    SetText(c->CostNum, Vell::Lang::StringFormat::Format("{0}/{1}", _costItemNum, SpeedUpCount()));
}

// Shows the full reduction of the chosen items, not cut to the time left: three items of 600
// seconds read 00:30:00 even with 1500 seconds to go.
void PubicRegionUpSpeedView::RefreshUpSpeed() {
    const auto& c = controller();
    if (c.IsAlive()) SetText(c->UpSpeedValue, SpanText(ReduceSeconds() * _costItemNum));
}

// The timer calls this alone, so the chosen count stays as it is while the time runs down.
void PubicRegionUpSpeedView::RefreshRemain() {
    const auto& c = controller();
    const VeinModel* m = Model();
    if (c.IsAlive() && m) SetText(c->RemainTime, DaysHoursMinutes(Remaining(*m)));
}

}  // namespace App::Runtime::Growth
