/*
 * Draws a growth card screen: tabs, a track of free and paid rewards, the card's package, and
 * buttons to buy or to claim everything. Opening the screen, choosing a tab and the card refresh
 * event lead to Refresh, which starts a coroutine numbered by a shared counter. That coroutine
 * loads the art step by step, finds the design rows again, then fills package and track, checking
 * after each wait that no newer refresh has begun. Track rows use the same counting for their own
 * sprite. Claims and purchases are handed to other systems, and the taps themselves redraw
 * nothing.
 */
#include "App/Runtime/Commerce/Views/GrowthMainView.h"

#include <memory>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Commerce/GrowthCardApi.h"
#include "App/Runtime/Commerce/GrowthCardModel.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/PriceText.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/Views/AtlasWait.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/PurchaseViews.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/ScrollRect.h"

namespace App::Runtime::Commerce {

using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;

ORU_REGISTER_VIEW(GrowthMainView);
ORU_REGISTER_LIST(GrowthScrollView);

namespace {

constexpr const char* kAtlas = "GrowthCardAtlas";
constexpr float kScrollSeconds = 0.3f;

std::int32_t PassHighestChapter() {
    const auto* chapters = UtilityOf<Common::IChapterQueries>();
    // Without the chapter queries the player counts as having passed nothing, so a card that asks
    // for chapter 1 or more stays locked.
    return chapters ? chapters->PassHighestChapter() : 0;
}

const cfg::GrowthCardCfg* CardRow(std::size_t index) {
    const cfg::Tables* t = Tables();
    // The index is a position in the table's list, not a card id: tab 0 shows the first row. A
    // negative tab index turns into a huge number through the cast to size_t and fails this same
    // test.
    if (!t || !t->GrowthCard() || index >= t->GrowthCard()->DataList().size()) return nullptr;
    return t->GrowthCard()->DataList()[index];
}

const cfg::MallItemCfg* PackageOf(const cfg::GrowthCardCfg& card) {
    const cfg::Tables* t = Tables();
    return t && t->MallItem() ? t->MallItem()->GetOrDefault(card.PackageId) : nullptr;
}

// The item tip of a reward cell, from what the cell keeps of its reward.
std::function<void()> ShowTip(const cfg::item::Simple& reward) {
    // Holds copies instead of table pointers and looks the item up at tap time, so the tip still
    // works after the design data was reloaded. An id that is no longer known shows nothing.
    return [id = reward.Id, num = reward.Num,
            special = std::vector<std::int32_t>(reward.SpecialFuncIds.begin(), reward.SpecialFuncIds.end())] {
        const auto bag = Common::ItemManager::Instance();
        const cfg::Items::ItemCfg* item = bag->GetItemCfg(id);
        if (item) bag->ShowItem(id, item->Type, special, num, true);
    };
}

// Quality, icon and count of a reward cell; the item's row or null.
const cfg::Items::ItemCfg* FillRewardCell(const Vell::Ref<Vell::Transform>& root,
                                          const cfg::item::Simple& reward) {
    const cfg::Items::ItemCfg* item = Common::ItemManager::Instance()->GetItemCfg(reward.Id);
    if (item) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, ChildAs<Vell::Image>(root, "Quality"));
        Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(root, "Icon"));
    }
    // Written for an unknown item too, so the cell still tells how many there are.
    SetText(ChildAs<Vell::UI::Text>(root, "Count"), std::to_string(reward.Num));
    return item;
}

// A load's asset, or none. An address the catalog lacks fails its load at once, and awaiting a load already
// let go throws: that is a missing asset too, so the rest of the screen still fills.
template <class T>
Vell::Task<Vell::Ref<T>> OrNone(Vell::Task<Vell::Ref<T>> load) {
    try {
        co_return co_await std::move(load);
    } catch (const Vell::InvalidOperationError&) {
        co_return Vell::Ref<T>{};
    }
}

// An empty result is a valid answer here: callers assign it, which clears the image, and carry on.
Vell::Task<Vell::Ref<Vell::Sprite>> AtlasSprite(std::string atlas, std::string sprite) {
    return OrNone(ResManager::LoadSpriteAsync(std::move(atlas), std::move(sprite)));
}

template <class T>
Vell::Task<Vell::Ref<T>> AssetOrNone(std::string address) {
    return OrNone(ResManager::LoadAssetAsync<T>(std::move(address)));
}

void SetTipSprite(const Vell::Ref<Vell::Transform>& root, const std::string& atlas,
                  const std::string& sprite) {
    const Vell::Ref<Vell::Image> tip = ChildAs<Vell::Image>(root, "tipImag");
    if (!tip.IsAlive()) return;
    // Loaded through a callback, so building the cells does not wait for it. The cell may be
    // destroyed before the sprite comes, hence the second check of the image. MakeCell decides
    // separately whether the mark is visible.
    ResManager::LoadSpriteAsync(atlas, sprite, [tip](Vell::Ref<Vell::Sprite> s) {
        if (!tip.IsAlive() || !s.IsAlive()) return;
        tip->sprite(s);
        tip->SetNativeSize();
    });
}

void DestroyChildren(const Vell::Ref<Vell::Transform>& parent) {
    if (!parent.IsAlive()) return;
    // Runs from the last child to the first, so the indices still to come stay right even if a
    // destroyed child leaves its parent at once.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        Vell::Object::Destroy(parent->GetChild(i)->gameObject());
}

}  // namespace

void GrowthScrollView::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void GrowthItem::UpdateViews(const GrowthItemData& data) {
    Data = data;
    // The data is stored first because Fill reads it from the row. Raising the counter outdates a
    // fill still waiting for the row's earlier data.
    Fill(this, binds_, ++*binds_).Forget();
}

Vell::Task<void> GrowthItem::Fill(GrowthItem* self, std::weak_ptr<std::uint64_t> binds, std::uint64_t bind) {
    const Vell::Ref<Vell::Image> level = self->LevelImage;
    if (level.IsAlive()) {
        Vell::Ref<Vell::Sprite> sprite =
            co_await AtlasSprite(kAtlas, self->Data.IsCanGetReward ? "Ord_Frame_2_1" : "Ord_Frame_2_2");
        // The list may have rebound the row, or dropped it, while the sprite loaded.
        const std::shared_ptr<std::uint64_t> now = binds.lock();
        // The raw self may be used after the wait only once this test has passed: the counter
        // lives as long as the row, and its number tells whether the row was rebound. If bind 4
        // waits while the list binds 5, then 4 stops here and 5 fills the row.
        if (!now || *now != bind) co_return;
        if (level.IsAlive()) level->sprite(sprite);
    }
    self->FillRest();
}

void GrowthItem::FillRest() {
    const GrowthItemData& data = Data;
    if (LevelText.IsAlive()) LevelText->text(std::to_string(data.PassChapter));
    // Rows are reused for other data, so the cells of the previous binding go before new ones are
    // made.
    DestroyChildren(LeftContent);
    for (const cfg::item::Simple& reward : data.LeftSimple) MakeCell(LeftContent, reward, true);
    DestroyChildren(RightContent);
    for (const cfg::item::Simple& reward : data.RightSimple) MakeCell(RightContent, reward, false);
}

void GrowthItem::MakeCell(const Vell::Ref<Vell::Transform>& parent, const cfg::item::Simple& reward,
                          bool free) {
    if (!parent.IsAlive() || !Item.IsAlive()) return;
    const Vell::Ref<Vell::GameObject> cell = Vell::GameObject::Instantiate(Item, parent);
    cell->SetActive(true);
    const Vell::Ref<Vell::Transform> root = cell->transform();
    const GrowthItemData& d = Data;
    // The row's chapter has not been reached yet.
    const bool ahead = !d.IsCanGetReward;
    const cfg::Items::ItemCfg* item = FillRewardCell(root, reward);
    if (free) {
        // A free cell is masked until its chapter is reached, then plays its effect until claimed,
        // and shows the check mark afterwards.
        SetShown(ChildObject(root, "Mask"), ahead);
        SetTipSprite(root, kAtlas, "Ord_Check_1_1");
        SetShown(ChildObject(root, "tipImag"), d.FreeClaimed());
        SetShown(ChildObject(root, "spine"), !d.FreeClaimed() && d.IsCanGetReward);
    } else {
        // A paid cell needs the card as well as the chapter. Not bought: mask and lock, no effect,
        // even when the chapter is reached. Bought and reached: the effect until claimed, then the
        // check mark.
        SetShown(ChildObject(root, "Mask"), !d.IsBuy || ahead);
        SetShown(ChildObject(root, "spine"), !d.PaidClaimed() && d.IsCanGetReward && d.IsBuy);
        SetTipSprite(root, "CommonAtlas", d.IsBuy ? "Ord_Check_1_1" : "Ord_Lock_1_1");
        SetShown(ChildObject(root, "tipImag"), d.IsBuy ? d.PaidClaimed() : true);
        // An unknown item counts as neither rarity, so both effects are switched off.
        const bool ssr = item && item->Quality == cfg::TypeQuality::SSR;
        const bool ur = item && static_cast<int>(item->Quality) > static_cast<int>(cfg::TypeQuality::SSR);
        SetShown(ChildObject(root, "SSRSpine"), ssr);
        SetShown(ChildObject(root, "URSpine"), ur);
    }
    // The listener takes plain values instead of the row, which may be rebound or destroyed while
    // the cell's button still holds it.
    const std::int32_t cardId = d.GrowthCardId, index = d.Index;
    const bool reached = d.IsCanGetReward, bought = d.IsBuy;
    const bool claimable = free ? !d.FreeClaimed() : bought && !d.PaidClaimed();
    StaticHelper::BtnAddlistener(cell->GetComponent<Vell::Button>(),
                                 [tip = ShowTip(reward), free, cardId, index, reached, claimable] {
                                     // A tap claims only what is reached and still open to the
                                     // player. On a claimed reward, a locked one or a paid one
                                     // without the card, it opens the item's tip.
                                     if (reached && claimable) {
                                         GrowthCardApi::Instance().ReceiveRewardIndex(cardId, index, free);
                                         return;
                                     }
                                     tip();
                                 });
}

// For a card not yet bought, 650 cents give "6.5元激活".
std::string GrowthMainView::BuyText(bool bought, std::int64_t cents) {
    return bought ? std::string("已激活")
                  : Vell::Lang::StringFormat::Format("{0}元激活", Common::PriceText(cents));
}

std::string GrowthMainView::ConfirmText(std::int64_t cents, const std::string& name) {
    return Vell::Lang::StringFormat::Format(
        "是否花费<color=#E4C140>{0}元</color>购买<color=#E4C140>{1}</color>？", Common::PriceText(cents),
        name);
}

std::string GrowthMainView::ConfirmButtonText(std::int64_t cents) {
    return Vell::Lang::StringFormat::Format("{0}元购买", Common::PriceText(cents));
}

Vell::Task<void> GrowthMainView::OnPreload() {
    // Copied before the first wait, so the name is not read from the view afterwards.
    const std::string atlas = _viewAtlas;
    co_await UIView::OnPreload();
    // One that never loads opens the screen without its art, rather than never.
    co_await Common::WaitForSpriteAtlas(atlas, "GrowthMainView");
}

std::int32_t GrowthMainView::TabCount() const {
    const auto& c = controller();
    // Zero without a controller, which makes the loops over the tabs do nothing.
    return c.IsAlive() ? static_cast<std::int32_t>(c->Tags.size()) : 0;
}

Vell::Ref<Vell::Toggle> GrowthMainView::TabAt(std::int32_t index) const {
    // An index outside the tabs gives an empty reference. A tab inside the range can be dead too,
    // so callers check IsAlive in both cases.
    if (index < 0 || index >= TabCount()) return {};
    return controller()->Tags[static_cast<std::size_t>(index)];
}

void GrowthMainView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("GrowthMainViewController is null");
        return;
    }
    // Fetched before ShowLocks, which asks the system about each lock; without a system it would
    // show them all.
    _growthCardModel = ModelOf<GrowthCardModel>();
    _growthCardSystem = SystemOf<GrowthCardSystem>();
    ShowLocks();
    for (std::int32_t i = 0; i < TabCount(); ++i) {
        const Vell::Ref<Vell::Toggle> toggle = TabAt(i);
        if (!toggle.IsAlive()) continue;
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(BindWeak(this, [i](GrowthMainView& v, bool on) {
            // Switching tabs also reports the one that goes off; reacting to the one that comes on
            // gives one refresh per switch.
            if (on) v.OnTab(i);
        }));
    }
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](GrowthMainView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->OneKeyReceiveBtn,
                                 BindWeak(this, [](GrowthMainView& v) { v.OneKeyReceive(); }));
    StaticHelper::BtnAddlistener(c->BuyBtn, BindWeak(this, [](GrowthMainView& v) { v.Buy(); }));
    RegisterUntilDestroyed<GrowthCardRefreshEvent>(
        c->gameObject(),
        BindWeak(this, [](GrowthMainView& v, const GrowthCardRefreshEvent&) { v.Refresh(); }));
}

void GrowthMainView::ShowLocks() {
    const auto& c = controller();
    for (std::size_t i = 0; i < c->SuoList.size(); ++i)
        if (const Vell::Ref<Vell::Image>& lock = c->SuoList[i]; lock.IsAlive())
            lock->gameObject()->SetActive(
                !(_growthCardSystem && _growthCardSystem->GetIsUnLock(static_cast<std::int32_t>(i))));
}

void GrowthMainView::OnShow() {
    UIView::OnShow();
    // The selected tab may have no row in the table; the pointer is then null and Refresh returns
    // without drawing.
    _growthCardCfg = CardRow(static_cast<std::size_t>(_curSelectIndex));
    Refresh();
}

void GrowthMainView::OnTab(std::int32_t index) {
    const cfg::GrowthCardCfg* row = CardRow(static_cast<std::size_t>(index));
    if (!row) return;
    // A card that asks for chapter 10 is refused with a toast at 9 and opens at 10. The return
    // comes before the selection changes, so the screen stays on the previous card.
    if (PassHighestChapter() < row->PassChapter) {
        StaticHelper::ShowToast(Vell::Lang::StringFormat::Format("通关{0}章解锁", row->PassChapter));
        return;
    }
    _curSelectIndex = index;
    // Reads _curSelectIndex, so it must come after the assignment. The marks follow the accepted
    // selection and not the toggles, which may already have switched to a refused tab.
    MarkTab();
    _growthCardCfg = CardRow(static_cast<std::size_t>(_curSelectIndex));
    Refresh();
}

void GrowthMainView::MarkTab() {
    for (std::int32_t i = 0; i < TabCount(); ++i)
        if (const Vell::Ref<Vell::Toggle> tab = TabAt(i); tab.IsAlive())
            SetShown(ChildObject(tab->transform(), "Select"), i == _curSelectIndex);
}

std::int64_t GrowthMainView::Cents() const {
    const cfg::Mall::ProductCfg* product = _mallItemCfg ? _mallItemCfg->ProductId_Ref : nullptr;
    // A card without a package or product has the price 0.
    return product ? product->Cents : 0;
}

void GrowthMainView::Refresh() {
    // RunRefresh uses the card row and the system without testing them, so both have to be present
    // before it starts.
    if (!controller().IsAlive() || !_growthCardCfg || !_growthCardSystem) return;
    RunRefresh(std::static_pointer_cast<GrowthMainView>(shared_from_this()), ++*_refreshes).Forget();
}

// Each art step waits for the one before, and the rest for the art. A refresh that a later one overtook
// while it waited stops there: the later one does every step for its own card.
Vell::Task<void> GrowthMainView::RunRefresh(std::weak_ptr<GrowthMainView> weak, std::int32_t refresh) {
    auto self = weak.lock();
    const auto c = self->controller();
    // FindRows searches by this id and replaces both row pointers, so the id has to be stored
    // first.
    self->_cardId = self->_growthCardCfg->Id;
    const bool found = self->FindRows();
    const ::Server::GrowthCardInfoData* record =
        self->_growthCardModel ? self->_growthCardModel->Find(self->_cardId) : nullptr;
    // A copy, so that the steps after the waits work from one state of the card. It is reset when
    // the model has no record, or the previous card's state would show on this one.
    if (record)
        self->_data = *record;
    else
        self->_data.reset();
    if (!found) co_return;
    if (c->OneKeyReceiveBtnRedDotTipUI.IsAlive()) {
        // The claim button's red dot follows the selected card: 3002 takes the gold one, 3001 the
        // silver one, and other ids register nothing.
        if (self->_cardId == 3002)
            c->OneKeyReceiveBtnRedDotTipUI->Register(Common::RedDotSystem::GrowthGoldCard());
        else if (self->_cardId == 3001)
            c->OneKeyReceiveBtnRedDotTipUI->Register(Common::RedDotSystem::GrowthSilverCard());
    }

    // The widgets and names are taken out before the view is let go, so the loads below can run
    // without keeping it alive.
    const Vell::Ref<Vell::Image> bg = c->Bg, title = c->TitleImage, desc = c->DescImage;
    const std::string bgRes(self->_growthCardCfg->BgRes), titleRes(self->_growthCardCfg->TitleRes),
        descRes(self->_growthCardCfg->DescRes), atlas(self->_viewAtlas);
    const auto current = [&weak, refresh] {
        auto v = weak.lock();
        return v && *v->_refreshes == refresh && v->controller().IsAlive() ? v : nullptr;
    };
    self.reset();
    Vell::Ref<Vell::Sprite> sprite;
    if (!bgRes.empty()) sprite = co_await AssetOrNone<Vell::Sprite>(bgRes);
    if (!current()) co_return;
    if (bg.IsAlive()) bg->sprite(sprite);
    // Emptied between the steps: a card without a title name would otherwise get the background's
    // sprite as its title.
    sprite = {};
    if (!titleRes.empty()) sprite = co_await AtlasSprite(atlas, titleRes);
    if (!current()) co_return;
    if (title.IsAlive()) title->sprite(sprite);
    sprite = {};
    if (!descRes.empty()) sprite = co_await AtlasSprite(atlas, descRes);
    if (!current()) co_return;
    if (desc.IsAlive()) desc->sprite(sprite);

    // There is no wait since the last check, so this cannot be null.
    self = current();
    // Rows are found again: the design data may have been reloaded meanwhile.
    if (!self->FindRows()) co_return;
    const bool bought = self->_data && self->_data->isbuy();
    SetText(self->controller()->BuyBtnText, BuyText(bought, self->Cents()));
    self->ShowPackage();
    // The system fills _track, and the steps below draw from it. _list then collects the paid
    // rewards of every entry, claimed or not, for the confirmation window that Buy opens.
    self->_growthCardSystem->GetGrowthItemDataByGrowthID(self->_cardId, self->_track);
    self->_list.clear();
    for (const GrowthItemData& item : self->_track.Items)
        for (const cfg::item::Simple& r : item.RightSimple) self->_list.push_back(CopyReward(r));
    self->_bHasReceiveReward = self->_track.CanClaim;

    const Vell::Ref<Vell::Button> oneKey = self->controller()->OneKeyReceiveBtn;
    const Vell::Ref<Vell::Image> image =
        oneKey.IsAlive() ? oneKey->gameObject()->GetComponent<Vell::Image>() : Vell::Ref<Vell::Image>();
    if (self->_bHasReceiveReward) {
        if (image.IsAlive()) image->material = {};
    } else {
        // Let go during the load and taken back after the check, as with the art above. The track
        // is filled only after this wait.
        self.reset();
        const Vell::Ref<Vell::Material> grey = co_await AssetOrNone<Vell::Material>("UIGreyMat");
        if (!current()) co_return;
        if (image.IsAlive()) image->material = grey;
        self = current();
    }

    const Vell::Ref<GrowthScrollView> list = self->controller()->ScrollView;
    if (list.IsAlive()) {
        // The items go in before the scroll, which measures its target within the new list.
        list->SetItems(self->_track.Items);
        self->SmoothScroll(self->_track.ScrollPosition);
    }
}

bool GrowthMainView::FindRows() {
    const cfg::Tables* t = Tables();
    _growthCardCfg = t && t->GrowthCard() ? t->GrowthCard()->GetById(_cardId) : nullptr;
    _mallItemCfg = _growthCardCfg ? PackageOf(*_growthCardCfg) : nullptr;
    // Only the card row decides success. A missing package is allowed: the price becomes 0, the
    // package area stays empty and Buy reports it.
    return _growthCardCfg != nullptr;
}

void GrowthMainView::SmoothScroll(std::int32_t index) {
    const Vell::Ref<GrowthScrollView> list = controller()->ScrollView;
    // A tween still running would go on writing the position while the target is being measured
    // below.
    _scrollTween.Kill();
    const Vell::Ref<Vell::ScrollRect> rect = list->scrollRect();
    if (!rect.IsAlive()) {
        list->ScrollTo(index, 0.0f, 0.0f);
        return;
    }
    const Vell::Vector2 from = rect->normalizedPosition();
    // Jumps to the entry to read where that lies, then goes back and animates the difference, so
    // no cell sizes are needed here. From 1 to 0.4, for example, e = 0.5 gives 1 + (0.4 - 1) * 0.5
    // = 0.7.
    list->ScrollTo(index, 0.0f, 0.0f);
    const Vell::Vector2 to = rect->normalizedPosition();
    rect->normalizedPosition(from);
    _scrollTween = Vell::Tween::Custom(kScrollSeconds, [rect, from, to](float e) {
                       if (rect.IsAlive()) rect->normalizedPosition(from + (to - from) * e);
                   }).SetOwner({rect.get(), [rect] { return rect.IsAlive(); }});
}

void GrowthMainView::ShowPackage() {
    const auto& c = controller();
    // Comes before the checks, so a card without a package does not keep the cells of the card
    // shown before.
    DestroyChildren(c->Content);
    if (!_mallItemCfg || !c->ItemObj.IsAlive() || !c->Content.IsAlive()) return;
    std::vector<cfg::item::Simple> rewards;
    for (const cfg::item::Simple& r : _mallItemCfg->GiftContent) rewards.push_back(CopyReward(r));
    // An Id of 0 adds no VipExp cell.
    if (_mallItemCfg->VipExp.Id != 0) rewards.push_back(CopyReward(_mallItemCfg->VipExp));
    const bool bought = _data && _data->isbuy();
    for (const cfg::item::Simple& reward : rewards) {
        const Vell::Ref<Vell::GameObject> cell = Vell::GameObject::Instantiate(c->ItemObj, c->Content);
        cell->SetActive(true);
        const Vell::Ref<Vell::Transform> root = cell->transform();
        FillRewardCell(root, reward);
        SetShown(ChildObject(root, "tipImag"), bought);
        StaticHelper::BtnAddlistener(cell->GetComponent<Vell::Button>(), ShowTip(reward));
    }
}

void GrowthMainView::OneKeyReceive() {
    // The flag dates from the last refresh that got as far as the track; when nothing was
    // claimable then, the tap ends in the toast.
    if (_bHasReceiveReward && _growthCardSystem && _growthCardCfg) {
        _growthCardSystem->ReceiveReward(_growthCardCfg->Id);
        return;
    }
    StaticHelper::ShowToast("无可领取的奖励");
}

void GrowthMainView::Buy() {
    if (!_growthCardCfg) return;
    // A card without a record counts as locked, and this also makes _data valid for the steps
    // below.
    if (!_data || !_data->isunlock()) {
        StaticHelper::ShowToast(
            Vell::Lang::StringFormat::Format("通关{0}章解锁", _growthCardCfg->PassChapter));
        return;
    }
    // A purchase arrives as a new card list, which leaves the open screen as it was: the bought state is
    // read from the model itself so that a card just bought is never charged again.
    const ::Server::GrowthCardInfoData* live = _growthCardModel ? _growthCardModel->Find(_cardId) : nullptr;
    // When the model no longer has the card, the copy from the last refresh decides.
    if (live ? live->isbuy() : _data->isbuy()) {
        StaticHelper::ShowToast("已经激活");
        return;
    }
    if (!_mallItemCfg) {
        Vell::Log::Error("GrowthMainView: card " + std::to_string(_cardId) + " has no mall package");
        return;
    }
    auto p = std::make_shared<Common::TokenRewardViewParams>();
    p->Title = std::string(_growthCardCfg->Name);
    p->DesStr = ConfirmText(Cents(), std::string(_growthCardCfg->Name));
    p->CertainBtnStr = ConfirmButtonText(Cents());
    p->ShowReward = &_list;
    // Payment begins only when the player confirms. The package id is captured by value, so the
    // callback still buys the confirmed package if the selected card or the tables change
    // meanwhile.
    p->CertainCallback = [package = std::string(_mallItemCfg->PackageId)] { Common::PayBuyProduct(package); };
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::TokenRewardView), p).Forget();
}

void GrowthMainView::OnClose() {
    _scrollTween.Kill();
    // The view may be shown again, so the selection goes back to the first card, and the first
    // toggle follows it.
    _curSelectIndex = 0;
    if (const auto tab = TabAt(0); tab.IsAlive()) tab->isOn(true);
    // Releases the atlas that OnPreload waited for, after the tween has been stopped.
    ResManager::Unload(_viewAtlas);
    UIView::OnClose();
}

}  // namespace App::Runtime::Commerce
