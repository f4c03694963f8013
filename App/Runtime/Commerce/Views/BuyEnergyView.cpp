/*
 * Drives two shop dialogs: one sells energy for an item price or an advert, the other sells a
 * single real-money pack. OnCreate binds the buttons, OnShow fills the widgets from the config
 * tables, and a tap sends a command instead of changing any count here. In the energy dialog a
 * purchase event and an advert event each redraw their own half, using the counts held by the shop
 * model. The pack dialog keeps only the row id taken in OnShow, which its buy button later sends.
 */
#include "App/Runtime/Commerce/Views/BuyEnergyView.h"

#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Commerce/ShopCommands.h"
#include "App/Runtime/Commerce/ShopEvents.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PriceText.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Views/CurrentPrivilege.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;

// Bare hex digits: RefreshEnergy2Info writes the "<color=#" in front of them, so a # added here
// would break the tag.
constexpr const char* kEnough = "FFFFFF";
constexpr const char* kNotEnough = "E43733";

// Read anew on each call, so limits and price follow the current row. It may be null, and each
// caller tests for that.
const cfg::Shop::PrivilegeCfg* Privilege() {
    return Common::CurrentPrivilege::Get().CurPrivilegeCfg;
}

std::string Remain(std::int64_t left) {
    return Vell::Lang::StringFormat::Format("今日剩余次数：{0}", left);
}

}  // namespace

ORU_REGISTER_VIEW(BuyEnergyView);
ORU_REGISTER_VIEW(BuyTreasureTokenView);

void BuyEnergyView::OnCreate() {
    UIView::OnCreate();
    // May be null; each later use tests it and then counts as if no purchases were made and no
    // adverts are left.
    _shopModel = ModelOf<ShopModel>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("BuyEnergyViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](BuyEnergyView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->ShowEnergy1Btn,
                                 BindWeak(this, [](BuyEnergyView& v) { v.OnShowEnergyTips(); }));
    StaticHelper::BtnAddlistener(c->ShowEnergy2Btn,
                                 BindWeak(this, [](BuyEnergyView& v) { v.OnShowEnergyTips(); }));
    StaticHelper::BtnAddlistener(c->BuyEnergyBtn, BindWeak(this, [](BuyEnergyView& v) { v.OnBuyEnergy(); }));
    StaticHelper::BtnAddlistener(c->WatchAdBtn,
                                 BindWeak(this, [](BuyEnergyView& v) { v.OnWatchEnergyAd(); }));
    StaticHelper::BtnAddlistener(c->WatchADCostItemBtn,
                                 BindWeak(this, [](BuyEnergyView& v) { v.OnWatchEnergyAd(); }));
    // Both advert buttons run the same handler. Only this one is toggled here, and it is hidden
    // when adverts are paid for with an item.
    SetShown(c->WatchAdBtn, !StaticHelper::WatchADByCostItem());
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    // The advert event also recolours the price, because RefreshEnergy2Info writes that text too.
    RegisterUntilDestroyed<SuccessWatchResAdEvent>(
        owner,
        BindWeak(this, [](BuyEnergyView& v, const SuccessWatchResAdEvent&) { v.RefreshEnergy2Info(); }));
    RegisterUntilDestroyed<BuyEnergyEvent>(
        owner, BindWeak(this, [](BuyEnergyView& v, const BuyEnergyEvent&) { v.RefreshEnergy1Info(); }));
}

void BuyEnergyView::OnShow() {
    UIView::OnShow();
    RefreshEnergy1Info();
    RefreshEnergy2Info();
    // Sent only while the model says the dialog has not been entered today, so reopening it does
    // not repeat the command once that is recorded.
    if (_shopModel && !_shopModel->TodayIsEnterBuyEnergy())
        GameArchitecture::Interface().SendCommand(EnterBuyEnergyCommand{});
}

// An allowance of 5 with 2 bought leaves 3. Without a privilege row the allowance is 0, so 2
// bought gives -2, which OnBuyEnergy refuses just like 0.
std::int64_t BuyEnergyView::BuysLeft() const {
    const cfg::Shop::PrivilegeCfg* privilege = Privilege();
    const std::int32_t allowed = privilege ? privilege->EverydayBuyEnergyTimes : 0;
    // Wide: the server's count is taken as sent, any int.
    return std::int64_t{allowed} - (_shopModel ? _shopModel->TodayAlreadyBuyEnergyTimes : 0);
}

void BuyEnergyView::RefreshEnergy1Info() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t || !t->Vertical()) return;
    SetText(c->EnergyNum1, std::to_string(t->Vertical()->SellEnergy().Num));
    SetText(c->Remain1, Remain(BuysLeft()));
    // Without a privilege row or a resolved item the icon keeps its present sprite; nothing here
    // clears it.
    if (const cfg::Shop::PrivilegeCfg* privilege = Privilege(); privilege && privilege->BuyEnergyCost.Id_Ref)
        Common::ItemCfgEx::SetItemIconSprite(*privilege->BuyEnergyCost.Id_Ref, c->BuyEnergyCostIcon);
}

void BuyEnergyView::RefreshEnergy2Info() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t || !t->Vertical()) return;
    SetText(c->EnergyNum2, std::to_string(t->Vertical()->ShopSellEnergy().Num));
    SetText(c->Remain2, Remain(_shopModel ? _shopModel->WatchAdGetEnergyNum() : 0));
    // The price's colour follows the advert side: it is redrawn on show and after an advert only.
    const cfg::Shop::PrivilegeCfg* privilege = Privilege();
    // The advert texts are already written at this point, so a missing privilege row leaves only
    // the price text as it was.
    if (!privilege) return;
    const cfg::item::Simple& cost = privilege->BuyEnergyCost;
    const bool enough = Common::ItemManager::Instance()->IsEnough(cost.Id, cost.Num);
    // With a price of 50 and too few held, the formatted number is wrapped in "<color=#E43733>";
    // with enough held it is wrapped in FFFFFF.
    SetText(c->BuyEnergyCostNum, std::string("<color=#") + (enough ? kEnough : kNotEnough) + ">" +
                                     StaticHelper::LongFormat(cost.Num) + "</color>");
}

void BuyEnergyView::OnBuyEnergy() {
    // The daily limit is tested before the balance, so a player who has used up the day's
    // purchases and is also short of the item is told about the limit.
    if (BuysLeft() < 1) {
        StaticHelper::ShowToast("今日次数已用完（升级特权可获得更多次数）");
        return;
    }
    const cfg::Shop::PrivilegeCfg* privilege = Privilege();
    // BuysLeft already treats a missing row as an allowance of 0, so a null gets this far only
    // when the purchase count is negative.
    if (!privilege) return;
    const cfg::item::Simple& cost = privilege->BuyEnergyCost;
    if (Common::ItemManager::Instance()->IsEnough(cost.Id, cost.Num)) {
        GameArchitecture::Interface().SendCommand(BuyEnergyCommand{});
        return;
    }
    // An unresolved item gives an empty name, and the toast is then just the "not enough" words.
    StaticHelper::ShowToast((cost.Id_Ref ? std::string(cost.Id_Ref->Name) : std::string()) + "不足");
}

void BuyEnergyView::OnWatchEnergyAd() {
    // This is the same count Remain2 shows. A missing model is treated as none left, so no command
    // goes out.
    if (!_shopModel || _shopModel->WatchAdGetEnergyNum() < 1) {
        StaticHelper::ShowToast("今日次数已用完");
        return;
    }
    WatchResAdCommand command;
    command.Type = ::App::ShopWatchAdType_Energy;
    GameArchitecture::Interface().SendCommand(command);
}

void BuyEnergyView::OnShowEnergyTips() {
    const Common::Item* energy = Common::ItemManager::Instance()->GetItemByFlag("Energy");
    // If no item carries the flag or it has no config row, the tap does nothing.
    if (const cfg::Items::ItemCfg* item = energy ? energy->Cfg() : nullptr)
        Common::ItemManager::Instance()->ShowItem(item, 1);
}

void BuyTreasureTokenView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("BuyTreasureTokenViewController is null");
        return;
    }
    // The handler reads _cid at the time of the tap, so one binding serves whichever pack is
    // shown.
    StaticHelper::BtnAddlistener(c->BuyBtn, BindWeak(this, [](BuyTreasureTokenView& v) { v.OnBuyRes(); }));
}

void BuyTreasureTokenView::OnShow() {
    UIView::OnShow();
    const auto p = param();
    // Set before the early returns below, so a reopened dialog does not keep the id of the pack
    // shown before.
    _cid = p ? p->Cid : 0;
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t || !t->ShopRes() || !t->MallItem()) return;
    const cfg::ShopResCfg* record = t->ShopRes()->GetById(_cid);
    if (!record) {
        Vell::Log::Error(Vell::Lang::StringFormat::Format("礼包Id:{0}不存在", _cid));
        return;
    }
    // The row found by _cid gives the title and a package id; the mall row under that id gives
    // contents and price. If either row is missing, it is logged and the widgets stay as they
    // were.
    const cfg::MallItemCfg* mall = t->MallItem()->GetOrDefault(std::string_view(record->PackageId));
    if (!mall) {
        Vell::Log::Error("礼包Id:" + std::string(record->PackageId) + "不存在");
        return;
    }
    SetText(c->Title, std::string(record->Name));
    if (!mall->GiftContent.empty()) {
        // Only the first entry of the package is drawn. An empty package leaves background, icon
        // and number untouched.
        const cfg::item::Simple& gift = mall->GiftContent[0];
        if (gift.Id_Ref) {
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*gift.Id_Ref, c->Bg);
            Common::ItemCfgEx::SetItemIconSprite(*gift.Id_Ref, c->Icon);
        }
        SetText(c->Num,
                StaticHelper::LongFormat(Common::ItemManager::Instance()->GetSpecialTypeNumBySimple(gift)));
    }
    // The exact price, not whole yuan: 648 cents read ￥6.48.
    const std::int64_t cents = mall->ProductId_Ref ? mall->ProductId_Ref->Cents : 0;
    SetText(c->Price, "￥" + Common::PriceText(cents));
}

// Only the row id is sent, so the price drawn on the button plays no part in the purchase.
void BuyTreasureTokenView::OnBuyRes() {
    BuyResCommand command;
    command.Id = _cid;
    GameArchitecture::Interface().SendCommand(command);
}

}  // namespace App::Runtime::Commerce
