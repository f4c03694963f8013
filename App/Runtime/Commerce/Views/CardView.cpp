/*
 * Draws the card screen and makes each card's button buy or, for cards with daily rewards, claim.
 * A refresh method per card takes its config row from the system, fills the reward slots, then
 * writes caption and button from the model. Taps only send commands; the cards' change events
 * bring the redraw. The month card also has a one-second timer, because its remaining time runs
 * down without any event. OnPreload fetches the grey material that claimed buttons use.
 */
#include "App/Runtime/Commerce/Views/CardView.h"

#include <algorithm>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Commerce/CardCommands.h"
#include "App/Runtime/Commerce/CardEvents.h"
#include "App/Runtime/Commerce/CardModel.h"
#include "App/Runtime/Commerce/CardSystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PriceText.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;
using Oru::Core::Utils::TimeUtil;
using Vell::Lang::StringFormat;

// These two carry the # because OnCreate hands them whole to HtmlStringToColor.
constexpr const char* kClaimedColor = "#FFFFFF";
// Used for buy captions as well as for rewards still to be claimed.
constexpr const char* kNotClaimedColor = "#A14900";
constexpr const char* kGreyMat = "UIGreyMat";

// Compares calendar days, not elapsed hours: a reward claimed at 23:50 can be claimed again at
// 00:05. The stored time is converted to local time first, because it is compared with a local
// now.
bool ClaimedToday(double lastClaim) {
    return TimeUtil::IsSameDay(TimeUtil::ToLocalDateTime(lastClaim), CardSystem::GetNowTime());
}

// Null when the tables are not there or no row has the card's package id; callers then show a
// price of 0 or no package rewards.
const cfg::MallItemCfg* MallItemOf(const cfg::CardCfg& card) {
    const cfg::Tables* t = Tables();
    return t && t->MallItem() ? t->MallItem()->GetOrDefault(std::string_view(card.PackageId)) : nullptr;
}

// Grows the parent to `count` slots by cloning the template and hides the rest.
void EnsureSlots(const Vell::Ref<Vell::Transform>& parent, const Vell::Ref<Vell::GameObject>& slot,
                 int count) {
    // Slots are reused and not destroyed. With 2 children and a count of 4, two clones are added;
    // a later count of 3 hides the child at index 3. Children below the count are not made visible
    // here; ShowSlot does that.
    if (!parent.IsAlive()) return;
    while (parent->childCount() < count && slot.IsAlive()) Vell::GameObject::Instantiate(slot, parent);
    for (int i = count; i < parent->childCount(); ++i) SetShown(parent->GetChild(i)->gameObject(), false);
}

// One reward in a slot: count, quality frame, icon, the SSR and UR effects and
// the item tip; a slot whose item is missing is hidden.
void ShowSlot(const Vell::Ref<Vell::Transform>& slot, const cfg::item::Simple& reward) {
    if (!slot.IsAlive()) return;
    const cfg::Items::ItemCfg* item = reward.Id_Ref;
    // This also turns a slot back on that EnsureSlots hid during an earlier, shorter draw.
    SetShown(slot->gameObject(), item != nullptr);
    if (item == nullptr) return;
    SetText(ChildAs<Vell::UI::Text>(slot, "Views/Num"), StringFormat::Format("X{0}", reward.Num));
    Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, ChildAs<Vell::Image>(slot, "Views"));
    Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(slot, "Views/Icon"));
    const auto quality = static_cast<std::int32_t>(item->Quality);
    const auto ssr = static_cast<std::int32_t>(cfg::TypeQuality::SSR);
    // At most one effect shows: SSR on an exact match, UR for anything above it, and neither
    // below.
    SetShown(ChildObject(slot, "Views/SSRSpine"), quality == ssr);
    SetShown(ChildObject(slot, "Views/URSpine"), quality > ssr);
    // The tap handler captures the id and looks the row up again, so it does not hold on to a row
    // pointer.
    const std::int32_t id = item->ID;
    StaticHelper::BtnAddlistener(ChildAs<Vell::Button>(slot, "Views"), [id] {
        if (const auto items = Common::ItemManager::Instance())
            if (const cfg::Items::ItemCfg* cfg = items->GetItemCfg(id)) items->ShowItem(cfg, 1);
    });
}

// What the owned month card's caption and button show, as one number: the
// whole days left, or the hours and minutes, and whether today is claimed.
std::int64_t MonthCardFace(Vell::Lang::TimeSpan left, bool claimed) {
    // The hour form is at most 23 * 100 + 59 = 2359, far below the 1,000,000 that marks the day
    // form, so the two cannot be confused. Negative parts are held at 0 here just as in
    // MonthCardCaption, which keeps the number in step with the text.
    const std::int64_t time = left.Days() >= 1
                                  ? 1'000'000 + left.Days()
                                  : std::max(0, left.Hours()) * 100 + std::max(0, left.Minutes());
    // The lowest bit holds the claim. Three days left and claimed gives 1,000,003 * 2 + 1 =
    // 2,000,007; 5 hours 30 minutes unclaimed gives 530 * 2 = 1060.
    return time * 2 + (claimed ? 1 : 0);
}

}  // namespace

ORU_REGISTER_VIEW(CardView);

// OnDestroy cancels the timer too; this covers a view that goes away without that call, since the
// timer loops until cancelled.
CardView::~CardView() {
    _timer.Cancel();
}

std::string CardView::MonthCardCaption(Vell::Lang::TimeSpan left) {
    // From one day up only whole days are shown, so 2 days 5 hours reads as 2 days.
    if (left.Days() >= 1)
        return StringFormat::Format("每日获得(剩余<color=#39EB46>{0}</color>天)", left.Days());
    // Below one day the text is hours:minutes, such as 5:30. A span already past has negative
    // parts, which become 0:0.
    const int hours = left.Hours() < 1 ? 0 : left.Hours();
    const int minutes = left.Minutes() < 1 ? 0 : left.Minutes();
    return StringFormat::Format("每日获得(<color=#39EB46>{0}:{1}</color>)", hours, minutes);
}

// The exact price, as every real-money price reads: 2999 cents is 29.99, never 29.
std::string CardView::BuyCaption(std::int64_t cents) {
    return Common::PriceText(cents) + "元购买";
}

Vell::Task<void> CardView::OnPreload() {
    // The coroutine keeps its own share of the holder, so a load that ends after the view is gone
    // still writes to live memory. Past the base preload, no member of the view is touched.
    const std::shared_ptr<Vell::Ref<Vell::Material>> grey = _greyMat;
    co_await UIView::OnPreload();
    *grey = co_await ResManager::LoadAssetAsync<Vell::Material>(std::string(kGreyMat));
    if (!grey->IsAlive()) Vell::Log::Error("CardView: UIGreyMat did not load; claimed buttons stay ungreyed");
}

void CardView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<CardModel>();
    _system = SystemOf<CardSystem>();
    namespace Colors = Oru::Core::Extensions::ColorExtension;
    _claimedColor = Colors::HtmlStringToColor(kClaimedColor);
    _notClaimedColor = Colors::HtmlStringToColor(kNotClaimedColor);
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("CardViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->MonthCardBtn, BindWeak(this, [](CardView& v) { v.OnMonthCardBtn(); }));
    StaticHelper::BtnAddlistener(c->PermanentCardBtn,
                                 BindWeak(this, [](CardView& v) { v.OnPermanentCardBtn(); }));
    StaticHelper::BtnAddlistener(c->FreeAdCardBtn, BindWeak(this, [](CardView& v) { v.OnFreeAdCardBtn(); }));
    StaticHelper::BtnAddlistener(c->CharteredBookCardCardBtn,
                                 BindWeak(this, [](CardView& v) { v.OnCharteredBookCardBtn(); }));
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](CardView& v) { v.Close(); }));
    // Each change event redraws its own card only, and the handlers are registered against the
    // controller's object.
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<MonthCardChangeEvent>(
        owner, BindWeak(this, [](CardView& v, const MonthCardChangeEvent&) { v.RefreshMonthCard(); }));
    RegisterUntilDestroyed<PermanentCardChangeEvent>(
        owner,
        BindWeak(this, [](CardView& v, const PermanentCardChangeEvent&) { v.RefreshPermanentCard(); }));
    RegisterUntilDestroyed<CharteredBookCardChangeEvent>(
        owner, BindWeak(this, [](CardView& v, const CharteredBookCardChangeEvent&) {
            v.RefreshCharteredBookCard();
        }));
    RegisterUntilDestroyed<FreeAdCardChangeEvent>(
        owner, BindWeak(this, [](CardView& v, const FreeAdCardChangeEvent&) { v.RefreshFreeAdCard(); }));
    // Stops any earlier loop before the handle is overwritten, so two loops cannot run for one
    // view.
    _timer.Cancel();
    // The timer starts whether or not the month card is owned. Ownership is tested on each tick,
    // so a card bought while the screen is open starts counting down without a restart.
    _timer = Vell::Timer::Start(1.0f,
                                BindWeak(this,
                                         [](CardView& v) {
                                             if (v._model && v._model->IsHaveMonthCard()) v.TickMonthCard();
                                         }),
                                Vell::TimerSettings().Loop());
    // Exactly one of the two panels is shown: the book card where adverts are paid for with an
    // item, the free-ad card otherwise. OnShow still refreshes both.
    const bool byItem = StaticHelper::WatchADByCostItem();
    SetShown(c->FreeCardGme, !byItem);
    SetShown(c->CharteredBookCardGme, byItem);
}

void CardView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    if (c.IsAlive() && c->RoleSpine.IsAlive()) {
        Vell::Ref<Vell::SkeletonGraphic> spine = c->RoleSpine->GetComponent<Vell::SkeletonGraphic>();
        if (!spine.IsSet()) spine = c->RoleSpine->AddComponent<Vell::SkeletonGraphic>();
        Vell::SkeletonGraphic* raw = spine.get();
        // Setup waits for the callback because the skeleton data may not be there yet; a failed
        // load is logged and no animation is set.
        raw->SetData(kRoleSkeleton, [raw](bool loaded) {
            if (!loaded) return Vell::Log::Warning(std::string("CardView: no skeleton ") + kRoleSkeleton);
            // Order matters: the skeleton is built from the loaded data first, and then track 0
            // gets its looping animation.
            raw->Initialize(true);
            raw->SetAnimation(0, kRoleAnimation, true);
        });
    }
    RefreshMonthCard();
    RefreshPermanentCard();
    RefreshFreeAdCard();
    RefreshCharteredBookCard();
}

void CardView::OnDestroy() {
    _timer.Cancel();
    UIView::OnDestroy();
}

void CardView::ShowRewards(const cfg::CardCfg* card, const Vell::Ref<Vell::Transform>& giftContent,
                           const Vell::Ref<Vell::Transform>& dailyReward) {
    const auto& c = controller();
    if (!c.IsAlive() || card == nullptr) return;
    if (const cfg::MallItemCfg* mall = MallItemOf(*card)) {
        const int n = static_cast<int>(mall->GiftContent.size());
        // One slot more than the gifts, for the package's VipExp. Three gifts need four slots:
        // indexes 0 to 2 for the gifts and 3 for VipExp.
        EnsureSlots(giftContent, c->RewardItem, n + 1);
        for (int i = 0; i < n && giftContent.IsAlive(); ++i)
            ShowSlot(giftContent->GetChild(i), mall->GiftContent[static_cast<std::size_t>(i)]);
        // The slot exists only if the parent could grow, which fails when the template is dead, so
        // the child count is checked first.
        if (giftContent.IsAlive() && giftContent->childCount() > n)
            ShowSlot(giftContent->GetChild(n), mall->VipExp);
    } else {
        Vell::Log::Error("CardView: no mall package " + std::string(card->PackageId));
        // A count of 0 hides all the slots, so rewards from an earlier draw do not stay on screen.
        EnsureSlots(giftContent, c->RewardItem, 0);
    }
    // The free-ad card passes an empty reference here because it draws no daily rewards.
    if (!dailyReward.IsAlive()) return;
    const int daily = static_cast<int>(card->DailyRewards.size());
    EnsureSlots(dailyReward, c->RewardItem, daily);
    for (int i = 0; i < daily; ++i)
        ShowSlot(dailyReward->GetChild(i), card->DailyRewards[static_cast<std::size_t>(i)]);
}

void CardView::ShowClaimButton(bool claimedToday, const Vell::Ref<Vell::UI::Text>& desc,
                               const Vell::Ref<Vell::Image>& icon) {
    SetText(desc, claimedToday ? "已领取" : "领取");
    if (desc.IsAlive()) desc->color(claimedToday ? _claimedColor : _notClaimedColor);
    // The empty reference removes the grey left by an earlier claimed draw. If the material failed
    // to load, the holder has nothing to give and the button is not greyed.
    if (icon.IsAlive())
        icon->material = claimedToday ? Vell::Ref<Vell::Object>(*_greyMat) : Vell::Ref<Vell::Object>();
}

void CardView::ShowBuyButton(const cfg::CardCfg* card, const Vell::Ref<Vell::UI::Text>& desc,
                             const Vell::Ref<Vell::Image>& icon) {
    const cfg::MallItemCfg* mall = card ? MallItemOf(*card) : nullptr;
    // A missing card, package or product row makes the caption use 0 cents.
    const std::int64_t cents = mall && mall->ProductId_Ref ? mall->ProductId_Ref->Cents : 0;
    SetText(desc, BuyCaption(cents));
    if (desc.IsAlive()) desc->color(_notClaimedColor);
    // The same icon serves the claim button, so it may still be grey from the time the card was
    // owned.
    if (icon.IsAlive()) icon->material = {};
}

void CardView::RefreshMonthCard() {
    const auto& c = controller();
    if (!c.IsAlive() || !_model || !_system) return;
    const cfg::CardCfg* card = _system->MonthCardCfg();
    ShowRewards(card, c->MonthCardGiftContent, c->MonthCardDailyReward);
    if (_model->IsHaveMonthCard()) {
        const Vell::Lang::TimeSpan left =
            TimeUtil::ToLocalDateTime(_model->MonthCardEndTime) - CardSystem::GetNowTime();
        const bool claimed = ClaimedToday(_model->LastReceiveMonthCardRewardTime);
        // Saved from the same span and claim state that are drawn here. TickMonthCard compares
        // against it, so changing what is drawn without changing MonthCardFace would leave stale
        // text.
        _monthCardFace = MonthCardFace(left, claimed);
        SetText(c->MonthCardDailyRewardDesc, MonthCardCaption(left));
        ShowClaimButton(claimed, c->MonthCardBtnDesc, c->MonthCardBtnIcon);
    } else {
        SetText(c->MonthCardDailyRewardDesc, "每日获得");
        ShowBuyButton(card, c->MonthCardBtnDesc, c->MonthCardBtnIcon);
    }
}

// Every second: redrawn only when what it shows changed, so a still screen draws nothing new.
void CardView::TickMonthCard() {
    // When 5:30 left becomes 5:29, the number goes from 1060 to 1058 and the card is redrawn. A
    // new day clears the claimed bit, which brings the claim button back without any event.
    if (!_model) return;
    const Vell::Lang::TimeSpan left =
        TimeUtil::ToLocalDateTime(_model->MonthCardEndTime) - CardSystem::GetNowTime();
    if (MonthCardFace(left, ClaimedToday(_model->LastReceiveMonthCardRewardTime)) != _monthCardFace)
        RefreshMonthCard();
}

void CardView::RefreshPermanentCard() {
    const auto& c = controller();
    if (!c.IsAlive() || !_model || !_system) return;
    const cfg::CardCfg* card = _system->PermanentCardCfg();
    ShowRewards(card, c->PermanentCardGiftContent, c->PermanentCardDailyReward);
    // This card has no countdown, so the caption is a fixed "activated" text, while the button
    // follows the same daily claim rule as the month card.
    if (_model->IsHavePermanentCard()) {
        SetText(c->PermanentCardDailyRewardDesc, "每日获得(<color=#39EB46>已激活</color>)");
        ShowClaimButton(ClaimedToday(_model->LastReceivePermanentCardRewardTime), c->PermanentCardBtnDesc,
                        c->PermanentCardBtnIcon);
    } else {
        SetText(c->PermanentCardDailyRewardDesc, "每日获得");
        ShowBuyButton(card, c->PermanentCardBtnDesc, c->PermanentCardBtnIcon);
    }
}

void CardView::RefreshCharteredBookCard() {
    const auto& c = controller();
    if (!c.IsAlive() || !_model || !_system) return;
    const cfg::CardCfg* card = _system->CharteredBookCardCfg();
    ShowRewards(card, c->CharteredBookCardGiftContent, c->CharteredBookCardDailyReward);
    // Ownership is a plain flag for this card and the free-ad card, where the month and permanent
    // cards are asked through a call.
    if (_model->IsHaveCharteredBookCard) {
        SetText(c->CharteredBookCardDailyRewardDesc, "每日获得(<color=#39EB46>已激活</color>)");
        ShowClaimButton(ClaimedToday(_model->LastReceiveCharteredBookCardRewardTime),
                        c->CharteredBookCardBtnDesc, c->CharteredBookCardBtnIcon);
    } else {
        SetText(c->CharteredBookCardDailyRewardDesc, "每日获得");
        ShowBuyButton(card, c->CharteredBookCardBtnDesc, c->CharteredBookCardBtnIcon);
    }
}

void CardView::RefreshFreeAdCard() {
    const auto& c = controller();
    if (!c.IsAlive() || !_model || !_system) return;
    const cfg::CardCfg* card = _system->FreeAdCardCfg();
    ShowRewards(card, c->FreeAdCardGiftContent, {});
    const bool owned = _model->IsHaveFreeAdCard;
    // Once owned there is nothing left to claim, so the button goes away instead of turning into a
    // claim button.
    SetShown(c->FreeAdCardBtn, !owned);
    SetText(c->FreeAdCardStatusDesc, owned ? "(<color=#39EB46>永久生效</color>)" : "(未激活)");
    const cfg::MallItemCfg* mall = card ? MallItemOf(*card) : nullptr;
    SetText(c->BuyFreeAdCardBtnDesc,
            BuyCaption(mall && mall->ProductId_Ref ? mall->ProductId_Ref->Cents : 0));
    // Written even when the row is missing, so an old description is cleared.
    SetText(c->FreeAdDesc, card ? std::string(card->Desc) : std::string());
}

// Owned and claimed today: nothing.
void CardView::OnMonthCardBtn() {
    if (!_model) return;
    auto& game = GameArchitecture::Interface();
    // The tap decides from the model and the clock, not from the caption, so it follows the
    // current state even if the button was drawn earlier.
    if (!_model->IsHaveMonthCard())
        game.SendCommand(BuyMonthCardCommand{});
    else if (!ClaimedToday(_model->LastReceiveMonthCardRewardTime))
        game.SendCommand(ReceiveMonthCardRewardCommand{});
}

void CardView::OnPermanentCardBtn() {
    if (!_model) return;
    auto& game = GameArchitecture::Interface();
    // Ownership comes first, so the last claim time is read only for a card the player has.
    if (!_model->IsHavePermanentCard())
        game.SendCommand(BuyPermanentCardCommand{});
    else if (!ClaimedToday(_model->LastReceivePermanentCardRewardTime))
        game.SendCommand(ReceivePermanentCardRewardCommand{});
}

void CardView::OnCharteredBookCardBtn() {
    if (!_model) return;
    auto& game = GameArchitecture::Interface();
    // A card already claimed today matches neither branch, so repeated taps send nothing.
    if (!_model->IsHaveCharteredBookCard)
        game.SendCommand(BuyCharteredBookCardCommand{});
    else if (!ClaimedToday(_model->LastReceiveCharteredBookCardRewardTime))
        game.SendCommand(ReceiveCharteredBookCardRewardCommand{});
}

void CardView::OnFreeAdCardBtn() {
    // Ownership is tested again because the button is hidden only at the next refresh; a tap
    // before that must not send a second purchase.
    if (_model && !_model->IsHaveFreeAdCard)
        GameArchitecture::Interface().SendCommand(BuyFreeAdCardCommand{});
}

}  // namespace App::Runtime::Commerce
