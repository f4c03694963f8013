/*
 * Draws the wish box screen from the activity model and the config tables, and turns its buttons
 * into commands. The draw buttons only send a command; the events registered in OnCreate then
 * redraw the parts concerned. RefreshShow repaints the whole screen through the narrower
 * refreshes, which also run alone after an item exchange, a draw or a mode change. A looping timer
 * keeps the time left current, and two item listeners do the same for the currency count. OnCreate
 * has to come first, since it fetches the model and binds the listeners that OnDestroy takes off
 * again.
 */
#include "App/Runtime/Activities/Views/WishBoxView.h"
#include "App/Runtime/Activities/Views/ActivityTimeLeftText.h"

#include <memory>
#include <string_view>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Activities/OperationActivityCommands.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/LotteryRateViewParam.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;
using Oru::Core::UI::UIManager;

// These flags serve twice: as the keys the item listeners are registered under, and as the values
// ShowCurrency compares with the Flag of the box's own currency item.
constexpr const char* kCheatsFlag = "WishCheats";
constexpr const char* kPetFlag = "WishPet";
// The ItemCfg type for which RefreshSelectItemInfo shows the two Fetter images; for other types
// they are hidden.
constexpr std::int32_t kCheatsItemType = 1;

const Vell::Color kRed{1, 0, 0, 1};

Vell::Color Green() {
    return Oru::Core::Extensions::ColorExtension::HtmlStringToColor("#80D34A");
}

// Gives null when the tables or the item table are absent, so callers test the result before
// reading it.
const cfg::Items::ItemCfg* ItemOf(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
}

// Without a player query object this answers false, which leaves the free draws in use in
// RefreshBoxInfo.
bool AdsByItem() {
    const auto* player = UtilityOf<Common::IPlayerQueries>();
    return player != nullptr && player->ADIsCostItem();
}

// Without an item manager nothing counts as affordable, so ShowCost paints the price red.
bool Affords(const cfg::item::Simple& cost) {
    const auto items = Common::ItemManager::Instance();
    return items && items->IsEnough(cost.Id, cost.Num);
}

// Asks the shop for the pool that matches the current VIP level, so the same box type may give
// another row later. RefreshBoxInfo therefore looks it up on each run and does not keep it.
const cfg::Shop::CardPoolCfg* PoolOf(cfg::CardPoolType type) {
    const auto* shop = UtilityOf<Common::IShopBoxQueries>();
    return shop ? shop->GetCurrVipLevelBoxByType(type) : nullptr;
}

void SetColor(const Vell::Ref<Vell::UI::Text>& t, const Vell::Color& c) {
    if (t.IsAlive()) t->color(c);
}

}  // namespace

ORU_REGISTER_VIEW(WishBoxView);

void WishBoxView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<OperationActivityModel>();
    _countdown.reserve(256);
    const auto& c = controller();
    if (!c.IsAlive()) {
        // Leaving here means no listener, event or timer is set up; OnDestroy copes because it
        // tests each listener before unregistering it.
        Vell::Log::Error("WishBoxViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->ReplaceBtn, [] {
        if (!UIManager::OpenByName("ReplaceWishItemView"))
            Vell::Log::Info("WishBoxView: no ReplaceWishItemView");
    });
    StaticHelper::BtnAddlistener(c->SingleLotteryBtn, [] {
        GameArchitecture::Interface().SendCommand(WishBoxSingleLotteryCommand{});
    });
    StaticHelper::BtnAddlistener(c->MultipleLotteryBtn, [] {
        GameArchitecture::Interface().SendCommand(WishBoxMultipleLotteryCommand{});
    });
    StaticHelper::BtnAddlistener(c->BoxRateBtn, BindWeak(this, [](WishBoxView& v) {
                                     // The box is read at the tap, not when the screen is made, so
                                     // the rates opened belong to the box bound at that moment.
                                     const cfg::WishBoxCfg* box =
                                         v._model ? v._model->WishBoxData.WishBoxCfg() : nullptr;
                                     if (box == nullptr) return;
                                     auto p = std::make_shared<Common::LotteryRateViewParam>();
                                     p->CardPoolType = box->BoxType;
                                     if (!UIManager::OpenByName("LotteryRateView", std::move(p)))
                                         Vell::Log::Info("WishBoxView: no LotteryRateView");
                                 }));
    if (c->HundredLotteryToggle.IsAlive()) {
        // Cleared first so that one change of the toggle flips the mode once; a second listener
        // left on it would flip the mode straight back.
        c->HundredLotteryToggle->onValueChanged.RemoveAllListeners();
        // Every change flips the mode; the toggle's own value is not read.
        c->HundredLotteryToggle->onValueChanged.AddListener(BindWeak(this, [](WishBoxView& v, bool) {
            // The command goes before the refresh because RefreshBoxInfo reads the mode from the
            // system to choose texts and costs.
            GameArchitecture::Interface().SendCommand(WishBoxLotteryTypeChangeCommand{});
            v.RefreshBoxInfo();
        }));
    }
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    // The toast names the item that ran short; an event without an item still shows the bare
    // suffix.
    RegisterUntilDestroyed<WishBoxFaildLotteryEvent>(owner, [](const WishBoxFaildLotteryEvent& e) {
        StaticHelper::ShowToast((e.ItemCfg ? std::string(e.ItemCfg->Name) : std::string()) + "不足！");
    });
    RegisterUntilDestroyed<WishBoxSuccessLotteryEvent>(
        owner, BindWeak(this, [](WishBoxView& v, const WishBoxSuccessLotteryEvent&) { v.RefreshBoxInfo(); }));
    // An exchange touches only the chosen wish item, so the box, its costs and the countdown are
    // left as they are.
    RegisterUntilDestroyed<ExchangeWishItemEvent>(
        owner,
        BindWeak(this, [](WishBoxView& v, const ExchangeWishItemEvent&) { v.RefreshSelectItemInfo(); }));
    // An activity result may bring other data for the whole box, so everything is repainted, the
    // rule text and currency icon included.
    RegisterUntilDestroyed<OperationActivityResultEvent>(
        owner, BindWeak(this, [](WishBoxView& v, const OperationActivityResultEvent&) { v.RefreshShow(); }));
    _onCheats = Common::ItemHasEvent::ValueListener::Bind<&WishBoxView::OnWishCurrencyChange>(this);
    _onPet = Common::ItemHasEvent::ValueListener::Bind<&WishBoxView::OnPetCurrencyChange>(this);
    if (const auto items = Common::ItemManager::Instance()) {
        // Both currencies are watched whichever box is bound, because the box may not be known
        // yet. ShowCurrency later drops the counts that don't belong to it.
        items->RegisterOnValueChangedWithInitValue(kCheatsFlag, _onCheats);
        items->RegisterOnValueChangedWithInitValue(kPetFlag, _onPet);
    }
    // Ticks once a second for as long as the view lives; OnDestroy cancels it.
    _timer = Vell::Timer::Start(1.0f, BindWeak(this, [](WishBoxView& v) { v.RefreshCountdown(); }),
                                Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime));
}

void WishBoxView::OnShow() {
    UIView::OnShow();
    RefreshShow();
}

void WishBoxView::OnClose() {
    UIView::OnClose();
    // Set off as a tap would, then the mode reset: the next opening starts in ten-draw mode.
    const auto& c = controller();
    if (c.IsAlive() && c->HundredLotteryToggle.IsAlive()) c->HundredLotteryToggle->isOn(false);
    // Sent last because the toggle's listener may just have sent the flip command. With the order
    // reversed, that flip would follow the reset and undo it.
    GameArchitecture::Interface().SendCommand(ResetWishBoxLotteryTypeCommand{});
}

void WishBoxView::OnDestroy() {
    _timer.Cancel();
    // The listeners are bound to this view, so they have to be taken off the manager before the
    // view is gone. The handles are cleared only afterwards, as unregistering needs them.
    if (const auto items = Common::ItemManager::Instance()) {
        if (_onCheats) items->UnRegisterOnValueChanged(kCheatsFlag, _onCheats);
        if (_onPet) items->UnRegisterOnValueChanged(kPetFlag, _onPet);
    }
    _onCheats = {};
    _onPet = {};
    UIView::OnDestroy();
}

void WishBoxView::OnWishCurrencyChange(std::int64_t count) {
    ShowCurrency(kCheatsFlag, count);
}

void WishBoxView::OnPetCurrencyChange(std::int64_t count) {
    ShowCurrency(kPetFlag, count);
}

// Writes the count only if the flag is that of the bound box's currency. With a box whose currency
// is flagged WishPet, a change of WishCheats ends at the comparison and the label keeps the pet
// count.
void WishBoxView::ShowCurrency(const char* flag, std::int64_t count) {
    const cfg::WishBoxCfg* box = _model ? _model->WishBoxData.WishBoxCfg() : nullptr;
    const auto& c = controller();
    if (box == nullptr || box->ActivityRes_Ref == nullptr || !c.IsAlive()) return;
    // Wrapping one side in a string_view makes this compare the characters; two plain C strings
    // would be compared by address.
    if (std::string_view(box->ActivityRes_Ref->Flag) != flag) return;
    SetText(c->ActivityItemNum, StaticHelper::LongFormat(count, false, false));
}

void WishBoxView::RefreshShow() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (const cfg::Tables* t = Tables(); t && t->Vertical())
        SetText(c->Rule, std::string(t->Vertical()->WishBoxRule()));
    const cfg::WishBoxCfg* box = _model ? _model->WishBoxData.WishBoxCfg() : nullptr;
    if (box != nullptr && box->ActivityRes_Ref != nullptr) {
        Common::ItemCfgEx::SetItemIconSprite(*box->ActivityRes_Ref, c->ActivityItemIcon);
        // A box bound after the screen was made: its currency's count now.
        const std::string_view flag(box->ActivityRes_Ref->Flag);
        // The file's own constants are passed on instead of the view's data, since ShowCurrency
        // takes a C string and a string_view does not promise a terminator.
        if (const auto items = Common::ItemManager::Instance();
            items && (flag == kCheatsFlag || flag == kPetFlag))
            ShowCurrency(flag == kCheatsFlag ? kCheatsFlag : kPetFlag, items->GetItemCount(box->ActivityRes));
    }
    // No remaining time is ever -1, as RefreshCountdown clamps at 0, so this forces the label to
    // be written even if the second has not changed.
    _shownSeconds = -1;
    RefreshCountdown();
    RefreshSelectItemInfo();
    RefreshBoxInfo();
}

// Takes the end time minus the current Unix time, clamped at 0, and writes the label only when the
// result differs from the last one. With an end of 1000 and a clock at 940 it shows 60; a second
// call within that second returns early. Past the end it writes 0 once and then stays quiet.
// Missing base data counts as an end of 0, which also shows 0.
void WishBoxView::RefreshCountdown() {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr) return;
    const OperationActivityData* base = _model->WishBoxData.Base;
    const std::int64_t end = base ? base->EndTime : 0;
    std::int64_t left = end - static_cast<std::int64_t>(Oru::Core::Utils::TimeUtil::CurrentUnixTime());
    if (left < 0) left = 0;
    if (left == _shownSeconds) return;
    _shownSeconds = left;
    ActivityTimeLeftText(left, _countdown);
    SetText(c->Time, _countdown);
}

void WishBoxView::RefreshSelectItemInfo() {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr) return;
    const cfg::Items::ItemCfg* item = ItemOf(_model->WishBoxData.CurrSelectItem);
    // With no item chosen, or an id the table lacks, the widgets keep what they showed before.
    if (item == nullptr) return;
    Common::ItemCfgEx::SetItemRankKey1Sprite(*item, c->QualityKeyBg);
    Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->QualityCubeBg);
    SetText(c->SelectItemName, std::string(item->Name));
    Common::ItemCfgEx::SetItemIconSprite(*item, c->SelectItemIcon);
    const bool cheats = item->Type == kCheatsItemType;
    SetShown(c->Fetter1, cheats);
    SetShown(c->Fetter2, cheats);
    if (!cheats) return;
    const cfg::Tables* t = Tables();
    const cfg::Cheatsment::CheatsCfg* row = nullptr;
    if (t && t->Cheats())
        for (const auto* r : t->Cheats()->DataList())
            if (r->ID == item->ID) {
                row = r;
                break;
            }
    if (row == nullptr) return;
    const Vell::Ref<Vell::Image> images[2] = {c->Fetter1, c->Fetter2};
    // Bounded by both the two images and the row's own list: a row with one entry sets only
    // Fetter1, and a third entry is ignored. Null references are skipped.
    for (std::size_t i = 0; i < 2 && i < row->Fetter_Ref.size(); ++i)
        if (const auto* fetter = row->Fetter_Ref[i])
            StaticHelper::SetImageSpriteByRes(images[i], std::string(fetter->AltasName),
                                              std::string(fetter->Icon));
}

// Uses the item reference already resolved in the cost and falls back to a lookup by id. If
// neither gives an item, the icon stays as it was but the number and its colour are still set. The
// number turns red only when the check is asked for and fails; otherwise it is green.
void WishBoxView::ShowCost(const cfg::item::Simple& cost, const Vell::Ref<Vell::Image>& icon,
                           const Vell::Ref<Vell::UI::Text>& num, bool checkAffordable) {
    if (const cfg::Items::ItemCfg* item = cost.Id_Ref ? cost.Id_Ref : ItemOf(cost.Id))
        Common::ItemCfgEx::SetItemIconSprite(*item, icon);
    SetText(num, std::to_string(cost.Num));
    SetColor(num, checkAffordable && !Affords(cost) ? kRed : Green());
}

void WishBoxView::RefreshBoxInfo() {
    const auto& c = controller();
    auto* system = SystemOf<OperationActivitySystem>();
    const cfg::WishBoxCfg* box = _model ? _model->WishBoxData.WishBoxCfg() : nullptr;
    if (!c.IsAlive() || box == nullptr) return;
    // Without a system the screen falls back to ten-draw mode.
    const bool hundred = system != nullptr && system->CurrLotteryType == cfg::LotteryType::HundredLottery;

    if (const cfg::Shop::CardPoolCfg* pool = PoolOf(box->BoxType)) {
        if (c->BoxSpine.IsAlive()) {
            Vell::Ref<Vell::SkeletonGraphic> spine = c->BoxSpine->GetComponent<Vell::SkeletonGraphic>();
            // The skeleton component is added on first use, and later refreshes find and reuse it.
            if (!spine.IsSet()) spine = c->BoxSpine->AddComponent<Vell::SkeletonGraphic>();
            // Each refresh applies its own load when it comes, even after a later one began.
            auto play = [spine, animation = std::string(pool->BoxAnimation)](
                            Vell::Ref<Vell::SkeletonDataAsset> data) {
                // The load may finish after the screen is gone, so the component is tested again
                // here. The lambda holds its own copies of the component reference and the
                // animation name for the same reason.
                if (!data.IsSet() || !spine.IsAlive()) return;
                spine->SetData(data);
                spine->Initialize(true);
                // An animation the data lacks would throw out of the refresh.
                if (data->FindAnimation(animation)) spine->SetAnimation(0, animation, true);
            };
            Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::SkeletonDataAsset>(
                std::string(pool->BoxSkeleton), std::move(play));
        }
        const std::string ur = StaticHelper::GetColorStrByQuality(cfg::TypeQuality::UR);
        // The promised result follows the mode: two UR for a hundred draws, one SR for ten. A pool
        // of another type leaves both labels untouched.
        if (pool->Type == cfg::CardPoolType::CheatsPool) {
            SetText(c->BoxName, "心法许愿宝箱");
            SetText(c->BoxDesc, hundred ? "随机获得一本心法，百连必得2本<color=#" + ur + ">UR</color>或以上"
                                        : "随机获得一本心法，十连必得<color=#C639EF>SR</color>或以上");
        } else if (pool->Type == cfg::CardPoolType::PetPool) {
            SetText(c->BoxName, "宠物许愿宝箱");
            SetText(c->BoxDesc, hundred ? "随机获得一只宠物，百连必得2只<color=#" + ur + ">UR</color>或以上"
                                        : "随机获得一只宠物，十连必得<color=#C639EF>SR</color>或以上");
        }
    }

    const bool adsByItem = AdsByItem();
    // The model needs no test here, since a box was found and that is only possible through a
    // model.
    const std::int32_t free = _model->WishBoxData.FreeSingleLotteryNum;
    // Free draws count only while ads are not paid for with an item. With 2 free draws and no item
    // cost, the free label reads (1/2); with item cost on, the same 2 are passed over and the
    // price is shown. The two visibility conditions are exact opposites, so one of the two groups
    // is shown at a time.
    const bool paid = adsByItem || free < 1;
    SetShown(c->FreeTrans, !adsByItem && free > 0);
    SetShown(c->SingleTrans, paid);
    if (paid)
        ShowCost(box->SingleLotteryCost, c->SingleLotteryCostIcon, c->SingleLotteryCostNum, true);
    else
        SetText(c->FreeLotteryNum, "(1/" + std::to_string(free) + ")");

    // The hundred-draw mode is tested first, so the first-ten price never applies to it. In
    // ten-draw mode a UseStickTenLotteryNum of 1 or more picks FirstTenLotteryCost, and 0 picks
    // TenLotteryCost.
    const cfg::item::Simple& multi = hundred ? box->HundredLotteryCost
                                     : _model->WishBoxData.UseStickTenLotteryNum >= 1
                                         ? box->FirstTenLotteryCost
                                         : box->TenLotteryCost;
    SetText(c->MultipleLotteryTitle, hundred ? "抽百次" : "抽十次");
    ShowCost(multi, c->MultipleLotteryCostIcon, c->MultipleLotteryCostNum, true);
}

}  // namespace App::Runtime::Activities
