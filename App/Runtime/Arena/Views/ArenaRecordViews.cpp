/*
 * Fills two arena screens: the list of battle records, with revenge and profile buttons, and the
 * preview of daily and weekly rank rewards with its claim button. Both draw from ArenaModel and
 * send their actions through ArenaSystem. The records are redrawn on each show and whenever the
 * token count changes; the rewards are redrawn on a tab change and on the claim and update events.
 * A realtime timer drives the reward screen's countdown, and each screen releases its own listener
 * or timer in OnDestroy.
 */
#include "App/Runtime/Arena/Views/ArenaRecordViews.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Arena/ArenaEvents.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Arena/Views/ArenaRewardSlots.h"
#include "App/Runtime/Arena/Views/ArenaViewTexts.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ProfileQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Arena {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Utils::TimeUtil;

constexpr Vell::Color kGreen{0, 1, 0, 1};
constexpr Vell::Color kRed{1, 0, 0, 1};

ORU_REGISTER_LIST(ArenaNotifactionViewListAdpter);
ORU_REGISTER_LIST(ArenaRewardViewListAdapter);

const cfg::Vertical* Vertical() {
    const cfg::Tables* t = Tables();
    return t ? t->Vertical() : nullptr;
}

// True when the bag covers the price of one challenge; false without the config. It only picks the
// colour of the cost text and blocks nothing.
bool HasChallengeCost() {
    const auto* v = Vertical();
    return v &&
           Common::ItemManager::Instance()->IsEnough(v->ArenaChallengeCost().Id, v->ArenaChallengeCost().Num);
}

// Turns configured items into slots. Special function ids are carried over only when `special` is
// set, and are left empty otherwise.
template <class Items>
std::vector<ArenaRewardSlot> Slots(const Items& items, bool special) {
    std::vector<ArenaRewardSlot> slots;
    slots.reserve(items.size());
    for (const cfg::item::Simple& s : items)
        slots.push_back({s.Id, s.Num,
                         special ? std::vector<std::int32_t>(s.SpecialFuncIds.begin(), s.SpecialFuncIds.end())
                                 : std::vector<std::int32_t>{}});
    return slots;
}

// One row for each table entry, in table order. `lastMin` ends as the Min of the last row, or 0
// without a table or rows: rows starting at ranks 1, 2 and 11 give 11.
template <class Table>
std::vector<ArenaRewardItem> RewardRows(const Table* table, std::int32_t& lastMin) {
    std::vector<ArenaRewardItem> rows;
    lastMin = 0;
    if (!table) return rows;
    for (const auto* r : table->DataList()) {
        rows.push_back({Slots(r->Rewards, true), ArenaRankRangeText(r->Rank), r->Rank.Min});
        lastMin = r->Rank.Min;
    }
    return rows;
}

}  // namespace

ORU_REGISTER_VIEW(ArenaNotifactionView);
ORU_REGISTER_VIEW(ArenaRewardView);

// ---- The battle records ----

void ArenaNotifactionViewListAdpter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void ArenaNotifactionViewListItemViewsHolder::UpdateItemInfo(const ArenaNotifactionItemData& data) {
    const ::App::ArenaBattleHistoryPlayerInfoData& d = data.Data;
    // The id and both actions are kept in the holder, and the click handlers below read them from
    // there. After the holder is filled with another record, a click acts on the new one.
    _challengeId = d.challengeid();
    _challangeAct = data.ChallangeAct;
    _infoAct = data.InfoAct;
    // The challenge time is converted to local time first, so that both arguments are on the same
    // clock.
    SetText(Time, ArenaRecordTimeText(ArenaModel::LocalTimeOf(d.challengetime()), TimeUtil::LocalNow()));
    const cfg::Tables* t = Tables();
    const auto* head =
        t && t->HeadPortrait() ? t->HeadPortrait()->GetOrDefault(d.challengeheadportrait()) : nullptr;
    // A head or frame without a row keeps the icon the holder had before.
    if (head && head->ItemId_Ref) Common::ItemCfgEx::SetItemIconSprite(*head->ItemId_Ref, Head);
    const auto* frame = t && t->HeadFrame() ? t->HeadFrame()->GetOrDefault(d.challengeheadframe()) : nullptr;
    if (frame && frame->ItemId_Ref) Common::ItemCfgEx::SetItemIconSprite(*frame->ItemId_Ref, HeadWin);
    if (CostCount.IsAlive()) CostCount->color(HasChallengeCost() ? kGreen : kRed);
    SetText(Name, d.challengename());
    SetText(Power, StaticHelper::LongFormat(d.challengepower()));
    // The flag tells whether the challenger won, so a true value is this player's defeat: it shows
    // the fail text and the revenge button, a false one the victory text alone.
    SetShown(FailTip, d.iswin());
    SetShown(ChallengeBtn, d.iswin());
    SetShown(VictoryTip, !d.iswin());
    SetText(FailTip, Vell::Lang::StringFormat::Format("失败积分{0}", d.targetrankvalueoffset()));
    // The plus sign is part of this text, so an offset of 12 reads +12; the fail text above prints
    // the number as it is.
    SetText(VictoryTip, Vell::Lang::StringFormat::Format("胜利积分+{0}", d.targetrankvalueoffset()));
    StaticHelper::BtnAddlistener(ChallengeBtn, [this] {
        if (_challangeAct) _challangeAct(_challengeId);
    });
    StaticHelper::BtnAddlistener(HeadBtn, [this] {
        if (_infoAct) _infoAct(_challengeId);
    });
}

void ArenaNotifactionView::OnCreate() {
    UIView::OnCreate();
    // The model is fetched before the listener is registered, because registration can deliver the
    // current count at once and RefrehView draws nothing without the model.
    _arenaModel = ModelOf<ArenaModel>();
    _arenaSystem = SystemOf<ArenaSystem>();
    _onToken = Common::ItemHasEvent::ValueListener::Bind<&ArenaNotifactionView::OnTokenChanged>(this);
    Common::ItemManager::Instance()->RegisterOnValueChangedWithInitValue(Common::ItemFlag::ChallengeToken,
                                                                         _onToken);
}

void ArenaNotifactionView::OnShow() {
    UIView::OnShow();
    RefrehView();
}

void ArenaNotifactionView::OnDestroy() {
    UIView::OnDestroy();
    // The registration lasts from OnCreate to OnDestroy, so it also hears changes while the view
    // is not shown. It has to be taken back here because the listener is bound to this view.
    if (_onToken)
        Common::ItemManager::Instance()->UnRegisterOnValueChanged(Common::ItemFlag::ChallengeToken, _onToken);
    _onToken = {};
}

void ArenaNotifactionView::OnTokenChanged(std::int64_t) {
    RefrehView();
}

void ArenaNotifactionView::RefrehView() {
    const auto& c = controller();
    const auto* v = Vertical();
    if (!c.IsAlive() || !_arenaModel || !v) return;
    auto* bag = Common::ItemManager::Instance().get();
    if (const auto* token = bag->GetItemCfg(v->ArenaChallengeCost().Id))
        Common::ItemCfgEx::SetItemIconSprite(*token, c->ChallengeTokenImg);
    // Shows the owned count against the configured limit: 3 tokens with a limit of 5 read 3/5.
    SetText(c->ChallengeTokenCount,
            Vell::Lang::StringFormat::Format("{0}/{1}", bag->GetItemCount(v->ArenaChallengeCost().Id),
                                             v->ArenaChallengeTokenContentLimit()));
    SetShown(c->NotNotifaction, _arenaModel->BattleHistory.empty());
    // The view closes when Challenge calls back, not at the click, so it stays open until then.
    const auto revenge = BindWeak(this, [](ArenaNotifactionView& view, std::int64_t id) {
        if (view._arenaSystem)
            view._arenaSystem->Challenge(id, true,
                                         BindWeak(&view, [](ArenaNotifactionView& w) { w.Close(); }));
    });
    // The record's challenge id is used to ask for the opponent's battle data, and the profile
    // screen is opened by name from the callback. This callback does not use the view.
    const auto info = BindWeak(this, [](ArenaNotifactionView& view, std::int64_t id) {
        if (!view._arenaSystem) return;
        view._arenaSystem->GetNotifactionPlayerBattleData(id, [](const ArenaPlayerBattleData& data) {
            auto card = data.GetIndividuationViewData();
            if (!card) return;  // a robot has no card
            auto p = std::make_shared<Common::IndividuationViewParams>();
            p->Data = std::move(card);
            p->IsSelf = false;
            if (!Oru::Core::UI::UIManager::OpenByName("IndividuationView", std::move(p)))
                Vell::Log::Info("arena: no screen IndividuationView to open");
        });
    });
    std::vector<ArenaNotifactionItemData> rows;
    rows.reserve(_arenaModel->BattleHistory.size());
    for (const auto& record : _arenaModel->BattleHistory) rows.push_back({revenge, info, record});
    // Newest first. The sort is stable, so records of the same second keep their order in the
    // history: times 100, 300, 300 become 300, 300, 100 with the two equal ones unswapped. Only
    // the rows are reordered, not the model's history.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.Data.challengetime() > b.Data.challengetime();
    });
    if (c->Adpter.IsAlive()) c->Adpter->SetItems(std::move(rows));
}

// ---- The rank rewards ----

void ArenaRewardViewListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void ArenaRewardViewListItemViewsHolder::UpdateItemInfo(const ArenaRewardItem& data) {
    SetText(RankText, data.Rank);
    // RankInt is the Min of the row's rank range. Rows starting at 1, 2 and 3 each get their own
    // badge, and a row starting at 4 or later gets the plain one.
    SetShown(Nor, data.RankInt > 3);
    SetShown(One, data.RankInt == 1);
    SetShown(Two, data.RankInt == 2);
    SetShown(Three, data.RankInt == 3);
    FillArenaRewardSlots(Rewards, data.RewardItems, true, "X");
}

void ArenaRewardView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    _arenaModel = ModelOf<ArenaModel>();
    _arenaSystem = SystemOf<ArenaSystem>();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->DayRewardBtn,
                                 BindWeak(this, [](ArenaRewardView& v) { v.SelectTab(false); }));
    StaticHelper::BtnAddlistener(c->WeekRewardBtn,
                                 BindWeak(this, [](ArenaRewardView& v) { v.SelectTab(true); }));
    StaticHelper::BtnAddlistener(c->ReceivedBtn, BindWeak(this, [](ArenaRewardView& v) {
                                     // The kind is chosen from the tab that is open at the click,
                                     // not from the one open when the handler was made.
                                     if (v._arenaSystem)
                                         v._arenaSystem->ArenaReceivedDayOrWeeklyReward(
                                             v._isWeekReward ? ArenaModel::kWeekly : ArenaModel::kDaily);
                                 }));
    // One generic handler serves all three event types, since it ignores the event and redraws
    // from the model.
    const auto redraw = BindWeak(this, [](ArenaRewardView& v, const auto&) { v.RefreshView(); });
    RegisterUntilDestroyed<ArenaReceivedDayOrWeeklyRewardEvent>(c->gameObject(), redraw);
    RegisterUntilDestroyed<ArenaUpdateDayRewardEvent>(c->gameObject(), redraw);
    RegisterUntilDestroyed<ArenaUpdateWeekRewardEvent>(c->gameObject(), redraw);
    // The looping timer is used for its update call. Real time and the unscaled delta keep the
    // countdown independent of the game's time scale.
    _timer = Vell::Timer::Start(0.0f, {},
                                Vell::TimerSettings()
                                    .Loop()
                                    .On(Vell::TimeKind::Realtime)
                                    .OnUpdate(BindWeak(this, [](ArenaRewardView& v, float) {
                                        v.RefreshTime(Vell::Time::unscaledDeltaTime);
                                    })));
}

void ArenaRewardView::OnShow() {
    UIView::OnShow();
    // Each visit starts on the daily tab, whichever tab was open before.
    _isWeekReward = false;
    RefreshView();
    // The text left from the last visit may be the other tab's: it is redrawn before the first frame.
    _timeCount = kRefreshTime;
    RefreshTime(0.0f);
}

void ArenaRewardView::OnDestroy() {
    UIView::OnDestroy();
    // Stopped with the view, as OnCreate starts a new timer for each view.
    _timer.Pause();
    _timer.Cancel();
    _timer = {};
}

void ArenaRewardView::SelectTab(bool week) {
    _isWeekReward = week;
    // A full count makes the next timer update redraw the countdown at once; otherwise the other
    // tab's text would stay for up to one interval.
    _timeCount = kRefreshTime;
    RefreshView();
}

void ArenaRewardView::RefreshView() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !_arenaModel) return;
    const bool week = _isWeekReward;
    // Each tab has a selected and an unselected look. The four calls show one of each pair, so the
    // daily tab shows DaySelect and WeekUnSelect.
    SetShown(c->DaySelect, !week);
    SetShown(c->WeekUnSelect, !week);
    SetShown(c->DayUnSelect, week);
    SetShown(c->WeekSelect, week);
    SetText(c->Title, week ? "每周奖励预览" : "每日奖励预览");
    std::int32_t lastMin = 0;
    // Both branches write lastMin, which SelfRank needs further down, so the rows have to be built
    // first.
    std::vector<ArenaRewardItem> rows = week ? RewardRows(t ? t->ArenaRankWeekReward() : nullptr, lastMin)
                                             : RewardRows(t ? t->ArenaRankDayReward() : nullptr, lastMin);
    if (c->Adapter.IsAlive()) c->Adapter->SetItems(std::move(rows));
    // Claim state, last rank and rewards are all picked by the same flag, so that the lower part
    // never mixes the two periods.
    const bool claimed = week ? _arenaModel->IsReceivedWeeklyReward : _arenaModel->IsReceivedDailyReward;
    const std::int32_t lastRank = week ? _arenaModel->LastWeekRank : _arenaModel->LastDayRank;
    const std::vector<cfg::item::Simple>& rewards = week ? _arenaModel->WeekRewards : _arenaModel->DayRewards;
    if (c->Adapter.IsAlive())
        if (const auto rect = c->Adapter->gameObject()->GetComponent<Vell::RectTransform>(); rect.IsSet())
            rect->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Vertical,
                                            claimed ? kListHeightClaimed : kListHeightOpen);
    // The player's own row is shown until the reward is claimed, and the list height above is
    // switched on the same flag.
    SetShown(c->SelfItemGme, !claimed);
    // The claim button needs a reward as well: unclaimed with an empty list shows NotReward
    // instead.
    SetShown(c->ReceivedBtn, !claimed && !rewards.empty());
    // The own row is hidden by now, so its texts and slots are left as they are.
    if (claimed) return;
    SetText(c->SelfRank, ArenaSelfRankText(lastRank, lastMin));
    SetShown(c->NotReward, rewards.empty());
    // Special function ids are left out for the player's own rewards, unlike in the preview rows.
    FillArenaRewardSlots(c->RewardsRoot, Slots(rewards, false), true, "X");
}

void ArenaRewardView::RefreshTime(float deltaSeconds) {
    _timeCount += deltaSeconds;
    if (_timeCount < kRefreshTime) return;
    // The remainder is kept, so that long frames do not shift the rhythm: a count of 2.5 intervals
    // draws once and carries half an interval on.
    _timeCount = std::fmod(_timeCount, kRefreshTime);
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const auto now = TimeUtil::LocalNow();
    // The text is worked out from the local clock each time rather than counted down, so skipped
    // updates cause no drift.
    SetText(c->TimeTxt, _isWeekReward ? ArenaWeekCountdownText(now) : ArenaDayCountdownText(now));
}

}  // namespace App::Runtime::Arena
