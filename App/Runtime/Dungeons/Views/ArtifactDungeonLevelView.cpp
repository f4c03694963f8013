/*
 * Lists the levels of one artifact dungeon and starts a challenge on the chosen one. OnShow takes
 * the dungeon's config row from the param, and RefreshView fills the header and gives the list
 * adapter the level rows that belong to it. Each cell then works out its own lock state, cost and
 * reward strip. A tap on an unlocked row checks the cost, sends the level id and then the
 * preparation command, whose callback opens the preparation screen. The currency count is
 * refreshed separately whenever the view gains focus.
 */
#include "App/Runtime/Dungeons/Views/ArtifactDungeonLevelView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/BattleModes/BattleTipViewParams.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/ArtifactDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonShopView.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonViewHelpers.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using ArtifactDungeonViews::BagCount;
using ArtifactDungeonViews::VerticalText;
using Oru::Core::UI::UIManager;
using Vell::Lang::StringFormat;

ORU_REGISTER_LIST(ArtifactDungeonLevelViewListAdapter);

// Null while the tables or the item table are missing, and for an id without a row, so callers
// must check the result.
const cfg::Items::ItemCfg* ItemRow(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
}

void OpenNamed(const char* name, std::shared_ptr<Oru::Core::UI::UIViewParam> param = {}) {
    UIManager::OpenByName(name, std::move(param));
}

// Cells are reused between levels, so the number and the badges are set to shown or hidden on
// every fill, not just switched on. A first-pass reward shows its count, while a drop hides the
// count because its amount is not fixed.
void FillRewardCell(const Vell::Ref<Vell::Transform>& cell, const ArtifactDungeonLevelView::RewardCell& r) {
    const cfg::Items::ItemCfg* row = ItemRow(r.ItemId);
    const auto find = [&](const char* path) {
        const auto t = cell->Find(path);
        return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
    };
    const auto num = find("num");
    SetShown(num, r.FirstReward);
    if (r.FirstReward && num.IsSet())
        SetText(num->GetComponent<Vell::UI::Text>(), StaticHelper::LongFormat(r.Num, false, false));
    SetShown(find("FirstReward"), r.FirstReward);
    const auto quality = row ? row->Quality : cfg::TypeQuality{};
    SetShown(find("SSR"), quality == cfg::TypeQuality::SSR);
    // Any quality above SSR gets the UR badge.
    SetShown(find("UR"), quality > cfg::TypeQuality::SSR);
    const std::int32_t id = r.ItemId;
    const std::int32_t type = row ? row->Type : 0;
    // The id and type are captured by value because the reward record lives in a temporary list
    // that is gone by the time of a tap. The button is bound before the row check, so an item
    // without a row replaces the previous item's handler too, with type 0.
    StaticHelper::BtnAddlistener(cell->gameObject()->GetComponent<Vell::Button>(), [id, type] {
        Common::ItemManager::Instance()->ShowItem(id, type, {}, 1, true);
    });
    if (!row) {
        Vell::Log::Warning("artifact dungeon: reward item " + std::to_string(id) + " has no item row");
        return;
    }
    if (const auto bg = find("bg"); bg.IsSet())
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*row, bg->GetComponent<Vell::Image>());
    if (const auto icon = find("icon"); icon.IsSet())
        Common::ItemCfgEx::SetItemIconSprite(*row, icon->GetComponent<Vell::Image>());
}

}  // namespace

ORU_REGISTER_VIEW(ArtifactDungeonLevelView);

void ArtifactDungeonLevelViewListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// First-pass rewards come first and are copied one by one; drops follow in table order, each id
// once. With first-pass item 5 x10, range drops 7 and 8, and random drops 8 and 9, the strip is 5
// (x10), 7, 8, 9. An id that is both a first-pass reward and a drop gets two cells, since only
// drops are compared with each other.
std::vector<ArtifactDungeonLevelView::RewardCell> ArtifactDungeonLevelView::RewardCells(
    const cfg::ArtifactDungeonLevelCfg& level) {
    std::vector<RewardCell> cells;
    for (const cfg::item::Simple& s : level.FirstPassRewards) cells.push_back({s.Id, s.Num, true});
    std::vector<std::int32_t> drops;
    const auto add = [&drops](std::int32_t id) {
        if (std::find(drops.begin(), drops.end(), id) == drops.end()) drops.push_back(id);
    };
    for (const cfg::ItemDropRange& d : level.DropRangeItem) add(d.ItemID);
    for (const auto& d : level.DropRandomItem) add(d.Item.Id);
    for (const std::int32_t id : drops) cells.push_back({id, 0, false});
    return cells;
}

std::int32_t ArtifactDungeonLevelView::PassingLevel(const ArtifactDungeonModel* model,
                                                    std::int32_t dungeonId) {
    return model ? model->GetArtifactDungeonPassingLevel(dungeonId) : 0;
}

void ArtifactDungeonLevelViewItemViewsHolder::OnCollected() {
    // Bound once per cell and not per row: the handler reads _data when tapped, so a recycled cell
    // challenges the level it currently shows. It holds the raw cell pointer, so the cell must
    // outlive the button's listener.
    StaticHelper::BtnAddlistener(_challengeBtn, [this] { ChallengeBtnOnclick(); });
}

void ArtifactDungeonLevelViewItemViewsHolder::UpdateItemInfo(const cfg::ArtifactDungeonLevelCfg* data) {
    // Stored before the null check, so a cell given no level keeps its old look but its challenge
    // button does nothing.
    _data = data;
    _artifactDungeonModel = ModelOf<ArtifactDungeonModel>();
    if (!_data) return;
    const cfg::ArtifactDungeonLevelCfg& l = *_data;
    SetText(_diffcultTxt, StringFormat::Format("难度{0}：{1}", l.LevelDifficult, l.DifficultDes.str()));
    // Compares level ids, so a dungeon's ids have to rise in the order its levels are played. With
    // 203 as the passing level, rows 201 to 203 can be challenged and 204 is locked.
    const bool locked = ArtifactDungeonLevelView::PassingLevel(_artifactDungeonModel, l.DungeonID) < l.ID;
    SetShown(_lock, locked);
    SetShown(_lockBtn, locked);
    SetShown(_challengeBtn, !locked);
    SetShown(_powerGme, !locked);
    SetText(_power, StaticHelper::LongFormat(l.RecommendPower, false, false));
    // Uses the resolved reference if there is one and otherwise looks the id up. If both fail, the
    // cost icon is left as it was.
    if (const cfg::Items::ItemCfg* cost =
            l.BattleCost.Id_Ref ? l.BattleCost.Id_Ref : ItemRow(l.BattleCost.Id))
        Common::ItemCfgEx::SetItemIconSprite(*cost, _costImg);
    SetText(_costTxt, StaticHelper::LongFormat(l.BattleCost.Num, true, false));
    if (!_rewards.IsAlive() || _rewards->childCount() == 0) return;
    const std::vector<ArtifactDungeonLevelView::RewardCell> cells = ArtifactDungeonLevelView::RewardCells(l);
    StaticHelper::SetTranChild(_rewards, static_cast<std::int32_t>(cells.size()));
    // Bounded by both counts, so a strip with fewer children than rewards leaves the last rewards
    // out instead of reading past its end.
    for (std::size_t i = 0; i < cells.size() && static_cast<int>(i) < _rewards->childCount(); ++i)
        FillRewardCell(_rewards->GetChild(static_cast<int>(i)), cells[i]);
}

void ArtifactDungeonLevelViewItemViewsHolder::ChallengeBtnOnclick() const {
    if (!_data) return;
    const cfg::item::Simple& cost = _data->BattleCost;
    // The cost is checked at the tap, as the bag may have changed since the row was filled. This
    // only tests the amount; nothing is deducted here.
    if (!Common::ItemManager::Instance()->IsEnough(cost.Id, cost.Num)) {
        const cfg::Items::ItemCfg* row = cost.Id_Ref ? cost.Id_Ref : ItemRow(cost.Id);
        return StaticHelper::ShowToast((row ? row->Name.str() : std::string()) + "不足，无法进行挑战！");
    }
    auto& arch = GameArchitecture::Interface();
    ArtifactDungeonBattleSystem* battle = SystemOf<ArtifactDungeonBattleSystem>();
    // Checked before any command goes out, so a missing battle system does not leave a level set
    // with no preparation following it.
    if (!battle) {
        Vell::Log::Error("artifact dungeon: no battle system for the challenge");
        return;
    }
    // Must go before the preparation command, which carries no level id of its own.
    arch.SendCommand(SetArtifactDungeonLevelCommand(_data->ID));
    // The callback captures nothing, so it does not depend on this cell, which may show another
    // level or be gone when it runs.
    BattleModes::InitDungeonPrepareCommand prepare(battle, battle, [] {
        auto p = std::make_shared<BattleModes::ArtifactDungeonChallengePrepareViewParams>();
        p->IsShowBattleBtn = true;
        p->TipBtnAct = [] {
            StaticHelper::ShowRuleView(VerticalText(&cfg::Vertical::ArtifacrDungeonPrepareTip));
        };
        UIManager::OpenByName("ArtifactDungeonChallengePrepareView", std::move(p));
    });
    arch.SendCommand(prepare);
}

void ArtifactDungeonLevelView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("ArtifactDungeonLevelViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->TipBtn,
                                 BindWeak(this, [](ArtifactDungeonLevelView& v) { v.TipBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](ArtifactDungeonLevelView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->TokenBtn,
                                 BindWeak(this, [](ArtifactDungeonLevelView& v) { v.TokenBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->ShopBtn,
                                 BindWeak(this, [](ArtifactDungeonLevelView& v) { v.ShopBtnOnclick(); }));
    // Decided once at creation; a later change in payment or audit state does not show on an
    // existing view.
    SetShown(c->TokenBtn, StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed());
}

void ArtifactDungeonLevelView::OnShow() {
    UIView::OnShow();
    _artifactDungeon = param()->DungeonCfg;
    // Without a dungeon the refresh is skipped, and the other methods that need one return early
    // on the same null.
    if (!_artifactDungeon) {
        Vell::Log::Error("ArtifactDungeonLevelView: opened without a dungeon");
        return;
    }
    RefreshView();
}

// The player may come back from the shop or a fight with a different amount, so the count is read
// again without rebuilding the level list.
void ArtifactDungeonLevelView::OnFocus() {
    UIView::OnFocus();
    RefreshItemNum();
}

void ArtifactDungeonLevelView::RefreshView() {
    const auto& c = controller();
    if (!c.IsAlive() || !_artifactDungeon) return;
    const cfg::ArtifactDungeonCfg& d = *_artifactDungeon;
    // The sprite loads asynchronously and is not awaited, so the texts and the list below can
    // appear before it.
    if (c->ArtifactIcon.IsAlive())
        StaticHelper::SetImageSpriteByResAsync(c->ArtifactIcon, d.IconAtlas.str(), d.Icon.str()).Forget();
    SetText(c->ArtfactName, d.Name.str());
    SetText(c->ArtifactDes, d.Des.str());
    if (d.Currency_Ref) Common::ItemCfgEx::SetItemIconSprite(*d.Currency_Ref, c->ItemIcon);
    RefreshItemNum();
    if (!c->LevelViewListAdapter.IsAlive()) return;
    // Pointers into the config table, not copies, so they are valid only as long as its rows are.
    // Rows keep the table's order, and a dungeon without levels gives an empty list, which clears
    // the old one.
    std::vector<const cfg::ArtifactDungeonLevelCfg*> rows;
    const cfg::Tables* t = Tables();
    if (t && t->ArtifactDungeonLevel())
        for (const auto* l : t->ArtifactDungeonLevel()->DataList())
            if (l->DungeonID == d.ID) rows.push_back(l);
    c->LevelViewListAdapter->SetItems(std::move(rows));
}

void ArtifactDungeonLevelView::RefreshItemNum() {
    const auto& c = controller();
    if (!c.IsAlive() || !_artifactDungeon) return;
    const cfg::ArtifactDungeonCfg& d = *_artifactDungeon;
    // Falls back to the plain currency id when the reference is not resolved, so the count still
    // works though the icon is not set.
    SetText(c->ItemNum, std::to_string(BagCount(d.Currency_Ref ? d.Currency_Ref->ID : d.Currency)));
}

void ArtifactDungeonLevelView::TipBtnOnclick() {
    StaticHelper::ShowRuleView(VerticalText(&cfg::Vertical::ArtifacrDungeonLevelTip));
}

void ArtifactDungeonLevelView::TokenBtnOnclick() {
    OpenNamed("ArtifactDungeonTokenView");
}

void ArtifactDungeonLevelView::ShopBtnOnclick() {
    // The shop is opened for a particular dungeon, so without one the tap does nothing.
    if (!_artifactDungeon) return;
    auto p = std::make_shared<ArtifacrDungeonShopViewParams>();
    p->ArtifactDungeonID = _artifactDungeon->ID;
    OpenNamed("ArtifactDungeonShopView", std::move(p));
}

}  // namespace App::Runtime::Dungeons
