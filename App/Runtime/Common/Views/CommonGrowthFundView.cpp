#include "App/Runtime/Common/Views/CommonGrowthFundView.h"

#include <algorithm>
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
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Common {
namespace {

using namespace ViewKit;

ORU_REGISTER_COMPONENT(CommonGrowthFundView,
                       .Reference("Name", &CommonGrowthFundView::Name, "")
                           .Reference("TopRewards", &CommonGrowthFundView::TopRewards, "")
                           .Reference("BuyBtn", &CommonGrowthFundView::BuyBtn, "")
                           .Reference("BuyBtnDesc", &CommonGrowthFundView::BuyBtnDesc, "")
                           .Reference("QuickReceiveBtn", &CommonGrowthFundView::QuickReceiveBtn, "")
                           .Reference("Scroll", &CommonGrowthFundView::Scroll, "")
                           .Reference("Nodes", &CommonGrowthFundView::Nodes, ""));

void SetText(const Vell::Ref<Vell::GameObject>& node, const std::string& text) {
    if (!node.IsSet()) return;
    if (auto t = node->GetComponent<Vell::UI::Text>(); t.IsAlive()) t->text(text);
}

}  // namespace

cfg::item::Simple CopySimple(const cfg::item::Simple& item) {
    cfg::item::Simple copy(item.Id_Ref);
    copy.Id = item.Id;
    copy.Num = item.Num;
    return copy;
}

void FillItemCell(const Vell::Ref<Vell::Transform>& cell, const cfg::item::Simple& item) {
    if (!cell.IsAlive()) return;
    const auto bag = ItemManager::Instance();
    const cfg::Items::ItemCfg* row = bag->GetItemCfg(item.Id);
    if (row) {
        ItemCfgEx::SetItemCubeBgKyeSprite(*row, cell->gameObject()->GetComponent<Vell::Image>());
        if (const auto icon = ChildObject(cell, "Icon"); icon.IsSet())
            ItemCfgEx::SetItemIconSprite(*row, icon->GetComponent<Vell::Image>());
    }
    const std::int64_t num = bag->GetSpecialTypeNumBySimple(item);
    SetText(ChildObject(cell, "Num"), num > 0 ? StaticHelper::LongFormat(num) : std::string());
    const int quality = row ? static_cast<int>(row->Quality) : 0;
    SetShown(ChildObject(cell, "SSR"), quality == static_cast<int>(cfg::TypeQuality::SSR));
    SetShown(ChildObject(cell, "UR"), quality > static_cast<int>(cfg::TypeQuality::SSR));
}

void CommonGrowthFundView::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void CommonGrowthFundView::Init(ICommonGrowthFundSystem* system, const ICommonGrowthFundModel* model,
                                std::optional<std::string> rechargeMoney, std::string rechargeName,
                                std::string rechargePackageid, std::vector<cfg::item::Simple> topRewards,
                                std::vector<cfg::item::Simple> rechargeRewards) {
    system_ = system;
    model_ = model;
    price_ = std::move(rechargeMoney);
    packageId_ = std::move(rechargePackageid);
    topRewards_ = std::make_shared<const std::vector<cfg::item::Simple>>(std::move(topRewards));
    rechargeRewards_ = std::make_shared<const std::vector<cfg::item::Simple>>(std::move(rechargeRewards));
    if (Name.IsAlive()) Name->text(rechargeName);
    // Held weakly: the buttons are this panel's own children, so a strong handle would keep both alive.
    const std::weak_ptr<CommonGrowthFundView> weak = SelfAs<CommonGrowthFundView>().shared();
    StaticHelper::BtnAddlistener(BuyBtn, [weak] {
        if (const auto self = weak.lock(); self && self->IsAlive()) self->OnBuy();
    });
    StaticHelper::BtnAddlistener(QuickReceiveBtn, [weak] {
        if (const auto self = weak.lock(); self && self->IsAlive() && self->system_)
            self->system_->QuickReceiveTokenReward();
    });
}

void CommonGrowthFundView::OnBuy() {
    if (!model_) return;
    if (model_->RechargeTokenIsUnlock()) return StaticHelper::ShowToast("已购买！");
    if (!price_) return;
    auto p = std::make_shared<TokenRewardViewParams>();
    p->Title = "成长基金";
    p->DesStr = Vell::Lang::StringFormat::Format("是否花费{0}元激活成长基金？", *price_);
    p->ShowReward = rechargeRewards_.get();
    const Vell::Ref<CommonGrowthFundView> self = SelfAs<CommonGrowthFundView>();
    p->CertainCallback = [self] {
        if (!self.IsAlive()) return;
        if (self->PayBuyProduct)
            self->PayBuyProduct(self->packageId_);
        else
            Common::PayBuyProduct(self->packageId_);
    };
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(TokenRewardView), p).Forget();
}

void CommonGrowthFundView::RefreshView(const std::vector<CommonBattleTokenData>& nodes) {
    if (TopRewards.IsAlive()) {
        // Without a fund to sell (never initialised) the row is empty rather than its template.
        static const std::vector<cfg::item::Simple> kNone;
        const auto& top = topRewards_ ? *topRewards_ : kNone;
        StaticHelper::SetTranChild(TopRewards, static_cast<std::int32_t>(top.size()));
        for (std::size_t i = 0; i < top.size() && static_cast<int>(i) < TopRewards->childCount(); ++i) {
            const auto cell = TopRewards->GetChild(static_cast<int>(i));
            FillItemCell(cell, top[i]);
            const std::int32_t id = top[i].Id;
            StaticHelper::BtnAddlistener(cell->gameObject()->GetComponent<Vell::Button>(),
                                         [id] { ItemManager::Instance()->ShowItem(id, 1); });
        }
    }
    const bool bought = model_ && model_->RechargeTokenIsUnlock();
    SetShown(BuyBtn, bought || price_.has_value());
    if (BuyBtnDesc.IsAlive())
        BuyBtnDesc->text(bought ? "已激活"
                                : Vell::Lang::StringFormat::Format("{0}元激活", price_.value_or("")));
    if (!Nodes.IsAlive()) return;
    StaticHelper::SetTranChild(Nodes, static_cast<std::int32_t>(nodes.size()));
    for (std::size_t n = 0; n < nodes.size() && static_cast<int>(n) < Nodes->childCount(); ++n) {
        const CommonBattleTokenData& node = nodes[n];
        const auto cell = Nodes->GetChild(static_cast<int>(n));
        SetText(ChildObject(cell, "NodeName"), node.NodeName);
        SetShown(ChildObject(cell, "Target"), node.IsTarget);
        const auto items = cell->Find("Items");
        if (!items.IsSet()) continue;
        StaticHelper::SetTranChild(items, static_cast<std::int32_t>(node.Items.size()));
        for (std::size_t i = 0; i < node.Items.size() && static_cast<int>(i) < items->childCount(); ++i) {
            const auto entry = items->GetChild(static_cast<int>(i));
            FillItemCell(entry, node.Items[i]);
            const std::int32_t state = i < node.ItemState.size() ? node.ItemState[i] : 0;
            const std::int32_t index = i < node.ItemRewardIndex.size() ? node.ItemRewardIndex[i] : 0;
            SetShown(ChildObject(entry, "Received"), state == 1);
            SetShown(ChildObject(entry, "Lock"), state == -1);
            const bool claimable = state == 0 && node.IsTarget;
            const auto act = node.ReceiveAct;
            const std::int32_t id = node.ID;
            const std::int32_t itemId = node.Items[i].Id;
            StaticHelper::BtnAddlistener(entry->gameObject()->GetComponent<Vell::Button>(),
                                         [claimable, act, id, index, itemId] {
                                             if (claimable && act) return act(id, index);
                                             ItemManager::Instance()->ShowItem(itemId, 1);
                                         });
        }
    }
    if (nodes.empty() || !system_ || !Scroll.IsAlive() || nodes.size() < 2) return;
    const std::int32_t to =
        std::clamp<std::int32_t>(system_->GetToIndex(), 0, static_cast<std::int32_t>(nodes.size()) - 1);
    Scroll->verticalNormalizedPosition(1.0f - static_cast<float>(to) / static_cast<float>(nodes.size() - 1));
}

}  // namespace App::Runtime::Common
