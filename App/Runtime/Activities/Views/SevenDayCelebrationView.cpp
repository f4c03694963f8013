/*
 * Drives the seven-day celebration screen: day tabs, a task list and a welfare list for the
 * selected day, a progress bar with reward nodes, and a countdown. RefreshList turns config rows
 * plus states from the system into list items, and the row holders draw them and send claims or
 * purchases back to the system by day and index. Result events then trigger a redraw, so the
 * holders never change a state themselves. _curDay and _isShowLearnScrollview choose what the list
 * shows and must be set before a refresh. The sprite atlas is awaited in OnPreload and unloaded in
 * OnDestroy.
 */
#include "App/Runtime/Activities/Views/SevenDayCelebrationView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/CelebrationRules.h"
#include "App/Runtime/Activities/SevenDayCelebrationModel.h"
#include "App/Runtime/Activities/SevenDayCelebrationSystem.h"
#include "App/Runtime/Activities/SevenDayEvents.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PriceText.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/Views/AtlasWait.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;
using Common::RedDotSystem;
using Oru::Core::Extensions::ColorExtension::HtmlStringToColor;
namespace R = cfg::Rules;

// OnPreload waits for this atlas and OnDestroy unloads it, so both must use the same name.
constexpr const char* kAtlas = "SevenDayCelebrationAtlas";
// The item whose name the ad tasks show while ads are replaced by spending it.
constexpr std::int32_t kAdSkipItem = 100027;

// A dead reference is skipped, so callers can pass optional nodes unchecked.
void ShowNode(const Vell::Ref<Vell::GameObject>& node, bool shown) {
    if (node.IsAlive()) node->SetActive(shown);
}
void ShowNode(const Vell::Ref<Vell::Transform>& root, std::string_view path, bool shown) {
    ShowNode(ChildObject(root, path), shown);
}

// Returns null when the tables, the item table or the row is missing; callers have to check.
const cfg::Items::ItemCfg* ItemRow(std::int32_t id) {
    const auto* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
}

void OpenTips(const cfg::item::Simple& reward) {
    const cfg::Items::ItemCfg* item = ItemRow(reward.Id);
    if (item == nullptr) return;
    std::vector<std::int32_t> special(reward.SpecialFuncIds.begin(), reward.SpecialFuncIds.end());
    Common::ItemManager::Instance()->ShowItem(item->ID, item->Type, special, 1, true);
}

// An item's quality art and its SSR or UR glow; `glow` false keeps both glows off.
void ItemArt(const cfg::Items::ItemCfg* item, const Vell::Ref<Vell::Image>& bg,
             const Vell::Ref<Vell::Image>& icon, const Vell::Ref<Vell::GameObject>& ssr,
             const Vell::Ref<Vell::GameObject>& ur, bool glow = true) {
    // A missing item counts as quality 0: both glows go off and the two sprites are left
    // untouched. Quality 3 lights the SSR glow and anything higher the UR one, so they are never
    // lit together.
    const int quality = item ? static_cast<int>(item->Quality) : 0;
    if (item) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, bg);
        Common::ItemCfgEx::SetItemIconSprite(*item, icon);
    }
    ShowNode(ssr, glow && quality == 3);
    ShowNode(ur, glow && quality > 3);
}

// The fill of a bar of `width`: right padding width - trunc(width × ratio), ratio held in [0, 1].
float RightPadding(float width, double count, double total) {
    // The ratio is 0 when total is not positive, which avoids a division by zero and draws an
    // empty bar. For width 100, count 1 and total 3, the filled part is trunc(33.3) = 33 and the
    // padding 67. A count above the total gives padding 0, a full bar.
    const double ratio = total > 0 ? std::clamp(count / total, 0.0, 1.0) : 0.0;
    return width - std::trunc(static_cast<float>(width * ratio));
}

}  // namespace

ORU_REGISTER_VIEW(SevenDayCelebrationView);
ORU_REGISTER_LIST(SevenDayCelebrationViewLearnListAdapter);
ORU_REGISTER_LIST(SevenDayCelebrationViewWelfareListAdapter);

void SevenDayCelebrationViewLearnListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}
void SevenDayCelebrationViewWelfareListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// --- the task row -----------------------------------------------------------

void SevenDayCelebrationViewLearnItemViewsHolder::OnCollected() {
    // The list owns both the cell and this holder.
    StaticHelper::BtnAddlistener(ReceiveBtn, [this] {
        // Day and index are read from _item at the click, not captured here, so a recycled cell
        // claims the row it shows at that moment.
        if (auto* s = SystemOf<SevenDayCelebrationSystem>())
            s->ReceiveSevenDayCelebrationTaskReward(_item.Day, _item.Index);
    });
    StaticHelper::BtnAddlistener(Reward, [this] {
        if (_item.Cfg) OpenTips(_item.Cfg->Reward);
    });
}

void SevenDayCelebrationViewLearnItemViewsHolder::UpdateItemInfo(const LearnListItem& item) {
    // Stored before the checks below, because the click handlers read _item and must match the row
    // even when drawing stops early.
    _item = item;
    auto* system = SystemOf<SevenDayCelebrationSystem>();
    if (item.Cfg == nullptr || system == nullptr) return;
    const cfg::Task::ConditionAndRewardByDesc& task = *item.Cfg;
    ItemArt(ItemRow(task.Reward.Id), RewardBg, RewardIcon, SSRSpine, URSpine);
    SetText(RewardNum, StaticHelper::LongFormat(task.Reward.Num, true, false));
    // The system works out both numbers from the condition; the bar, the colour and the text below
    // all use this one pair, so they agree with each other.
    const auto [target, progress] = system->GetTaskConditionParams(task.Condition.get());
    const cfg::Items::ItemCfg* adItem = ItemRow(kAdSkipItem);
    // The ad item's name is passed in for tasks whose wording depends on whether ads are replaced
    // by an item; a missing row gives an empty name.
    SetText(ConditionTip, R::CelebrationTaskText(task, StaticHelper::WatchADByCostItem(),
                                                 adItem ? std::string(adItem->Name) : std::string()));
    if (ProcessMask.IsAlive()) {
        const auto rt = ProcessMask->gameObject()->GetComponent<Vell::RectTransform>();
        const float width = rt.IsAlive() ? rt->rect().width : 0.0f;
        // The bar is filled by cutting the mask from the right: padding 0 shows all of it, padding
        // equal to the width none of it.
        ProcessMask->padding = {
            0, 0, RightPadding(width, static_cast<double>(progress), static_cast<double>(target)), 0};
    }
    // A target of 0 never counts as full, matching RightPadding, which draws such a bar empty.
    const bool full = target > 0 && progress >= target;
    if (ValueImg.IsAlive()) ValueImg->color(HtmlStringToColor(full ? "#58C92F" : "#E49431"));
    // The text is not clamped as the bar is: progress 7 of 5 reads "7/5" over a full bar.
    SetText(ProcessTxt, std::to_string(progress) + "/" + std::to_string(target));
    ShowNode(ReceiveBtn.IsAlive() ? ReceiveBtn->gameObject() : Vell::Ref<Vell::GameObject>(),
             item.State == 1);
    // The states are -1 locked, 0 not reached, 1 claimable and 2 claimed. Each node is set on
    // every draw, shown or hidden, because a recycled cell still carries the look of its previous
    // row.
    ShowNode(ReceiveRedDot, item.State == 1);
    ShowNode(ReceivedState, item.State == 2);
    ShowNode(UnReceiveBtn, item.State == 0);
    ShowNode(LockBtn, item.State == -1);
}

// --- the welfare row --------------------------------------------------------

void SevenDayCelebrationViewWelfareItemViewsHolder::OnCollected() {
    StaticHelper::BtnAddlistener(ReceiveBtn, [this] {
        // As in the task row, the click uses whatever item the cell holds at that time.
        if (auto* s = SystemOf<SevenDayCelebrationSystem>())
            s->BuySevenDayCelebrationWelfareReward(_item.Day, _item.Index);
    });
}

// Draws one welfare pack. A charge pack takes its contents and price from the money package table
// and the product table; any other pack takes them from the stick package table. Both branches
// collect rewards into one list, which the shared part below lays out.
void SevenDayCelebrationViewWelfareItemViewsHolder::UpdateItemInfo(const WelfareListItem& item) {
    _item = item;
    const cfg::Tables* t = Tables();
    if (item.Cfg == nullptr || t == nullptr) return;
    const auto& pack = *item.Cfg;
    ShowNode(Stick, !pack.IsCharge);
    ShowNode(StickImg, !pack.IsCharge);
    // Back to white first: the stick branch may have turned this cell's price red for an earlier
    // row.
    if (Price.IsAlive()) Price->color(Vell::Color::white());
    std::vector<const cfg::item::Simple*> rewards;
    bool freePack = false;
    if (pack.IsCharge) {
        const auto* money = t->SevenDayCelebrationMoneyPackage()
                                ? t->SevenDayCelebrationMoneyPackage()->GetById(pack.Id)
                                : nullptr;
        // If the package row is missing, the error is logged and the reward list stays empty, so
        // the cell shows no rewards.
        if (money != nullptr) {
            for (const auto& r : money->GiftContent) rewards.push_back(&r);
            // The VIP experience is appended after the gifts and so becomes the last reward drawn.
            rewards.push_back(&money->VipExp);
            const auto* product =
                t->Product() ? t->Product()->GetOrDefault(std::string(money->ProductId)) : nullptr;
            // The amount charged comes from the product row and the original price from the
            // package row. An unknown product leaves the price blank instead of showing a wrong
            // one.
            SetText(Price, product ? Common::PriceText(product->Cents) + "元" : std::string());
            SetText(PriceTxt, std::to_string(money->OriginPrice) + "元");
            if (PriceTxt.IsAlive()) PriceTxt->alignment = Vell::TextAnchor::MiddleCenter;
        } else {
            Vell::Log::Error("seven-day celebration: no money package " + std::to_string(pack.Id));
        }
        // Both branches set the positions, because a recycled cell can switch between charge and
        // stick packs. Here the labels sit at the origin; the stick branch moves them right, as
        // its stick images are shown too.
        if (Price.IsAlive()) Price->transform()->localPosition({0, 0, 0});
        if (PriceTxt.IsAlive()) PriceTxt->transform()->localPosition({0, 0, 0});
    } else {
        const auto* stick = t->SevenDayCelebrationStickPackage()
                                ? t->SevenDayCelebrationStickPackage()->GetOrDefault(pack.Id)
                                : nullptr;
        if (stick != nullptr) {
            for (const auto& r : stick->GiftContent) rewards.push_back(&r);
            // Any cost below 1 counts as free; the flag also decides on the red dot at the end.
            freePack = stick->CostStick < 1;
            SetText(Price, freePack ? std::string("免费") : std::to_string(stick->CostStick));
            const auto items = Common::ItemManager::Instance();
            // The price turns red when the player cannot afford it. Without an item manager the
            // balance is unknown and is treated as too low.
            if (Price.IsAlive() && !(items && items->IsEnough("Stick", stick->CostStick)))
                Price->color(Vell::Color(1, 0, 0, 1));
            SetText(PriceTxt, std::to_string(stick->OriginCostStick));
            if (PriceTxt.IsAlive()) PriceTxt->alignment = Vell::TextAnchor::MiddleLeft;
        } else {
            Vell::Log::Error("seven-day celebration: no stick package " + std::to_string(pack.Id));
        }
        if (Price.IsAlive()) Price->transform()->localPosition({27, 0, 0});
        if (PriceTxt.IsAlive()) PriceTxt->transform()->localPosition({2.4f, 0, 0});
    }
    if (RewardsContent.IsAlive()) {
        // Asks for one child per reward; the loop still checks childCount, so GetChild never gets
        // an index past the end.
        StaticHelper::SetTranChild(RewardsContent, static_cast<std::int32_t>(rewards.size()));
        const auto items = Common::ItemManager::Instance();
        for (std::size_t i = 0; i < rewards.size() && static_cast<int>(i) < RewardsContent->childCount();
             ++i) {
            const Vell::Ref<Vell::Transform> child = RewardsContent->GetChild(static_cast<int>(i));
            const cfg::item::Simple* reward = rewards[i];
            ItemArt(ItemRow(reward->Id), ChildAs<Vell::Image>(child, "bg"),
                    ChildAs<Vell::Image>(child, "icon"), ChildObject(child, "SSRSpine"),
                    ChildObject(child, "URSpine"));
            // The item manager may give a different amount than the config for special item types;
            // without it the plain configured number is shown.
            const std::int64_t num = items ? items->GetSpecialTypeNumBySimple(*reward) : reward->Num;
            SetText(ChildAs<Vell::UI::Text>(child, "num"), StaticHelper::LongFormat(num, true, false));
            StaticHelper::BtnAddlistener(child->gameObject()->GetComponent<Vell::Button>(),
                                         [reward] { OpenTips(*reward); });
        }
    }
    // Scrolls back to the left edge, otherwise a recycled cell would keep the offset of its
    // previous row.
    if (RewardsScro.IsAlive()) RewardsScro->horizontalNormalizedPosition(0);
    ShowNode(ReceiveBtn.IsAlive() ? ReceiveBtn->gameObject() : Vell::Ref<Vell::GameObject>(),
             item.State == 1);
    // State 0 shows none of these three nodes.
    ShowNode(LockBtn, item.State == -1);
    ShowNode(ReceivedState, item.State == 2);
    // The dot marks only packs that can be taken at no cost: a claimable pack costing 0 sticks
    // gets it, one costing 10 does not, and a charge pack never does.
    ShowNode(ReceiveRedDot, !pack.IsCharge && item.State == 1 && freePack);
}

// --- the screen -------------------------------------------------------------

Vell::Task<void> SevenDayCelebrationView::OnPreload() {
    // The base preload finishes first, then the atlas wait begins.
    co_await UIView::OnPreload();
    // One that never loads opens the screen without its art, rather than never.
    co_await Common::WaitForSpriteAtlas(kAtlas, "SevenDayCelebrationView");
}

void SevenDayCelebrationView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<SevenDayCelebrationModel>();
    _system = SystemOf<SevenDayCelebrationSystem>();
    const auto& c = controller();
    // The model and system are already set here, but without a controller no button, event or
    // timer is bound; OnShow checks the controller again before drawing.
    if (!c.IsAlive()) {
        Vell::Log::Error("SevenDayCelebrationViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](SevenDayCelebrationView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->LearnBtn,
                                 BindWeak(this, [](SevenDayCelebrationView& v) { v.ShowLearn(true); }));
    StaticHelper::BtnAddlistener(c->WelfareBtn,
                                 BindWeak(this, [](SevenDayCelebrationView& v) { v.ShowLearn(false); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    // Claims and purchases refresh with false, so the list keeps its scroll position while states
    // change under the player's hand.
    RegisterUntilDestroyed<ReceiveSevenDayCelebrationTaskRewardEvent>(
        owner,
        BindWeak(this, [](SevenDayCelebrationView& v, const ReceiveSevenDayCelebrationTaskRewardEvent&) {
            v.RefreshList(false);
        }));
    RegisterUntilDestroyed<BuySevenDayCelebrationWelfareRewardEvent>(
        owner, BindWeak(this, [](SevenDayCelebrationView& v,
                                 const BuySevenDayCelebrationWelfareRewardEvent&) { v.RefreshList(false); }));
    RegisterUntilDestroyed<ReceiveSevenDayCelebrationNodeRewardEvent>(
        owner, BindWeak(this, [](SevenDayCelebrationView& v,
                                 const ReceiveSevenDayCelebrationNodeRewardEvent&) { v.RefreshNodes(); }));
    RegisterUntilDestroyed<RefreshNewDayDataEvent>(
        owner, BindWeak(this, [](SevenDayCelebrationView& v, const RefreshNewDayDataEvent&) {
            // A new day moves the selection to that day. This has to come first, since the list
            // and the sub-tab dots below read _curDay.
            if (v._model) v._curDay = v._model->CurDay();
            v.RefreshDayTabs();
            v.RefreshList(false);
            v.RefreshNodes();
            v.RefreshSubTabDots();
        }));
    // The timer has no interval of its own: Countdown adds up frame times and decides when to act.
    // The handle is kept so OnDestroy can cancel it.
    _timer = Vell::Timer::Start(0, BindWeak(this, [](SevenDayCelebrationView& v) { v.Countdown(); }),
                                Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime));
    const cfg::Tables* t = Tables();
    if (t && t->SevenDayCelebrationTaskData() && c->DayItemRoot.IsAlive()) {
        const auto rows = t->SevenDayCelebrationTaskData()->DataList();
        // Tab i takes the red dot of the i-th task row's day. The loop stops at the shorter of
        // rows and tabs.
        for (std::size_t i = 0; i < rows.size() && static_cast<int>(i) < c->DayItemRoot->childCount(); ++i) {
            const auto dot = c->DayItemRoot->GetChild(static_cast<int>(i))
                                 ->gameObject()
                                 ->GetComponent<Common::RedDotTipUI>();
            if (dot.IsAlive()) dot->Register(RedDotSystem::SevenDayCelebrationDay(rows[i]->Day));
        }
    }
}

void SevenDayCelebrationView::OnShow() {
    UIView::OnShow();
    if (!controller().IsAlive()) return;
    // Each opening starts on the task list at the current day, whatever was selected before. Both
    // fields must be set before the refreshes, which read them; without a model the day is 1.
    _isShowLearnScrollview = true;
    _curDay = _model ? _model->CurDay() : 1;
    RefreshNodes();
    RefreshList(true);
    RefreshSubTabStates();
    RefreshDayTabs();
    RefreshSubTabDots();
}

void SevenDayCelebrationView::OnDestroy() {
    _timer.Cancel();
    Oru::Core::Manager::ResManager::Unload(kAtlas);
    UIView::OnDestroy();
}

void SevenDayCelebrationView::ShowLearn(bool learn) {
    // The flag is changed before the two refreshes, as both of them read it. The list is scrolled
    // to its top because its content is a different one.
    _isShowLearnScrollview = learn;
    RefreshSubTabStates();
    RefreshList(true);
}

// Redraws the overall progress bar and its reward nodes. The finished count comes from the system
// and the total from the model, and the nodes are placed along the bar by their target. It runs on
// show, after a node claim and on a new day, so it must be repeatable.
void SevenDayCelebrationView::RefreshNodes() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || _system == nullptr || _model == nullptr || t == nullptr ||
        !t->SevenDayCelebrationNodeReward())
        return;
    const std::int32_t count = _system->GetTaskFinishStateCount();
    SetText(c->NodeProcessTxt, std::to_string(count));
    if (c->NodeProcessMaskRect.IsAlive() && c->NodeProcessMask.IsAlive()) {
        const float width = c->NodeProcessMaskRect->rect().width;
        Vell::Vector4& pad = c->NodeProcessMask->padding;
        // pad refers to the mask's own padding, so assigning it changes the bar. Only the right
        // side is computed: width 400 with 12 of 40 tasks fills 120 and leaves 280.
        pad = {pad.x, pad.y, RightPadding(width, count, _model->TaskCount), 0};
    }
    if (!c->NodeItemsRoot.IsAlive()) return;
    const auto nodes = t->SevenDayCelebrationNodeReward()->DataList();
    StaticHelper::SetTranChild(c->NodeItemsRoot, static_cast<std::int32_t>(nodes.size()));
    const auto rootRect = c->NodeItemsRoot->gameObject()->GetComponent<Vell::RectTransform>();
    const float rootWidth = rootRect.IsAlive() ? rootRect->rect().width : 0.0f;
    // Hand-set reward positions for the first four nodes; nodes beyond these keep the position
    // they have.
    static constexpr Vell::Vector3 kRewardAt[] = {
        {-20.27f, -178, 0}, {45.7f, -178, 0}, {47, -178, 0}, {-16.37f, -178, 0}};
    // Resized to the node count and reset to open, then filled in the loop. A node without a child
    // stays open.
    _nodeStates.assign(nodes.size(), R::kCelebrationOpen);
    for (std::size_t i = 0; i < nodes.size() && static_cast<int>(i) < c->NodeItemsRoot->childCount(); ++i) {
        const cfg::SevenDayCelebrationNodeRewardCfg& node = *nodes[i];
        const Vell::Ref<Vell::Transform> child = c->NodeItemsRoot->GetChild(static_cast<int>(i));
        SetText(ChildAs<Vell::UI::Text>(child, "num"), std::to_string(node.TargetNode));
        SetText(ChildAs<Vell::UI::Text>(child, "Reward/NodeName"), std::string(node.NodeName));
        const Vell::Ref<Vell::Transform> reward = child->Find("Reward");
        if (reward.IsAlive()) {
            // Dots are registered only until the first pass has completed; later refreshes skip
            // this. An early return above leaves the flag false, so the next call can still
            // register them.
            if (!_isNodeReddot)
                if (const auto dot = reward->gameObject()->GetComponent<Common::RedDotTipUI>(); dot.IsAlive())
                    dot->Register(RedDotSystem::SevenDayCelebrationNode(node.ID));
            if (i < 4) reward->localPosition(kRewardAt[i]);
        }
        const std::int32_t state = _system->GetNodeRewardState(node.ID);
        // Stored for the click handler, which reads the state from here at the click instead of
        // capturing the one from this draw.
        _nodeStates[i] = state;
        const Vell::Ref<Vell::Transform> item = child->Find("Reward/Item");
        if (item.IsAlive()) {
            // The handler captures only the id and position, then looks up the row and state when
            // clicked, so it holds no pointer into the tables.
            const std::int32_t id = node.ID;
            const std::size_t position = i;
            StaticHelper::BtnAddlistener(
                item->gameObject()->GetComponent<Vell::Button>(),
                BindWeak(this, [id, position](SevenDayCelebrationView& v) {
                    const auto* rows = Tables() ? Tables()->SevenDayCelebrationNodeReward() : nullptr;
                    const auto* row = rows ? rows->GetOrDefault(id) : nullptr;
                    // A claimable node sends the claim; in any other state the click opens the
                    // reward's tip. The bounds check covers a node list that has shrunk since the
                    // handler was bound.
                    if (position < v._nodeStates.size() &&
                        v._nodeStates[position] == R::kCelebrationClaimable) {
                        if (v._system) v._system->ReceiveSevenDayCelebrationNodeReward(id);
                    } else if (row) {
                        const cfg::Items::ItemCfg* it = ItemRow(row->Reward.Id);
                        if (it) Common::ItemManager::Instance()->ShowItem(it->ID, it->Type, {}, 1, true);
                    }
                }));
            // A claimed node passes glow as false, so its art stays but neither glow is shown.
            ItemArt(ItemRow(node.Reward.Id), ChildAs<Vell::Image>(item, "ItemBg"),
                    ChildAs<Vell::Image>(item, "ItemIcon"), ChildObject(item, "SSRSpine"),
                    ChildObject(item, "URSpine"), state != R::kCelebrationClaimed);
            ShowNode(item, "ReceivedState", state == R::kCelebrationClaimed);
            ShowNode(item, "CanReceive", state == R::kCelebrationClaimable);
            SetText(ChildAs<Vell::UI::Text>(item, "Num"),
                    StaticHelper::LongFormat(node.Reward.Num, true, false));
        }
        if (const auto rt = child->gameObject()->GetComponent<Vell::RectTransform>(); rt.IsAlive()) {
            // An event without tasks has no bar to share out: the node stays at its start.
            const float x = _model->TaskCount > 0 ? rootWidth * static_cast<float>(node.TargetNode) /
                                                        static_cast<float>(_model->TaskCount)
                                                  : 0.0f;
            // The node sits at its share of the root width: width 600, target 10 and 40 tasks give
            // x = 600 * 10 / 40 = 150. The height set in the layout is kept.
            rt->anchoredPosition({x, rt->anchoredPosition().y});
        }
    }
    // Set only after the whole loop, so every node drawn in this pass had its dot registered.
    _isNodeReddot = true;
}

// Highlights the tab of the model's current day, not of _curDay, so callers reset _curDay to that
// day as well. Tabs count from 0 and days from 1: on day 3 the tab at index 2 is lit and those
// from index 3 on show a lock.
void SevenDayCelebrationView::RefreshDayTabs() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !c->DayItemRoot.IsAlive() || t == nullptr || !t->SevenDayCelebrationTaskData() ||
        _model == nullptr)
        return;
    const auto rows = t->SevenDayCelebrationTaskData()->DataList();
    for (std::size_t i = 0; i < rows.size() && static_cast<int>(i) < c->DayItemRoot->childCount(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const Vell::Ref<Vell::Transform> tab = c->DayItemRoot->GetChild(index);
        const Vell::Ref<Vell::GameObject> high = ChildObject(tab, "Selectbg");
        const bool selected = _model->CurDay() == index + 1;
        ShowNode(high, selected);
        // Remembered so that SelectDay can turn off this highlight without walking all the tabs.
        if (selected) _dayHighGme = high;
        ShowNode(tab, "Lock", index + 1 > _model->CurDay());
        // The lock is only a picture here; the click handler is bound to locked and unlocked tabs
        // alike.
        StaticHelper::BtnAddlistener(
            tab->gameObject()->GetComponent<Vell::Button>(),
            BindWeak(this, [index](SevenDayCelebrationView& v) { v.SelectDay(index); }));
    }
}

void SevenDayCelebrationView::SelectDay(std::int32_t index) {
    const auto& c = controller();
    // The index was captured when the tab was bound, so it is checked against the children present
    // now.
    if (!c.IsAlive() || !c->DayItemRoot.IsAlive() || index < 0 || index >= c->DayItemRoot->childCount())
        return;
    const Vell::Ref<Vell::GameObject> high = ChildObject(c->DayItemRoot->GetChild(index), "Selectbg");
    // A click on the tab already lit does nothing, which keeps the list's scroll position.
    if (high.IsAlive() && _dayHighGme.IsAlive() && high == _dayHighGme) return;
    // The old highlight must go off before _dayHighGme is overwritten, or its reference would be
    // lost and two tabs would stay lit.
    ShowNode(_dayHighGme, false);
    _curDay = index + 1;
    _dayHighGme = high;
    ShowNode(high, true);
    RefreshList(true);
    RefreshSubTabDots();
}

void SevenDayCelebrationView::RefreshSubTabStates() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // Each button has a normal and a highlighted node; the four calls use one flag, so exactly one
    // button is highlighted.
    ShowNode(c->LearnHighState, _isShowLearnScrollview);
    ShowNode(c->WelfareNormalState, _isShowLearnScrollview);
    ShowNode(c->LearnNormalState, !_isShowLearnScrollview);
    ShowNode(c->WelfareHighState, !_isShowLearnScrollview);
}

void SevenDayCelebrationView::RefreshSubTabDots() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->TaskBtnRedDot.IsAlive())
        c->TaskBtnRedDot->Register(RedDotSystem::SevenDayCelebrationDayTaskReward(_curDay));
    if (c->WelfareBtnRedDot.IsAlive())
        c->WelfareBtnRedDot->Register(RedDotSystem::SevenDayCelebrationDayWelfareReward(_curDay));
}

// Rebuilds the list of the active sub-tab for _curDay and hides the other one. With reset true it
// also scrolls to the top, as on a new day tab or sub-tab; with false the scroll position is left
// alone. A day without a config row gives an empty list.
void SevenDayCelebrationView::RefreshList(bool reset) {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || _system == nullptr || t == nullptr) return;
    if (_isShowLearnScrollview) {
        std::vector<LearnListItem> items;
        const auto* row = t->SevenDayCelebrationTaskData()
                              ? t->SevenDayCelebrationTaskData()->GetOrDefault(_curDay)
                              : nullptr;
        if (row != nullptr)
            for (std::size_t i = 0; i < row->ConditionAndReward.size(); ++i) {
                LearnListItem item;
                item.Day = _curDay;
                // The index is the config position, taken before the sort. The claim call sends it
                // to the system, so it must not become the row's place on screen.
                item.Index = static_cast<std::int32_t>(i);
                item.State = _system->GetTaskDataRewardState(_curDay, item.Index, false);
                item.Cfg = &row->ConditionAndReward[i];
                items.push_back(item);
            }
        // Claimable first, then not reached, then the claimed and the locked.
        const auto rank = [](std::int32_t s) { return s == 1 ? 0 : s == 0 ? 1 : 2; };
        // The stable sort keeps config order within a rank: states 2, -1, 0, 1 at indexes 0 to 3
        // are listed as 3, 2, 0, 1.
        std::stable_sort(items.begin(), items.end(), [&rank](const LearnListItem& a, const LearnListItem& b) {
            return rank(a.State) < rank(b.State);
        });
        if (c->LearnListAdapter.IsAlive()) {
            c->LearnListAdapter->SetItems(std::move(items));
            // Scrolling comes after SetItems so that it applies to the new rows.
            if (reset) c->LearnListAdapter->ScrollTo(0);
        }
    } else {
        // Opening the welfare list records the day for its red dot. This runs on each refresh of
        // this sub-tab, also on those caused by events.
        _system->RecordSevenDayCelebrationWelfareDayRedDotState(_curDay);
        std::vector<WelfareListItem> items;
        const auto* row = t->SevenDayCelebrationWelfareReward()
                              ? t->SevenDayCelebrationWelfareReward()->GetOrDefault(_curDay)
                              : nullptr;
        if (row != nullptr)
            for (std::size_t i = 0; i < row->Welfare.size(); ++i) {
                WelfareListItem item;
                item.Day = _curDay;
                item.Index = static_cast<std::int32_t>(i);
                item.State = _system->GetWelfareRewardState(_curDay, item.Index);
                item.Cfg = &row->Welfare[i];
                items.push_back(item);
            }
        if (c->WelfarreListAdapter.IsAlive()) {
            // Welfare packs are not sorted by state; they keep their config order.
            c->WelfarreListAdapter->SetItems(std::move(items));
            if (reset) c->WelfarreListAdapter->ScrollTo(0);
        }
    }
    // Visibility is set outside the branches, so the list not rebuilt is hidden in the same call.
    if (c->LearnListAdapter.IsAlive()) c->LearnListAdapter->gameObject()->SetActive(_isShowLearnScrollview);
    if (c->WelfarreListAdapter.IsAlive())
        c->WelfarreListAdapter->gameObject()->SetActive(!_isShowLearnScrollview);
}

void SevenDayCelebrationView::Countdown() {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr) return;
    const float dt = Vell::Time::deltaTime;
    // A NaN added once would stay in _time for good, so steps that are not finite and positive
    // count as 0.
    _time += std::isfinite(dt) && dt > 0 ? dt : 0.0f;
    if (_time < _timeOffset) return;
    // Keeps the remainder so the rhythm does not drift. With an offset of 1, a long frame that
    // brings _time to 3.4 causes one update and leaves 0.4.
    _time = std::fmod(_time, _timeOffset);
    const Vell::Lang::TimeSpan left = _model->EndTime - Oru::Core::Utils::TimeUtil::LocalNow();
    const std::int64_t span[3] = {left.Days(), left.Hours(), left.Minutes()};
    // The text shows minutes: a second that leaves them unchanged writes nothing.
    if (_spanShown && std::equal(std::begin(span), std::end(span), std::begin(_shownSpan))) return;
    std::copy(std::begin(span), std::end(span), std::begin(_shownSpan));
    _spanShown = true;
    SetText(c->ActivityTime, "活动剩余时间：<color=#37FF51>" + std::to_string(span[0]) + "天" +
                                 std::to_string(span[1]) + "小时" + std::to_string(span[2]) + "分</color>");
}

}  // namespace App::Runtime::Activities
