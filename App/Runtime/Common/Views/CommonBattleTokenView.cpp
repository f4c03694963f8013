/*
 * Draws a battle-pass panel and its recycled list of nodes, and turns presses into claims or
 * purchases. Init must come first: it stores the system, the model and the two tier products,
 * binds the buttons and starts the countdown timer. RefreshView then reads level, progress and
 * bought state afresh and hands the nodes to the list adapter, which passes them on to the cell
 * holders. Nothing here changes the pass itself: claims go out through a node's ReceiveAct or the
 * system, purchases through a confirm popup, and the panel shows their result at the next
 * RefreshView. The system and model are held as raw pointers, so they must outlive the panel's use
 * of them.
 */
#include "App/Runtime/Common/Views/CommonBattleTokenView.h"

#include <cmath>
#include <memory>
#include <utility>

#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/PurchaseViews.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Common {
namespace {

using namespace ViewKit;
using Vell::Lang::StringFormat;

ORU_REGISTER_COMPONENT(CommonBattleTokenView);
ORU_REGISTER_LIST(CommonBattleTokenViewListAdapter);

// The hex colour 80471D scaled to the 0 to 1 range: the green byte 0x47 is 71, and 71 / 255 is
// about 0.278.
constexpr Vell::Color kUnboughtColor{0x80 / 255.0f, 0x47 / 255.0f, 0x1D / 255.0f, 1.0f};

}  // namespace

void CommonBattleTokenViewListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// Maps a cell number to its widgets, so the drawing and click code can loop over k instead of
// repeating itself three times. The braces fill Cell by position: the last six fields share one
// type, so a swapped pair would still compile and show the wrong overlay. Cell 1 is the free
// reward and has no lock, hence the empty handle. Any k other than 1 or 2 gives the third cell.
CommonBattleTokenViewItemHolder::Cell CommonBattleTokenViewItemHolder::CellAt(int k) const {
    switch (k) {
        case 1:
            return {Btn1, Bg1, Icon1, Num1, SSR1, UR1, Mask1, CanReceive1, Received1, {}};
        case 2:
            return {Btn2, Bg2, Icon2, Num2, SSR2, UR2, Mask2, CanReceive2, Received2, Lock2};
        default:
            return {Btn3, Bg3, Icon3, Num3, SSR3, UR3, Mask3, CanReceive3, Received3, Lock3};
    }
}

void CommonBattleTokenViewItemHolder::OnCollected() {
    // The holder outlives no cell of its list, and its list binds each cell's buttons once.
    for (int k = 1; k <= 3; ++k) StaticHelper::BtnAddlistener(CellAt(k).btn, [this, k] { OnCellClick(k); });
}

// Redraws a cell for a node and keeps the node for later presses. A null node leaves the widgets
// as they are, and OnCellClick then ignores presses because _data is empty.
void CommonBattleTokenViewItemHolder::UpdateItemInfo(std::shared_ptr<const CommonBattleTokenData> data) {
    _data = std::move(data);
    if (!_data) return;
    const CommonBattleTokenData& d = *_data;
    SetText(NodeTxt, d.NodeName);
    for (int k = 1; k <= 3; ++k) {
        const Cell c = CellAt(k);
        const std::size_t i = static_cast<std::size_t>(k - 1);
        // Cell k shows Items[k - 1], so a node with two rewards shows cells 1 and 2 and hides cell
        // 3. Hiding the button also hides the widgets below it, so nothing more needs to be drawn.
        if (d.Items.size() < static_cast<std::size_t>(k)) {
            SetShown(c.btn, false);
            continue;
        }
        // Cells are reused for other nodes, so one hidden for a shorter node has to be shown again
        // here.
        SetShown(c.btn, true);
        const cfg::item::Simple& item = d.Items[i];
        // A state list shorter than the rewards counts as open (0) for the missing entries;
        // OnCellClick reads it the same way, and the two must agree or a cell would look claimable
        // and not be.
        const std::int32_t state = i < d.ItemState.size() ? d.ItemState[i] : 0;
        // The reference already resolved on the amount is preferred; the lookup by id covers
        // amounts that carry none. Both may come up empty, so row is tested before use.
        const cfg::Items::ItemCfg* row =
            item.Id_Ref ? item.Id_Ref : ItemManager::Instance()->GetItemCfg(item.Id);
        if (row) {
            ItemCfgEx::SetItemCubeBgKyeSprite(*row, c.bg);
            ItemCfgEx::SetItemIconSprite(*row, c.icon);
        }
        SetText(c.num, "X" + StaticHelper::LongFormat(item.Num, true));
        // Without a row the default quality is compared instead. The two badges exclude each
        // other: SSR needs an exact match, UR anything above it.
        const auto quality = row ? row->Quality : cfg::TypeQuality{};
        SetShown(c.ssr, quality == cfg::TypeQuality::SSR);
        SetShown(c.ur, quality > cfg::TypeQuality::SSR);
        // The free reward has no tier to buy, so its mask depends on the target flag alone.
        if (k == 1) {
            SetShown(c.mask, !d.IsTarget);
            SetShown(c.canReceive, d.IsTarget && state != 1);
        } else {
            // For a paid reward, state -1 shows mask and lock whether or not the node is a target.
            // State 0 on a target node drops both and shows the claim mark; state 0 on another
            // node is masked without a lock.
            SetShown(c.mask, state == -1 || !d.IsTarget);
            SetShown(c.canReceive, d.IsTarget && state == 0);
            SetShown(c.lock, state == -1);
        }
        SetShown(c.received, state == 1);
    }
}

// A press claims when the reward is open and the node is a target; otherwise it shows the item's
// tip. The state is not changed here, since the node is const and shared: the cell looks claimed
// once a refresh delivers new data.
void CommonBattleTokenViewItemHolder::OnCellClick(int k) const {
    if (!_data || _data->Items.size() < static_cast<std::size_t>(k)) return;
    const CommonBattleTokenData& d = *_data;
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const std::int32_t state = i < d.ItemState.size() ? d.ItemState[i] : 0;
    const cfg::item::Simple& item = d.Items[i];
    if (state != 0 || !d.IsTarget) {
        const cfg::Items::ItemCfg* row =
            item.Id_Ref ? item.Id_Ref : ItemManager::Instance()->GetItemCfg(item.Id);
        const std::vector<std::int32_t> special(item.SpecialFuncIds.begin(), item.SpecialFuncIds.end());
        ItemManager::Instance()->ShowItem(item.Id, row ? row->Type : 0, special, 1, true);
        return;
    }
    if (!d.ReceiveAct) return;
    // The index a claim hands back comes from the node's data and need not equal the cell's
    // position; a missing entry gives 0.
    const std::int32_t index = i < d.ItemRewardIndex.size() ? d.ItemRewardIndex[i] : 0;
    if (k > 1) Vell::Log::Info("battle pass: claiming reward index " + std::to_string(index));
    d.ReceiveAct(d.ID, index);
}

// May run again on the same panel: it replaces both tiers, cancels the running timer and resets
// the countdown. The tiers are put in new shared objects rather than changed in place, so a popup
// opened earlier keeps the product it was showing.
void CommonBattleTokenView::Init(ICommonBattleTokenSystem* commonBattleTokenSystem,
                                 const ICommonBattleTokenModel* commonBattleTokenModel,
                                 std::vector<cfg::item::Simple> recharge1Rewards,
                                 std::vector<cfg::item::Simple> recharge2Rewards, std::string recharge1Name,
                                 std::int32_t recharge1Money, std::string recharge1Packageid,
                                 std::string recharge2Name, std::int32_t recharge2Money,
                                 std::string recharge2Packageid) {
    _system = commonBattleTokenSystem;
    _model = commonBattleTokenModel;
    _tier1 = std::make_shared<const Tier>(Tier{std::move(recharge1Rewards), std::move(recharge1Name),
                                               recharge1Money, std::move(recharge1Packageid)});
    _tier2 = std::make_shared<const Tier>(Tier{std::move(recharge2Rewards), std::move(recharge2Name),
                                               recharge2Money, std::move(recharge2Packageid)});
    // Held weakly: the buttons are this panel's own children, so a strong handle would keep both alive.
    const std::weak_ptr<CommonBattleTokenView> weak = SelfAs<CommonBattleTokenView>().shared();
    // Wraps a member handler so that a press on a panel already gone does nothing.
    auto bind = [weak](void (CommonBattleTokenView::*handler)()) {
        return [weak, handler] {
            if (const auto self = weak.lock(); self && self->IsAlive()) ((*self).*handler)();
        };
    };
    StaticHelper::BtnAddlistener(ChargeBtn1, bind(&CommonBattleTokenView::ChargeBtn1Onclick));
    StaticHelper::BtnAddlistener(ChargeBtn2, bind(&CommonBattleTokenView::ChargeBtn2Onclick));
    StaticHelper::BtnAddlistener(QuickReceivedBtn, bind(&CommonBattleTokenView::QuickReceivedBtnOnclick));
    _timer.Cancel();
    // Starting at the full interval lets the first timer step through at once, and -1 can equal no
    // real minute count, so the text is written without waiting a second.
    _time = 1;
    _shownMinutes = -1;
    // Zero delay with looping gives a step per frame, and realtime keeps the countdown going when
    // game time is paused or slowed. CountDown does its own thinning to one check a second.
    _timer = Vell::Timer::Start(
        0,
        [weak] {
            if (const auto self = weak.lock(); self && self->IsAlive())
                self->CountDown(Vell::Time::unscaledDeltaTime);
        },
        Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime));
}

// Close does nothing on this panel, so this is where the countdown timer is ended.
void CommonBattleTokenView::Destroy() {
    _timer.Pause();
    _timer.Cancel();
    _timer = Vell::Timer();
}

void CommonBattleTokenView::DrawTier(const Tier* tier, bool bought,
                                     const Vell::Ref<Vell::GameObject>& buyState,
                                     const Vell::Ref<Vell::GameObject>& unBuyState,
                                     const Vell::Ref<Vell::UI::Text>& text) const {
    // A missing tier is drawn as a price of 0 with an empty name, which lets RefreshView run
    // without Init's products.
    const std::string price =
        bought ? std::string("已购买") : StringFormat::Format("{0}元", tier ? tier->Money : 0);
    SetShown(buyState, bought);
    SetShown(unBuyState, !bought);
    if (!text.IsAlive()) return;
    text->color(bought ? Vell::Color::white() : kUnboughtColor);
    text->text(price + "\r\n" + (tier ? tier->Name : std::string()));
}

void CommonBattleTokenView::RefreshView(std::vector<CommonBattleTokenData> ShowDatas) {
    const ICommonBattleTokenSystem::Panel panel =
        _system ? _system->GetLevelAndToIndexAndPrecess() : ICommonBattleTokenSystem::Panel{};
    const bool bought1 = _model && _model->RechargeToken1IsUnlock();
    const bool bought2 = _model && _model->RechargeToken2IsUnlock();
    DrawTier(_tier1.get(), bought1, Charge1BuyState, Charge1UnBuyState, ChargeText1);
    DrawTier(_tier2.get(), bought2, Charge2BuyState, Charge2UnBuyState, ChargeText2);
    SetText(LevelTxt, std::to_string(panel.Level));
    const std::int32_t count = _model ? _model->CostItemCount() : 0;
    SetText(ProcessTxt, StringFormat::Format("{0}/{1}", count, panel.Process));
    // The mask is resized, not the bar inside it: its first child supplies the full width. With 30
    // of 40 items and a child 400 wide, the mask becomes 0.75 * 400 = 300.
    if (ProcessMaskRect.IsAlive() && ProcessMaskRect->childCount() > 0) {
        const auto full = ProcessMaskRect->GetChild(0).As<Vell::RectTransform>();
        // A target of 0 has no bar to fill: the bar stays empty rather than taking an undefined width.
        const float ratio =
            panel.Process > 0 ? static_cast<float>(count) / static_cast<float>(panel.Process) : 0.0f;
        if (full.IsAlive())
            ProcessMaskRect->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal,
                                                       ratio * full->rect().width);
    }
    if (!ListAdapter.IsAlive()) return;
    std::vector<std::shared_ptr<const CommonBattleTokenData>> rows;
    rows.reserve(ShowDatas.size());
    for (CommonBattleTokenData& d : ShowDatas)
        rows.push_back(std::make_shared<const CommonBattleTokenData>(std::move(d)));
    // Taken before the move on the next line, which leaves rows unfit for the question. An empty
    // list has no row to scroll to.
    const bool any = !rows.empty();
    ListAdapter->SetItems(std::move(rows));
    if (any) ListAdapter->ScrollTo(panel.ToIndex, 0, 0);
}

std::string CommonBattleTokenView::RemainText(Vell::Lang::TimeSpan left) {
    if (left <= Vell::Lang::TimeSpan::Zero()) return "0天0小时0分";
    return StringFormat::Format("{0}天{1}小时{2}分", left.Days(), left.Hours(), left.Minutes());
}

// Adds up frame time and looks at the clock once _timeOffset seconds have gathered. The remaining
// time is worked out anew from the end time at such a check, so late or skipped steps cause no
// drift.
void CommonBattleTokenView::CountDown(float deltaTime) {
    _time += deltaTime;
    if (_time < _timeOffset) return;
    if (_model) {
        const Vell::Lang::DateTime end = _model->GetTokenEndTime();
        const Vell::Lang::DateTime now = Oru::Core::Utils::TimeUtil::LocalNow();
        const Vell::Lang::TimeSpan left = end > now ? end - now : Vell::Lang::TimeSpan::Zero();
        // Whole minutes, rounded down: 90 seconds left gives 1. Below a minute the value is 0 and
        // stays 0 past the end, which fits because the text reads the same in both cases.
        const std::int64_t minutes = left.Ticks() / Vell::Lang::TimeSpan::TicksPerMinute;
        if (minutes != _shownMinutes) {
            _shownMinutes = minutes;
            SetText(Time, RemainText(left));
        }
    }
    // Keeps the fraction and drops whole intervals: after a long frame 2.3 becomes 0.3, so one
    // check is made rather than a burst to catch up.
    _time = std::fmod(_time, _timeOffset);
}

void CommonBattleTokenView::ChargeBtn1Onclick() {
    // The bought state is asked at the press, not taken from the last drawing, so a purchase
    // finished since then is noticed.
    if (_tier1) Buy(*_tier1, _model && _model->RechargeToken1IsUnlock());
}

void CommonBattleTokenView::ChargeBtn2Onclick() {
    if (_tier2) Buy(*_tier2, _model && _model->RechargeToken2IsUnlock());
}

void CommonBattleTokenView::QuickReceivedBtnOnclick() {
    if (_system) _system->QuickReceiveTokenReward();
}

// Opens the confirm popup for a tier not yet bought. The argument must be the object held by
// _tier1 or _tier2, because its address decides which shared handle the popup keeps.
void CommonBattleTokenView::Buy(const Tier& tier, bool bought) {
    if (bought) return StaticHelper::ShowToast("已购买！");
    auto p = std::make_shared<TokenRewardViewParams>();
    p->DesStr = StringFormat::Format("是否花费<color=#E4C140>{0}元</color>购买<color=#E4C140>{1}</color>？",
                                     tier.Money, tier.Name);
    p->CertainBtnStr = StringFormat::Format("{0}元购买", tier.Money);
    // A plain pointer into the tier; the handle captured by CertainCallback is what keeps the list
    // alive.
    p->ShowReward = &tier.Rewards;
    const Vell::Ref<CommonBattleTokenView> self = SelfAs<CommonBattleTokenView>();
    // The tier is shared with the popup, so a refresh of the panel while it is open leaves its list alive.
    const std::shared_ptr<const Tier> keep = &tier == _tier1.get() ? _tier1 : _tier2;
    p->CertainCallback = [self, keep] {
        if (!self.IsAlive()) return;
        // A handler set by the host takes precedence. The member hides the free function of the
        // same name, so the fallback has to be qualified.
        if (self->PayBuyProduct)
            self->PayBuyProduct(keep->Packageid);
        else
            Common::PayBuyProduct(keep->Packageid);
    };
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(TokenRewardView), p).Forget();
}

}  // namespace App::Runtime::Common
