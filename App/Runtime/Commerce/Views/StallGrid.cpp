/*
 * Draws what the merchant's and black market's grids have in common. BuildLines keeps a running
 * count of the row decorations it has cloned and adds only the ones a longer list needs.
 * DrawStallGood fills a cell from its config records and purchase counts, with EnoughColored
 * marking a price by what the player owns. The two remaining functions serve presses: one gathers
 * the callbacks a purchase flow needs, the other opens the item's tip.
 */
#include "App/Runtime/Commerce/Views/StallGrid.h"

#include <vector>

#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/PushGiftQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Vell/UI/LayoutGroup.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/ScrollRect.h"

namespace App::Runtime::Commerce {

void XingShangResParams::BuildLines(Vell::RecyclingListView& grid, int itemCount) {
    if (!_looked) {
        // Set before the search, so a grid without a "Line" child is searched once and then simply
        // gets no decorations.
        _looked = true;
        if (const Vell::Ref<Vell::Transform> t = grid.transform()->Find("Line"); t.IsAlive())
            _lineTemplate = t.As<Vell::RectTransform>();
    }
    const Vell::Ref<Vell::ScrollRect> scroll = grid.scrollRect();
    if (!_lineTemplate.IsAlive() || !scroll.IsAlive() || !scroll->content.IsAlive()) return;
    // A count of zero or less is treated as one cell per line, which also keeps the division below
    // from dividing by zero.
    const int perLine = grid.cellsPerLine > 0 ? grid.cellsPerLine : 1;
    // Rounds up so that a partly filled last row gets its line: 7 goods at 3 per line give (7 + 2)
    // / 3 = 3 rows, and no goods give 0.
    const int rows = (itemCount + perLine - 1) / perLine;
    const float step = grid.lineSize() + grid.spacing;
    // _built outlives the call: going from 2 rows to 4 clones just rows 2 and 3, and a shorter
    // list clones nothing.
    for (; _built < rows; ++_built) {
        const Vell::Ref<Vell::GameObject> line =
            Vell::GameObject::Instantiate(_lineTemplate->gameObject(), scroll->content);
        const auto rect = line->transform().As<Vell::RectTransform>();
        // A shelf just under the row's cells, in the gap to the next row: centred on the row's edge it
        // would cross the cells. Stretched across the content, its width is the content's, not the
        // template's added to it.
        rect->anchorMin({0.0f, 1.0f});
        rect->anchorMax({1.0f, 1.0f});
        rect->pivot({0.5f, 1.0f});
        rect->sizeDelta({0.0f, _lineTemplate->sizeDelta().y});
        // Y is negative going down from the top anchor. With padding 10, line size 100 and spacing
        // 20, row 1 lands at -(10 + 120 + 100) = -230, the lower edge of its cells.
        rect->anchoredPosition(
            {0.0f, -(grid.paddingStart + static_cast<float>(_built) * step + grid.lineSize())});
        rect->SetAsFirstSibling();
        line->SetActive(true);
    }
}

std::string EnoughColored(std::int32_t itemId, std::int64_t need, const std::string& text) {
    const bool enough = Common::ItemManager::Instance()->IsEnough(itemId, need);
    return std::string("<color=#") + (enough ? "FFFFFF" : "E43733") + ">" + text + "</color>";
}

void DrawStallGood(const StallCellParts& p, const cfg::item::Simple& content, const cfg::item::Simple& cost,
                   std::int32_t purchaseNum, std::int32_t purchaseLimit) {
    const cfg::Items::ItemCfg* item = content.Id_Ref;
    const auto quality = item ? static_cast<int>(item->Quality) : -1;
    constexpr int ssr = static_cast<int>(cfg::TypeQuality::SSR);
    Common::SetShown(p.SSREffect, quality == ssr);
    // Everything ranked above SSR takes this effect, so the two effects are never shown together.
    Common::SetShown(p.UREffect, quality > ssr);
    if (p.Name.IsAlive()) p.Name->text(item ? std::string(item->Name) : std::string());
    if (item) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, p.QualityBg);
        Common::ItemCfgEx::SetItemIconSprite(*item, p.Icon);
    }
    if (p.Num.IsAlive()) p.Num->text("x" + std::to_string(content.Num));
    if (cost.Id_Ref) Common::ItemCfgEx::SetItemIconSprite(*cost.Id_Ref, p.CostIcon);
    if (p.CostNum.IsAlive())
        p.CostNum->text(EnoughColored(cost.Id, cost.Num, Common::StaticHelper::LongFormat(cost.Num)));
    // Reaching the limit is enough: 5 bought of 5 is sold out, and a limit of 0 is sold out from
    // the start.
    const bool soldOut = purchaseNum >= purchaseLimit;
    Common::SetShown(p.SellOut, soldOut);
    Common::SetShown(p.Mask, soldOut);
    // Comes after the price text is set, so that the layout is measured with the new text.
    if (p.CostRect.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*p.CostRect);
}

StallActions BadgeStallActions() {
    // Send is left for the caller to fill in. The shop system is looked up when a callback runs,
    // whereas PushGifts is fetched here, once per call.
    StallActions act;
    act.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    act.GoToResTab = [] {
        if (auto* shop = Common::ViewKit::SystemOf<ShopSystem>())
            shop->GoToTagShopView(cfg::ShopTagType::Res);
    };
    act.PushGifts = Common::ViewKit::UtilityOf<Common::IPushGiftPopups>();
    act.BadgeAdsLeft = [] {
        const auto* shop = Common::ViewKit::SystemOf<ShopSystem>();
        // Without a shop system no adverts are left to offer.
        return shop ? shop->WatchAdGetCollegeBadgeNum() : 0;
    };
    act.OfferBadgeAd = [] {
        if (auto* shop = Common::ViewKit::SystemOf<ShopSystem>())
            shop->ShowWatchAdToast(::App::ShopWatchAdType_CollegeBadge);
    };
    return act;
}

void ShowStallTip(const cfg::item::Simple& content) {
    const cfg::Items::ItemCfg* item = content.Id_Ref;
    if (!item) return;
    const std::vector<std::int32_t> special(content.SpecialFuncIds.begin(), content.SpecialFuncIds.end());
    Common::ItemManager::Instance()->ShowItem(content.Id, item->Type, special, 1, true);
}

}  // namespace App::Runtime::Commerce
