/*
 * Runs a growth-fund panel: headline rewards, a buy button with a confirmation popup, a claim-all
 * button and a list of reward nodes. Init stores the system, the model and an immutable fund
 * record and wires the buttons; RefreshView then redraws everything from the model's unlock state
 * and the nodes it is given. A purchase goes from the buy button through the popup's callback to
 * the payment function, with the fund record shared so that it outlasts the panel. Helpers for
 * copying a reward and filling an item cell serve other screens as well.
 */
#include "App/Runtime/Common/Views/CommonGrowthFundView.h"

#include <memory>

#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/PurchaseViews.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::Common {
namespace {

using namespace ViewKit;
using Vell::Lang::StringFormat;

ORU_REGISTER_COMPONENT(CommonGrowthFundView);

// Cells differ in which nodes they have, so a missing node or one without a text component is
// skipped silently.
void SetText(const Vell::Ref<Vell::GameObject>& node, const std::string& text) {
    if (!node.IsSet()) return;
    if (auto t = node->GetComponent<Vell::UI::Text>(); t.IsAlive()) t->text(text);
}

// Prefers the row already resolved in the config and looks it up by id only when that reference is
// null; the result can still be null.
const cfg::Items::ItemCfg* ItemOf(const cfg::item::Simple& reward) {
    return reward.Id_Ref ? reward.Id_Ref : ItemManager::Instance()->GetItemCfg(reward.Id);
}

// The tip of a reward, with what a cell keeps of it.
std::function<void()> TipOf(const cfg::item::Simple& reward) {
    const cfg::Items::ItemCfg* item = ItemOf(reward);
    // The lambda outlives the reward reference, so id, type and function ids are captured by
    // value. An item without a row gets type 0.
    return [id = reward.Id, type = item ? item->Type : 0,
            special = std::vector<std::int32_t>(reward.SpecialFuncIds.begin(), reward.SpecialFuncIds.end())] {
        ItemManager::Instance()->ShowItem(id, type, special, 1, true);
    };
}

}  // namespace

cfg::item::Simple CopySimple(const cfg::item::Simple& item) {
    cfg::item::Simple copy(item.Id_Ref);
    // Id is set apart from the reference, so a reward whose Id_Ref is null still keeps its id.
    copy.Id = item.Id;
    copy.Num = item.Num;
    if (!item.SpecialFuncIds.empty()) copy.SpecialFuncIds = item.SpecialFuncIds;
    return copy;
}

void FillItemCell(const Vell::Ref<Vell::Transform>& cell, const cfg::item::Simple& item) {
    if (!cell.IsAlive()) return;
    const auto bag = ItemManager::Instance();
    // Without a row the images stay untouched and the quality below counts as 0, but the amount is
    // still written.
    const cfg::Items::ItemCfg* row = bag->GetItemCfg(item.Id);
    if (row) {
        ItemCfgEx::SetItemCubeBgKyeSprite(*row, cell->gameObject()->GetComponent<Vell::Image>());
        if (const auto icon = ChildObject(cell, "Icon"); icon.IsSet())
            ItemCfgEx::SetItemIconSprite(*row, icon->GetComponent<Vell::Image>());
    }
    const std::int64_t num = bag->GetSpecialTypeNumBySimple(item);
    // Zero or less gives an empty text, which also clears the number a reused cell had before.
    SetText(ChildObject(cell, "Num"), num > 0 ? StaticHelper::LongFormat(num) : std::string());
    const int quality = row ? static_cast<int>(row->Quality) : 0;
    // The two marks exclude each other: SSR needs exactly that quality, UR anything above it.
    SetShown(ChildObject(cell, "SSR"), quality == static_cast<int>(cfg::TypeQuality::SSR));
    SetShown(ChildObject(cell, "UR"), quality > static_cast<int>(cfg::TypeQuality::SSR));
}

void CommonGrowthFundView::Init(ICommonGrowthFundSystem* system, const ICommonGrowthFundModel* model,
                                std::optional<std::string> rechargeMoney, std::string rechargeName,
                                std::string rechargePackageid, std::vector<cfg::item::Simple> topRewards,
                                std::vector<cfg::item::Simple> rechargeRewards) {
    // Both pointers are borrowed, so the system and the model have to outlive this panel.
    system_ = system;
    model_ = model;
    // A new record replaces the old one whole instead of being edited, so a popup opened earlier
    // keeps the price, package and rewards it was opened with.
    fund_ = std::make_shared<const Fund>(Fund{rechargeMoney, std::move(rechargeName),
                                              std::move(rechargePackageid), std::move(topRewards),
                                              std::move(rechargeRewards)});
    // Held weakly: the buttons are this panel's own children, so a strong handle would keep both alive.
    const std::weak_ptr<CommonGrowthFundView> weak = SelfAs<CommonGrowthFundView>().shared();
    StaticHelper::BtnAddlistener(BuyBtn, [weak] {
        if (const auto self = weak.lock(); self && self->IsAlive()) self->BuyBtnOnclick();
    });
    StaticHelper::BtnAddlistener(QuickReceiveBtn, [weak] {
        if (const auto self = weak.lock(); self && self->IsAlive()) self->QuickReceivedBtnOnclick();
    });
}

void CommonGrowthFundView::QuickReceivedBtnOnclick() {
    if (system_) system_->QuickReceiveTokenReward();
}

void CommonGrowthFundView::BuyBtnOnclick() {
    if (!model_ || !fund_) return;
    // Checked before the price, so an owner gets the toast even when the fund has no price.
    if (model_->RechargeTokenIsUnlock()) return StaticHelper::ShowToast("已购买！");
    if (!fund_->Price) return;
    auto p = std::make_shared<TokenRewardViewParams>();
    p->DesStr = StringFormat::Format("是否花费<color=#E4C140>{0}元</color>购买<color=#E4C140>{1}</color>？",
                                     *fund_->Price, fund_->Name);
    p->CertainBtnStr = StringFormat::Format("{0}元购买", *fund_->Price);
    // A raw pointer into the fund record; the callback below captures the same record and so keeps
    // the list alive.
    p->ShowReward = &fund_->RechargeRewards;
    const Vell::Ref<CommonGrowthFundView> self = SelfAs<CommonGrowthFundView>();
    // The popup's list lives with the fund it keeps, whatever the panel does meanwhile.
    p->CertainCallback = [self, fund = fund_] {
        if (!self.IsAlive()) return;
        // A purchase function set by the screen takes precedence. The fallback needs its namespace
        // because the member of the same name would hide it here.
        if (self->PayBuyProduct)
            self->PayBuyProduct(fund->Packageid);
        else
            Common::PayBuyProduct(fund->Packageid);
    };
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(TokenRewardView), p).Forget();
}

void CommonGrowthFundView::RefreshView(const std::vector<CommonBattleTokenData>& nodes) {
    // The row the list scrolls to at the end; 0 without a system.
    const std::int32_t toIndex = system_ ? system_->GetToIndex() : 0;
    // Without a fund to sell (never initialised) the row is empty rather than its template.
    static const std::vector<cfg::item::Simple> kNone;
    const auto& top = fund_ ? fund_->TopRewards : kNone;
    const bool bought = model_ && model_->RechargeTokenIsUnlock();
    if (TopRewardContent.IsAlive()) {
        StaticHelper::SetTranChild(TopRewardContent, static_cast<std::int32_t>(top.size()));
        // Bounded by the child count as well, in case the content holds fewer cells than there are
        // rewards.
        for (std::size_t i = 0; i < top.size() && static_cast<int>(i) < TopRewardContent->childCount(); ++i) {
            const auto cell = TopRewardContent->GetChild(static_cast<int>(i));
            const cfg::item::Simple& reward = top[i];
            // A reward without an item row keeps the cell's images but still gets its count, mark
            // and tip.
            if (const cfg::Items::ItemCfg* item = ItemOf(reward)) {
                ItemCfgEx::SetItemCubeBgKyeSprite(*item, ChildAs<Vell::Image>(cell, "Quality"));
                ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(cell, "Icon"));
            }
            SetText(ChildObject(cell, "Count"), "X" + StaticHelper::LongFormat(reward.Num));
            SetShown(ChildObject(cell, "tipImag"), bought);
            StaticHelper::BtnAddlistener(cell->gameObject()->GetComponent<Vell::Button>(), TipOf(reward));
        }
    }
    // Without a fund row there is nothing to sell.
    const bool forSale = fund_ && fund_->Price;
    // Stays visible after the purchase, when it reads as activated and a tap brings the toast.
    SetShown(BuyBtn, bought || forSale);
    // A price of "68" gives "68元激活". The "0" merely fills the text of a button that is hidden by
    // the line above.
    if (BuyTxt.IsAlive())
        BuyTxt->text(bought ? "已激活" : StringFormat::Format("{0}元激活", forSale ? *fund_->Price : std::string("0")));
    if (!ListAdapter.IsAlive()) return;
    // The caller's nodes are only borrowed for this call, so the list receives its own copies.
    std::vector<std::shared_ptr<const CommonBattleTokenData>> rows;
    rows.reserve(nodes.size());
    for (const CommonBattleTokenData& d : nodes) {
        auto row = std::make_shared<CommonBattleTokenData>();
        for (const cfg::item::Simple& item : d.Items) row->Items.push_back(CopySimple(item));
        row->ItemRewardIndex = d.ItemRewardIndex;
        row->ItemState = d.ItemState;
        row->ID = d.ID;
        row->NodeName = d.NodeName;
        row->IsTarget = d.IsTarget;
        row->ReceiveAct = d.ReceiveAct;
        rows.push_back(std::move(row));
    }
    // Taken before the move below, after which rows can no longer be asked. An empty list has no
    // row to scroll to.
    const bool any = !rows.empty();
    ListAdapter->SetItems(std::move(rows));
    if (any) ListAdapter->ScrollTo(toIndex, 0, 0);
}

}  // namespace App::Runtime::Common
