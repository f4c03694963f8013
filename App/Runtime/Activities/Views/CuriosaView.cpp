/*
 * Drives two screens over the same CuriosaData: the daily rewards with their claim and countdown,
 * and the exchange shop opened from there. On the daily screen, OnShow and the events lead to
 * RefreshView, which calls ApplyView directly or, once the reward is claimed, after the grey
 * material has loaded; a timer runs ShowTime apart from that. In the shop, RefreshView copies the
 * model's entries into the grid adapter, which hands each one to a holder that looks up its table
 * row. Clicks send requests to the system, and the screens redraw on later events.
 */
#include "App/Runtime/Activities/Views/CuriosaView.h"
#include "App/Runtime/Activities/Views/ActivityTimeLeftText.h"

#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/CheckedMath.h"
#include "Vell/Render/Material.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;

constexpr Vell::Color kRed{1, 0, 0, 1};

void ShowNode(const Vell::Ref<Vell::GameObject>& node, bool shown) {
    if (node.IsAlive()) node->SetActive(shown);
}

// Null covers both a missing table and an unknown id, so callers check it before touching icons,
// names or quality.
const cfg::Items::ItemCfg* ItemRow(std::int32_t id) {
    const auto* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
}

// The stage's row: the first whose stage is the player's.
const cfg::CuriosaCfg* CuriosaRow(std::int32_t stage) {
    const auto* t = Tables();
    if (t == nullptr || t->Curiosa() == nullptr) return nullptr;
    for (const cfg::CuriosaCfg* row : t->Curiosa()->DataList())
        if (row->Stage == stage) return row;
    // No row for the stage; callers then leave the parts that depend on it as they are.
    return nullptr;
}

// An unknown item opens no tip. The special ids are copied into a vector because ShowItem is given
// one here.
void ShowTips(const cfg::item::Simple& reward) {
    const cfg::Items::ItemCfg* item = ItemRow(reward.Id);
    if (item == nullptr) return;
    std::vector<std::int32_t> special(reward.SpecialFuncIds.begin(), reward.SpecialFuncIds.end());
    Common::ItemManager::Instance()->ShowItem(item->ID, item->Type, special, 1, true);
}

}  // namespace

ORU_REGISTER_VIEW(CuriosaView);
ORU_REGISTER_VIEW(CuriosaExchangeView);
ORU_REGISTER_LIST(CuriosaExchangeViewGridAdapter);

// --- the daily rewards ------------------------------------------------------

void CuriosaView::OnCreate() {
    UIView::OnCreate();
    _system = SystemOf<OperationActivitySystem>();
    _model = ModelOf<OperationActivityModel>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("CuriosaViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->ReceiveBtn,
                                 BindWeak(this, [](CuriosaView& v) { v.ReceiveBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->ExchangeBtn,
                                 BindWeak(this, [](CuriosaView& v) { v.ExchangeBtnOnclick(); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<ReceiveCuriosaRewardEvent>(
        owner, BindWeak(this, [](CuriosaView& v, const ReceiveCuriosaRewardEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<UpdateNewDayDataEvent>(
        owner, BindWeak(this, [](CuriosaView& v, const UpdateNewDayDataEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<OperationActivityResultEvent>(
        owner, BindWeak(this, [](CuriosaView& v, const OperationActivityResultEvent& e) {
            // A result that says the activity is closed does not redraw this screen; the exchange
            // shop, by contrast, closes itself on it.
            if (e.IsOpen) v.RefreshView();
        }));
    // In UTF-8 the caption is 21 bytes and each of the four parts has 26 bytes besides its digits,
    // so 125 bytes plus digits. Two digits each for hours, minutes and seconds make 131, which
    // leaves 29 for the days, so the buffer does not have to grow.
    _timeText.reserve(160);
    // Every frame asks; the text changes only with the second.
    _timer = Vell::Timer::Start(
        3, [] {},
        Vell::TimerSettings()
            .Loop()
            .On(Vell::TimeKind::Realtime)
            .OnUpdate(BindWeak(this, [](CuriosaView& v, float) { v.ShowTime(); })));
    // Fills the text at once instead of leaving it until the timer's first update.
    ShowTime();
}

void CuriosaView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

void CuriosaView::OnDestroy() {
    // The timer loops without an end of its own, so it is stopped here before the base class tears
    // the view down.
    _timer.Cancel();
    UIView::OnDestroy();
}

void CuriosaView::ReceiveBtnOnclick() {
    if (_system) _system->ReceiveCuriosaReward();
}

void CuriosaView::ExchangeBtnOnclick() {
    if (const auto ui = Oru::Core::UI::UIManager::Instance(); ui.IsAlive())
        ui->OpenView<CuriosaExchangeView>().Forget();
}

void CuriosaView::ShowTime() {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr) return;
    // Read anew on each call, because the base data may be bound, or replaced, after the view was
    // created.
    const OperationActivityData* base = _model->CuriosaData.BaseData;
    const double now = Oru::Core::Utils::TimeUtil::CurrentUnixTime();
    // Not yet bound: no end to count down to, so nothing is shown.
    if (base == nullptr) {
        // -2 marks that the blank text is already shown, so it is written once and not on every
        // frame. Real counts are never negative, so the first count after binding always differs
        // from the mark and gets written.
        if (_shownSeconds != -2) SetText(c->Time, std::string());
        _shownSeconds = -2;
        return;
    }
    const double left = static_cast<double>(base->EndTime) - now;
    // The cast drops the fraction: 59.9 seconds left read as 59, and anything below 1 reads as 0.
    // An end time already passed is held at 0.
    const std::int64_t seconds = left > 0 ? static_cast<std::int64_t>(left) : 0;
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    ActivityTimeLeftText(seconds, _timeText);
    if (c->Time.IsAlive()) c->Time->text(_timeText);
}

void CuriosaView::RefreshView() {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr) return;
    // Raised before the branch, so a refresh in the unclaimed state also overtakes a pending load.
    // If a load started with serial 4 and the counter is now 5, its callback returns without
    // drawing.
    const int serial = ++*_grey;
    if (!_model->CuriosaData.IsReceiveCuriosaReward) {
        ApplyView({});
        return;
    }
    // The rest waits for the material; a load overtaken by a newer refresh, or
    // outliving the screen, is dropped.
    std::weak_ptr<int> token = _grey;
    std::weak_ptr<CuriosaView> weak = std::static_pointer_cast<CuriosaView>(shared_from_this());
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>(
        "UIGray", [weak, token, serial](Vell::Ref<Vell::Material> material) {
            const auto live = token.lock();
            const auto view = weak.lock();
            if (!live || *live != serial || !view) return;
            if (!material.IsAlive())
                Vell::Log::Error("CuriosaView: the material \"UIGray\" could not be loaded");
            // Runs even when the load failed, so the caption, the button state and the reward
            // slots are still brought up to date, just without the grey material.
            view->ApplyView(material);
        });
}

// Draws everything from the model as it stands now, not as it stood when the load began. The
// material matters in the claimed state alone; the unclaimed path passes an empty one.
void CuriosaView::ApplyView(const Vell::Ref<Vell::Material>& material) {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr) return;
    const ActivityCuriosaData& data = _model->CuriosaData;
    const bool claimed = data.IsReceiveCuriosaReward;
    const std::int32_t count = data.CuriosaReceiveCount;
    // Halves the caption's brightness once claimed: 0.5 for each of red, green and blue, with
    // alpha left at 1.
    const float factor = claimed ? 0.5f : 1.0f;
    SetText(c->ReceiveBtnTxt, claimed ? "已领取" : "领取");
    if (c->ReceiveBtnTxt.IsAlive()) c->ReceiveBtnTxt->color(Vell::Color(factor, factor, factor, 1));
    if (c->ReceiveBtnIcon.IsAlive())
        c->ReceiveBtnIcon->material = claimed ? material : Vell::Ref<Vell::Material>();
    if (c->ReceiveBtn.IsAlive()) c->ReceiveBtn->interactable(!claimed);

    const cfg::CuriosaCfg* row = CuriosaRow(data.CuriosaStage);
    // The claim button is already drawn by this point, so a stage without a row affects the reward
    // slots and not the button.
    if (row == nullptr || !c->RewardItemsRoot.IsAlive()) return;
    const Vell::Ref<Vell::Transform> root = c->RewardItemsRoot;
    for (std::size_t i = 0; i < row->DailyRewards.size(); ++i) {
        // The asset holds as many slots as it holds; a longer sequence shows its first days.
        if (static_cast<int>(i) >= root->childCount()) {
            Vell::Log::Error("curiosa: " + std::to_string(row->DailyRewards.size()) + " days but " +
                             std::to_string(root->childCount()) + " slots");
            break;
        }
        const auto index = static_cast<std::int32_t>(i);
        const Vell::Ref<Vell::Transform> slot = root->GetChild(index);
        const cfg::item::Simple& reward = row->DailyRewards[i];
        StaticHelper::BtnAddlistener(slot->gameObject()->GetComponent<Vell::Button>(),
                                     [stage = data.CuriosaStage, i] {
                                         // Looked up again: the tables may have been swapped since.
                                         const cfg::CuriosaCfg* r = CuriosaRow(stage);
                                         if (r && i < r->DailyRewards.size()) ShowTips(r->DailyRewards[i]);
                                     });
        const cfg::Items::ItemCfg* item = ItemRow(reward.Id);
        if (item) {
            Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(slot, "Icon"));
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, ChildAs<Vell::Image>(slot, "bg"));
        }
        SetText(ChildAs<Vell::UI::Text>(slot, "num"), "X" + StaticHelper::LongFormat(reward.Num, true));
        // An unknown item has no quality to read, so 0 stands in for it.
        const int quality = item ? static_cast<int>(item->Quality) : 0;
        constexpr int kSSR = static_cast<int>(cfg::TypeQuality::SSR);
        // With a count of 2 and today unclaimed, slots 0 and 1 are marked received and slot 2 is
        // lit. Once today is claimed, no slot is lit, whatever the count.
        ShowNode(ChildObject(slot, "Received"), index < count);
        ShowNode(ChildObject(slot, "Spine"), !claimed && index == count);
        ShowNode(ChildObject(slot, "SSRSpine"), !claimed && quality == kSSR);
        // Every quality above SSR shares this effect, while SSR itself has its own. Both go out
        // when today's reward is claimed.
        ShowNode(ChildObject(slot, "URSpine"), !claimed && quality > kSSR);
    }
}

// --- the exchange shop ------------------------------------------------------

void CuriosaExchangeViewGridAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// The handlers read _data when clicked, not when wired, so a cell reused for another entry acts on
// the one it was last given by UpdateIetmInfo.
void CuriosaExchangeItemHolder::OnCollected() {
    // The grid owns both the cell and this holder.
    StaticHelper::BtnAddlistener(ItemBtn, [this] {
        const auto* t = Tables();
        const auto* row =
            t && t->CuriosaExchange() ? t->CuriosaExchange()->GetOrDefault(_data.CfgId) : nullptr;
        if (row) ShowTips(row->ExchangeItem);
    });
    StaticHelper::BtnAddlistener(ExchangeBtn, [this] {
        if (auto* system = SystemOf<OperationActivitySystem>()) system->ExchangeCuriosa(_data.CfgId);
    });
}

void CuriosaExchangeItemHolder::UpdateIetmInfo(const CuriosaExchangeEntry& data) {
    // Stored before the lookup, so the click handlers already follow the new entry even if it has
    // no table row and drawing stops below.
    _data = data;
    const auto* t = Tables();
    const auto* row = t && t->CuriosaExchange() ? t->CuriosaExchange()->GetOrDefault(data.CfgId) : nullptr;
    if (row == nullptr) return;
    if (const cfg::Items::ItemCfg* item = ItemRow(row->ExchangeItem.Id)) {
        Common::ItemCfgEx::SetItemIconSprite(*item, ItemIcon);
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, ItemBg);
        SetText(Name, std::string(item->Name));
        if (Name.IsAlive()) Name->color(Common::QualityColor(item->Quality));
    }
    SetText(ItemNum, "X" + StaticHelper::LongFormat(row->ExchangeItem.Num, true));
    const std::int64_t limit = row->ExchangeCount;
    const std::int64_t bought = data.ExchangeCount;
    // As the server's count stands (more bought than the limit reads below 0); only a
    // count past 64 bits is held at the bound.
    const std::int64_t left = Vell::Lang::CheckedMath::SaturatingAdd(limit, bought == INT64_MIN ? INT64_MAX : -bought);
    SetText(ExchangeTip, "限购：" + StaticHelper::LongFormat(left) + "/" + StaticHelper::LongFormat(limit));
    // With a limit of 5, 4 bought leaves 1 in white; 5 bought leaves 0 in red, and so does any
    // count beyond the limit.
    if (ExchangeTip.IsAlive()) ExchangeTip->color(bought < limit ? Vell::Color::white() : kRed);
    if (const cfg::Items::ItemCfg* cost = ItemRow(row->ExchangeCost.Id))
        Common::ItemCfgEx::SetItemIconSprite(*cost, CostItemIcon);
    // The price is written even if the cost item is unknown; in that case just the icon is left
    // alone.
    SetText(CostNum, StaticHelper::LongFormat(row->ExchangeCost.Num));
    const auto items = Common::ItemManager::Instance();
    // Without an item manager the price counts as not affordable and turns red. The color is a
    // hint: the exchange button is not disabled here.
    const bool enough = items && items->IsEnough(row->ExchangeCost.Id, row->ExchangeCost.Num);
    if (CostNum.IsAlive()) CostNum->color(enough ? Vell::Color::white() : kRed);
}

void CuriosaExchangeView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<OperationActivityModel>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("CuriosaExchangeViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](CuriosaExchangeView& v) { v.Close(); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<OperationActivityResultEvent>(
        owner, BindWeak(this, [](CuriosaExchangeView& v, const OperationActivityResultEvent& e) {
            if (e.IsOpen)
                v.RefreshView();
            else
                v.Close();
        }));
    // An exchange can change the currency held as well as the counts, so the whole shop is
    // redrawn, not a single cell.
    RegisterUntilDestroyed<ExchangeCuriosaEvent>(
        owner, BindWeak(this, [](CuriosaExchangeView& v, const ExchangeCuriosaEvent&) { v.RefreshView(); }));
}

void CuriosaExchangeView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

// The currency line and the grid are filled independently: a stage without a row skips the
// currency, but the entries are still listed.
void CuriosaExchangeView::RefreshView() {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr) return;
    const ActivityCuriosaData& data = _model->CuriosaData;
    if (const cfg::CuriosaCfg* row = CuriosaRow(data.CuriosaStage)) {
        if (const cfg::Items::ItemCfg* currency = ItemRow(row->ExchangeTreasureCost))
            Common::ItemCfgEx::SetItemIconSprite(*currency, c->CostItemIcon);
        const auto items = Common::ItemManager::Instance();
        // Without an item manager the amount held reads as 0.
        SetText(c->CostItemNum,
                StaticHelper::LongFormat(items ? items->GetItemCount(row->ExchangeTreasureCost) : 0, true));
    }
    if (!c->_Adapter.IsAlive()) return;
    std::vector<CuriosaExchangeEntry> entries;
    entries.reserve(data.CuriosaExchangeDatas.size());
    // Only the id and the bought count travel with an entry; the holder takes the item, limit and
    // price from the exchange table by CfgId.
    for (const auto& e : data.CuriosaExchangeDatas) entries.push_back({e.CfgId, e.ExchangeCount});
    c->_Adapter->SetItems(std::move(entries));
}

}  // namespace App::Runtime::Activities
