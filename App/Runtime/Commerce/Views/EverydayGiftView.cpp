#include "App/Runtime/Commerce/Views/EverydayGiftView.h"

#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/GiftRules.h"
#include "App/Runtime/Commerce/EverydayGiftCommands.h"
#include "App/Runtime/Commerce/EverydayGiftModel.h"
#include "App/Runtime/Commerce/EverydayGiftSystem.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PriceText.h"
#include "App/Runtime/Common/Queries/RebateQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/UIEffects.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;

const cfg::Items::ItemCfg* ItemRow(std::int32_t id) {
    const auto* tables = Tables();
    return tables && tables->Item() ? tables->Item()->GetOrDefault(id) : nullptr;
}

// One reward slot: its item's art, its count and its tip.
void FillSlot(const Vell::Ref<Vell::Transform>& slot, const cfg::item::Simple& reward,
              const std::string& num) {
    slot->gameObject()->SetActive(true);
    SetText(ChildAs<Vell::UI::Text>(slot, "Num"), num);
    const cfg::Items::ItemCfg* item = ItemRow(reward.Id);
    if (item == nullptr) {
        Vell::Log::Error("everyday gift: no item " + std::to_string(reward.Id) + " for a reward slot");
        return;
    }
    Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, slot->gameObject()->GetComponent<Vell::Image>());
    Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(slot, "Icon"));
    const auto quality = static_cast<int>(item->Quality);
    if (const auto ssr = ChildObject(slot, "SSRSpine"); ssr.IsAlive()) ssr->SetActive(quality == 3);
    if (const auto ur = ChildObject(slot, "URSpine"); ur.IsAlive()) ur->SetActive(quality > 3);
    const std::int32_t id = item->ID;
    const std::int32_t type = item->Type;
    StaticHelper::BtnAddlistener(
        slot->gameObject()->GetComponent<Vell::Button>(),
        [id, type,
         special = std::vector<std::int32_t>(reward.SpecialFuncIds.begin(), reward.SpecialFuncIds.end())] {
            Common::ItemManager::Instance()->ShowItem(id, type, special, 1, true);
        });
}

}  // namespace

ORU_REGISTER_VIEW(EverydayGiftView);

void EverydayGiftView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<EverydayGiftModel>();
    _system = SystemOf<EverydayGiftSystem>();
    _shop = SystemOf<ShopSystem>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("EverydayGiftViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](EverydayGiftView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->BuyAllBtn, BindWeak(this, [](EverydayGiftView& v) { v.OnBuyAll(); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<Common::SuccessBuyEverydayGiftEvent>(
        owner,
        BindWeak(this, [](EverydayGiftView& v, const Common::SuccessBuyEverydayGiftEvent&) { v.Refresh(); }));
    RegisterUntilDestroyed<Common::EverydayGiftRefreshTimeEvent>(
        owner, BindWeak(this, [](EverydayGiftView& v, const Common::EverydayGiftRefreshTimeEvent&) {
            v.Refresh();
        }));
}

void EverydayGiftView::OnShow() {
    UIView::OnShow();
    if (controller().IsAlive()) Refresh();
}

void EverydayGiftView::OnDestroy() {
    UIView::OnDestroy();
    GameArchitecture::Interface().SendCommand(ExitEverydayGiftCommand{});
}

void EverydayGiftView::Refresh() {
    RefreshBuyAll();
    RefreshRows();
}

void EverydayGiftView::RefreshBuyAll() {
    const auto& c = controller();
    const cfg::EverydayGiftCfg* gift = EverydayGiftModel::GiftCfg();
    if (!c.IsAlive() || gift == nullptr || _model == nullptr) return;
    // Without its product the bundle's button keeps the state the asset gives it.
    if (gift->ProductId_Ref == nullptr) return;
    SetShown(c->BuyAllBtn, _model->AlreadyBuyChildGift.empty());
}

void EverydayGiftView::RefreshRows() {
    const auto& c = controller();
    const cfg::EverydayGiftCfg* gift = EverydayGiftModel::GiftCfg();
    if (!c.IsAlive() || !c->GiftList.IsAlive() || gift == nullptr || _model == nullptr) return;
    const Vell::Ref<Vell::Transform> list = c->GiftList->transform();
    const auto* rewards = Tables() ? Tables()->EverydayGiftReward() : nullptr;
    const int rows = static_cast<int>(gift->ChildGiftContent.size());
    if (static_cast<int>(_greyTokens.size()) < rows) _greyTokens.resize(rows);
    for (int i = 0; i < rows; ++i) {
        const cfg::EverydayGiftContent& child = gift->ChildGiftContent[i];
        if (i >= list->childCount()) {
            Vell::Log::Error("everyday gift: the screen has no row for child gift " +
                             std::to_string(child.ChildId));
            return;
        }
        const Vell::Ref<Vell::Transform> row = list->GetChild(i);
        const Vell::Ref<Vell::Transform> slots = row->Find("Rewards");
        const int n = static_cast<int>(child.ChildGift.size());
        if (slots.IsAlive()) {
            for (int k = n + 1; k < slots->childCount(); ++k)
                slots->GetChild(k)->gameObject()->SetActive(false);
            for (int k = 0; k < n && k < slots->childCount(); ++k) {
                const cfg::item::Simple& reward = child.ChildGift[k].GiftContent;
                const std::int64_t num = _shop ? _shop->GetRewardNumBySimple(reward) : reward.Num;
                FillSlot(slots->GetChild(k), reward, StaticHelper::LongFormat(num));
            }
            const cfg::EverydayGiftRewardCfg* privilege =
                rewards ? rewards->GetOrDefault(std::string(child.PackageId)) : nullptr;
            if (privilege != nullptr && n < slots->childCount())
                FillSlot(slots->GetChild(n), privilege->VipExp,
                         StaticHelper::LongFormat(privilege->VipExp.Num));
        }
        // A child without its product ends the refresh: this and later rows stay as they were.
        if (child.ProductId_Ref == nullptr) return;
        const bool bought = _model->IsBought(child.ChildId);
        const Vell::Ref<Vell::Transform> buy = row->Find("BuyBtn");
        if (buy.IsAlive()) {
            if (!_greyTokens[i]) _greyTokens[i] = std::make_shared<int>(0);
            Common::SetGrey(buy->gameObject()->GetComponent<Vell::Image>(), bought, _greyTokens[i]);
            // The exact price, as every paid screen writes it (650 cents are "￥6.5", not "￥6").
            SetText(ChildAs<Vell::UI::Text>(buy, "Text"),
                    bought ? std::string("已购买") : "￥" + Common::PriceText(child.ProductId_Ref->Cents));
            const std::int32_t childId = child.ChildId;
            StaticHelper::BtnAddlistener(
                buy->gameObject()->GetComponent<Vell::Button>(),
                BindWeak(this, [childId](EverydayGiftView& v) {
                    if (v._model == nullptr || v._model->IsBought(childId)) return;
                    GameArchitecture::Interface().SendCommand(BuyChildGiftCommand{childId});
                }));
        }
        row->gameObject()->SetActive(true);
    }
}

void EverydayGiftView::OnBuyAll() {
    if (_model != nullptr && _model->AlreadyBuyChildGift.empty())
        GameArchitecture::Interface().SendCommand(BuyAllGiftCommand{});
}

}  // namespace App::Runtime::Commerce
