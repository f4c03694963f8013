/*
 * Draws the lottery tab's boxes and turns clicks on them into draw commands. Shop events, a change
 * in the token count and OnShow lead to RefreshBox, which starts the coroutine RefreshBoxes; for
 * each visible box it fills the head, waits for the skeleton and then fills prices, texts and
 * buttons. What was drawn is kept in _boxes, and the click handlers read the pool and costs from
 * there. A click sends a command, and the outcome comes back as an event that redraws the boxes or
 * shows a toast. OnCreate has to run first, since it fetches the model and system the rest depends
 * on.
 */
#include "App/Runtime/Commerce/Views/ChouKaView.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "App/Runtime/Commerce/ShopCommands.h"
#include "App/Runtime/Commerce/ShopEvents.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Commerce/Views/LotteryRateView.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ShopViewParams.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/DateTime.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/LayoutGroup.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Commerce {

using namespace Common::ViewKit;
using Oru::Core::UI::UIManager;

ORU_REGISTER_VIEW(ChouKaView);

namespace {

// An empty callback for SetImageSpriteByRes where nothing has to happen after the picture is set.
const std::function<void(const Vell::Ref<Vell::Image>&)> kNoCallback;

// Text that does not parse as a colour gives opaque white.
Vell::Color ParseColor(const char* html) {
    return Oru::Core::Extensions::ColorExtension::TryParseHtmlString(html).value_or(Vell::Color{1, 1, 1, 1});
}

// Null when the tables are not loaded; the callers also handle an id without a row.
const cfg::Items::ItemCfg* ItemOf(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
}

void SetTextColor(const Vell::Ref<Vell::UI::Text>& t, const Vell::Color& color) {
    if (t.IsAlive()) t->color(color);
}

void RebuildLayout(const Vell::Ref<Vell::RectTransform>& rect) {
    if (rect.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Wraps the text in a rich text colour tag, so it shows coloured just in a text widget that reads
// such tags.
std::string Colored(const char* text, cfg::TypeQuality quality) {
    return "<color=#" + StaticHelper::GetColorStrByQuality(quality) + ">" + text + "</color>";
}

}  // namespace

std::string ChouKaView::TimeToMidnight(const Vell::Lang::DateTime& now) {
    // Whole seconds, with fractions dropped. At 21:30:15 there are 8985 left: 8985 / 3600 = 2,
    // 8985 / 60 % 60 = 29 and 8985 % 60 = 45, giving "02:29:45". Exactly at midnight the next one
    // is a full day away, so the text is "24:00:00".
    const std::int64_t left = (now.Date().AddDays(1) - now).Ticks() / Vell::Lang::TimeSpan::TicksPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(left / 3600),
                  static_cast<int>(left / 60 % 60), static_cast<int>(left % 60));
    return text;
}

void ChouKaView::OnCreate() {
    UIView::OnCreate();
    _shopModel = ModelOf<ShopModel>();
    _shopSystem = SystemOf<ShopSystem>();
    _enoughColor = ParseColor("#80D34A");
    _notEnoughColor = ParseColor("#E43733");
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->HundredLotteryToggle.IsAlive()) {
        // Cleared before adding, so one switch of the toggle sends one command.
        c->HundredLotteryToggle->onValueChanged.RemoveAllListeners();
        c->HundredLotteryToggle->onValueChanged.AddListener(
            BindWeak(this, [](ChouKaView& v, bool on) { v.OnHundredLotteryStatusChange(on); }));
    }
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    // The event's content is not used: whatever changed, the boxes are drawn anew from the model
    // and system.
    const auto refresh = [](ChouKaView& v, const auto&) { v.RefreshBox(); };
    RegisterUntilDestroyed<LotteryTypeChangeEvent>(owner, BindWeak(this, refresh));
    RegisterUntilDestroyed<ShopDataUpdateEvent>(owner, BindWeak(this, refresh));
    // Shared by the single and multiple draw: play the sound, then redraw, as a draw changes the
    // free count, the cost colours and the draws left to the guaranteed SSR.
    const auto drawn = [](ChouKaView& v, const auto&) {
        if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
            audio->PlayOneShot(Common::AudioPathHelper::LotteryFX, {}, Oru::Core::Audio::AudioLoadType::AA)
                .Forget();
        v.RefreshBox();
    };
    RegisterUntilDestroyed<SuccessSingleLotteryEvent>(owner, BindWeak(this, drawn));
    RegisterUntilDestroyed<SuccessMultipleLotteryEvent>(owner, BindWeak(this, drawn));
    // Captures nothing of the view, so unlike its neighbours it needs no weak binding.
    RegisterUntilDestroyed<FaildLotteryEvent>(owner, [](const FaildLotteryEvent& e) {
        StaticHelper::ShowToast((e.ItemCfg ? std::string(e.ItemCfg->Name) : std::string()) + "不足！");
    });
    // Leaving the shop puts the toggle back to off, the state that OnHundredLotteryStatusChange
    // maps to ten draws.
    RegisterUntilDestroyed<ExitShopEvent>(owner, BindWeak(this, [](ChouKaView& v, const ExitShopEvent&) {
                                              const auto& ctl = v.controller();
                                              if (ctl.IsAlive() && ctl->HundredLotteryToggle.IsAlive())
                                                  ctl->HundredLotteryToggle->isOn(false);
                                          }));
    // Loops once a second from creation on; OnClose pauses it, OnShow resumes it and OnDestroy
    // cancels it.
    _timer = Vell::Timer::Start(1.0f, BindWeak(this, [](ChouKaView& v) { v.OnTimeChange(); }),
                                Vell::TimerSettings().Loop());
    // Bound to the plain this pointer, not weakly, so OnDestroy must unregister it before the view
    // goes. The listener is kept in a member because unregistering needs the same one.
    _onToken = Common::ItemHasEvent::ValueListener::Bind<&ChouKaView::OnTokenNumChange>(this);
    if (const auto items = Common::ItemManager::Instance())
        items->RegisterOnValueChanged(Common::ItemFlag::TreasureToken, _onToken);
}

void ChouKaView::OnShow() {
    UIView::OnShow();
    RefreshBox();
    _timer.Resume();
}

void ChouKaView::OnClose() {
    _timer.Pause();
    UIView::OnClose();
}

void ChouKaView::OnDestroy() {
    _timer.Cancel();
    if (_onToken) {
        if (const auto items = Common::ItemManager::Instance())
            items->UnRegisterOnValueChanged(Common::ItemFlag::TreasureToken, _onToken);
        // Emptied so that a second pass through here would not unregister again.
        _onToken = {};
    }
    UIView::OnDestroy();
}

void ChouKaView::OnTokenNumChange(std::int64_t) {
    RefreshBox();
}

void ChouKaView::OnTimeChange() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    std::string text = TimeToMidnight(Vell::Lang::DateTime::Now());
    // A tick that lands in the same second as the last one leaves the text widget untouched.
    if (text == _countDown) return;
    _countDown = std::move(text);
    SetText(c->CountDown, _countDown);
}

void ChouKaView::OnHundredLotteryStatusChange(bool isOn) {
    ChangeLotteryTypeCommand command;
    // The choice is not stored in the view; RefreshRest reads it back from the shop system when
    // the boxes are redrawn.
    command.Type = isOn ? cfg::LotteryType::HundredLottery : cfg::LotteryType::TenLottery;
    GameArchitecture::Interface().SendCommand(command);
}

void ChouKaView::RefreshBox() {
    // Nothing can be drawn before OnCreate has found the system, and the helpers further down use
    // _shopSystem without testing it again.
    if (!controller().IsAlive() || !_shopSystem) return;
    // The shared pointer made here turns into the weak one the coroutine takes, so the running
    // refresh does not own the view.
    RefreshBoxes(std::static_pointer_cast<ChouKaView>(shared_from_this())).Forget();
}

// The view is held just between waits: self is released before each co_await and locked again
// after it. A slow load therefore cannot keep a closed view alive, and a failed lock ends the
// refresh.
Vell::Task<void> ChouKaView::RefreshBoxes(std::weak_ptr<ChouKaView> weak) {
    auto self = weak.lock();
    if (!self || !self->controller().IsAlive() || !self->_shopSystem) co_return;
    // The current privilege level's pools, the same ones the draws are paid from; by id, as rows do not
    // outlive a data reload while a skeleton loads.
    std::vector<std::int32_t> poolIds;
    // A null pool is stored as 0 to keep its place, so that index i means the same box in poolIds,
    // BoxList and _boxes. The lookup below turns 0 back into null and that box is hidden.
    for (const cfg::Shop::CardPoolCfg* pool : self->_shopSystem->GetCurrVipLevelBox())
        poolIds.push_back(pool ? pool->ID : 0);
    const auto poolOf = [](std::int32_t id) -> const cfg::Shop::CardPoolCfg* {
        const cfg::Tables* t = Tables();
        return id != 0 && t && t->CardPool() ? t->CardPool()->GetOrDefault(id) : nullptr;
    };
    // Pools beyond the number of boxes are not shown, and boxes beyond the number of pools are
    // hidden.
    const std::size_t count = std::min(self->controller()->BoxList().size(), self->_boxes.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& c = self->controller();
        if (!c.IsAlive()) co_return;
        // A copy of the reference, because it is used after the load, when c may refer into a view
        // that no longer exists.
        const Vell::Ref<Vell::GameObject> box = c->BoxList()[i];
        const cfg::Shop::CardPoolCfg* pool = i < poolIds.size() ? poolOf(poolIds[i]) : nullptr;
        // The pet box also stays hidden until its function is unlocked, even if the pool is there.
        const bool shown = pool && (pool->Type != cfg::CardPoolType::PetPool ||
                                    StaticHelper::IsUnlockFunction(kPetFunctionId));
        // Cleared before the load, so a click meanwhile cannot use the old costs. A hidden box
        // keeps PoolId 0, for which PoolOf finds no row and the click handlers return.
        self->_boxes[i] = BoxState{};
        SetShown(box, shown);
        if (!shown || !box.IsAlive()) continue;
        // Done before the wait, so name, picture and title do not depend on how long the skeleton
        // takes.
        self->RefreshHead(i, box, *pool);
        // Both strings are copied out of the row, which may be gone once the load returns.
        const std::string address(pool->BoxSkeleton);
        const std::string animation(pool->BoxAnimation);
        Vell::Ref<Vell::SkeletonDataAsset> data;
        self.reset();
        // A failed load is logged and leaves data unset, so the box still gets its prices and
        // buttons and the following boxes are still drawn.
        try {
            data = co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::SkeletonDataAsset>(address);
        } catch (const std::exception& e) {
            Vell::Log::Error("ChouKaView: box skeleton " + address + ": " + e.what());
        }
        self = weak.lock();
        if (!self) co_return;
        // Looked up again by id after the wait; if the row has disappeared or the box was
        // destroyed, the refresh moves on to the next box.
        pool = poolOf(poolIds[i]);
        if (!pool || !box.IsAlive()) continue;
        if (const auto node = ChildObject(box->transform(), "BoxSpine"); node.IsAlive()) {
            Vell::Ref<Vell::SkeletonGraphic> spine = node->GetComponent<Vell::SkeletonGraphic>();
            // The component is added the first time a box is drawn and reused by later refreshes.
            if (!spine.IsSet()) spine = node->AddComponent<Vell::SkeletonGraphic>();
            // The animation is checked first, so a skeleton without it is reported and what the
            // box showed before stays.
            if (!data.IsSet() || !data->FindAnimation(animation)) {
                Vell::Log::Warning("ChouKaView: no animation " + animation + " in " + address);
            } else if (spine.IsAlive()) {
                spine->SetData(data);
                // The data must be in place before Initialize builds the skeleton from it, and the
                // looping animation can start just after that.
                spine->Initialize(true);
                spine->SetAnimation(0, animation, true);
            }
        }
        self->RefreshRest(i, box, *pool);
    }
    // Released here too, so the one-frame wait does not hold the view either.
    self.reset();
    co_await Vell::NextFrame();
    self = weak.lock();
    if (!self) co_return;
    const auto& c = self->controller();
    if (!c.IsAlive()) co_return;
    RebuildLayout(c->RootRect);
    RebuildLayout(c->TopRect);
    RebuildLayout(c->ButtomRect);
}

// Shows icon, amount and colour of one price. A null cost empties the amount and leaves the icon
// as it was.
void ChouKaView::ShowCost(const Vell::Ref<Vell::Transform>& res, const cfg::item::Simple* cost) {
    if (!res.IsAlive()) return;
    const auto icon = ChildAs<Vell::Image>(res, "ResIcon");
    const auto num = ChildAs<Vell::UI::Text>(res, "ResNum");
    if (!cost) {
        SetText(num, "");
        return;
    }
    const auto* item = ItemOf(cost->Id);
    if (item) Common::ItemCfgEx::SetItemIconSprite(*item, icon);
    const std::int32_t type = item ? item->Type : 0;
    // For these item types the player's stock stands before the price: 5 held against a price of
    // 10 reads "5/10" as long as LongFormat leaves so small a number as it is. Other types show
    // the price alone.
    if (type == 103 || type == 107 || type == 108) {
        const auto items = Common::ItemManager::Instance();
        const std::int64_t have = items ? items->GetItemCount(cost->Id) : 0;
        SetText(num, StaticHelper::LongFormat(have) + "/" + std::to_string(cost->Num));
    } else {
        SetText(num, std::to_string(cost->Num));
    }
    // The colour comes from the same CostIsEnough test that CanPay makes on a click, so the two
    // agree while the stock is unchanged.
    SetTextColor(num, _shopSystem->CostIsEnough(*cost) ? _enoughColor : _notEnoughColor);
    if (auto rect = res->GetComponent<Vell::RectTransform>(); rect.IsAlive()) RebuildLayout(rect);
}

void ChouKaView::RefreshHead(std::size_t index, const Vell::Ref<Vell::GameObject>& box,
                             const cfg::Shop::CardPoolCfg& pool) {
    // From here on a click can find the pool, although the costs are not recorded until
    // RefreshRest.
    _boxes[index].PoolId = pool.ID;
    const Vell::Ref<Vell::Transform> root = box->transform();
    const bool equip = pool.Type == cfg::CardPoolType::EquipPool;
    box->name(std::string(pool.BoxItemName));
    StaticHelper::SetImageSpriteByRes(box->GetComponent<Vell::Image>(),
                                      equip ? "Texture/Store_Place_1_2" : "Texture/Store_Place_1_1.png",
                                      kNoCallback);
    // Without the hook the step is 0. It appears in the title of the equipment box alone: step 3
    // puts "3阶" before the pool's name.
    const std::int32_t step = _shopSystem->Hooks.ShopEquipStep ? _shopSystem->Hooks.ShopEquipStep() : 0;
    SetText(ChildAs<Vell::UI::Text>(root, "Title"),
            equip ? Vell::Lang::StringFormat::Format("{0}阶{1}", step, std::string(pool.Name))
                  : std::string(pool.Name));
}

// The part drawn after the skeleton wait. It records the costs it shows in _boxes, so that a click
// pays or refuses by the price the player saw.
void ChouKaView::RefreshRest(std::size_t index, const Vell::Ref<Vell::GameObject>& box,
                             const cfg::Shop::CardPoolCfg& pool) {
    BoxState& state = _boxes[index];
    const Vell::Ref<Vell::Transform> root = box->transform();
    const bool equip = pool.Type == cfg::CardPoolType::EquipPool;

    // Single draw: free, or paid.
    const std::int32_t free = _shopModel ? _shopModel->GetFreeLotteryNumByType(pool.Type) : 0;
    const bool adsByItem = _shopSystem->Hooks.ADIsCostItem && _shopSystem->Hooks.ADIsCostItem();
    // When ads are paid for with an item, just the equipment pool keeps its free face. With 2 free
    // draws left, a cheats box then shows its price, while an equipment box still shows the free
    // face. OnSingleClick repeats this condition, so both must change together.
    const bool freeFace = free >= 1 && (!adsByItem || equip);
    SetShown(ChildObject(root, "SingleLotteryBtn/WatchAd"), freeFace);
    SetShown(ChildObject(root, "SingleLotteryBtn/Normal"), !freeFace);
    if (freeFace) {
        const std::int32_t daily = _shopModel ? _shopModel->GetDefaultFreeLotteryNumByType(pool.Type) : 0;
        SetText(ChildAs<Vell::UI::Text>(root, "SingleLotteryBtn/WatchAd/Num"),
                equip ? std::string("免费") : Vell::Lang::StringFormat::Format("（{0} / {1}）", free, daily));
    } else {
        const cfg::item::Simple* cost =
            _shopSystem->GetDrawCardCost(&pool, pool.Type, cfg::LotteryType::SingleLottery);
        // Stored by value; the pointer leads into config data that a reload may replace. On the
        // free face SingleCost stays empty.
        if (cost) state.SingleCost = Cost{cost->Id, cost->Num};
        ShowCost(root->Find("SingleLotteryBtn/Normal/Res"), cost);
    }

    // Texts and the multiple draw.
    const cfg::LotteryType multi = _shopSystem->CurrLotteryType();
    const char* noun = equip                                        ? "一件装备"
                       : pool.Type == cfg::CardPoolType::CheatsPool ? "一本心法"
                                                                    : "一只宠物";
    std::string desc;
    std::string multiDesc = "抽十次";
    if (equip) {
        // The second half counts down to the guaranteed SSR: a threshold of 50 with 12 draws made
        // reads 38. Without a model the full threshold is shown.
        desc = std::string("十连必出") + Colored("SR", cfg::TypeQuality::SR) + "，" +
               Vell::Lang::StringFormat::Format("{0}次内必出<color=#{1}>SSR</color>",
                                                std::int64_t{_shopSystem->GetCurrBaoDiNeedLotteryCount()} -
                                                    (_shopModel ? _shopModel->AccumulateLotteryEquipNum : 0),
                                                StaticHelper::GetColorStrByQuality(cfg::TypeQuality::SSR));
    } else if (multi == cfg::LotteryType::HundredLottery) {
        desc = std::string("随机获得") + noun +
               (pool.Type == cfg::CardPoolType::CheatsPool ? "，百连必得2本" : "，百连必得2只") +
               Colored("UR", cfg::TypeQuality::UR) + "或以上";
        multiDesc = "抽百次";
    } else {
        desc = std::string("随机获得") + noun + "，十连必得" + Colored("SR", cfg::TypeQuality::SR) + "或以上";
    }
    SetText(ChildAs<Vell::UI::Text>(root, "Desc"), desc);
    SetText(ChildAs<Vell::UI::Text>(root, "MultipleLotteryBtn/Desc"), multiDesc);
    const cfg::item::Simple* multiCost = _shopSystem->GetDrawCardCost(&pool, pool.Type, multi);
    if (multiCost) state.MultiCost = Cost{multiCost->Id, multiCost->Num};
    ShowCost(root->Find("MultipleLotteryBtn/Res"), multiCost);

    // The type is copied for the rate button, so its callback depends on neither the row nor the
    // view.
    const auto type = pool.Type;
    StaticHelper::BtnAddlistener(ChildAs<Vell::Button>(root, "RateBtn"), [type] {
        auto p = std::make_shared<LotteryRateViewParam>();
        p->CardPoolType = type;
        UIManager::Instance()->OpenView<LotteryRateView>(p).Forget();
    });
    // Captures the index rather than the state, so the click reads what _boxes holds at that
    // moment, including after a later refresh.
    StaticHelper::BtnAddlistener(ChildAs<Vell::Button>(root, "SingleLotteryBtn"),
                                 BindWeak(this, [index](ChouKaView& v) { v.OnSingleClick(index); }));
    StaticHelper::BtnAddlistener(ChildAs<Vell::Button>(root, "MultipleLotteryBtn"),
                                 BindWeak(this, [index](ChouKaView& v) { v.OnMultipleClick(index); }));
}

// Null for a cleared box, for missing tables and for an id that no longer has a row.
const cfg::Shop::CardPoolCfg* ChouKaView::PoolOf(const BoxState& state) const {
    const cfg::Tables* t = Tables();
    return state.PoolId != 0 && t && t->CardPool() ? t->CardPool()->GetOrDefault(state.PoolId) : nullptr;
}

bool ChouKaView::CanPay(const std::optional<Cost>& cost) const {
    // No recorded cost counts as not payable, not as free; free draws are decided in
    // OnSingleClick.
    if (!cost || !_shopSystem) return false;
    // Rebuilt from the stored id and amount, because CostIsEnough takes the config type.
    cfg::item::Simple item;
    item.Id = cost->Id;
    item.Num = cost->Num;
    return _shopSystem->CostIsEnough(item);
}

// Sends the player to where the missing item can be had, then names it in a toast. Treasure tokens
// may open a gift popup; other costs lead to the shop's resource tab.
void ChouKaView::Refuse(const std::optional<Cost>& cost, bool treasurePopup) {
    const auto* item = cost ? ItemOf(cost->Id) : nullptr;
    if (treasurePopup) {
        auto p = std::make_shared<Common::BuyTreasureTokenViewParams>();
        const cfg::Tables* t = Tables();
        const auto* chapters = UtilityOf<Common::IChapterQueries>();
        const auto* chapter = t && t->Chapters() && chapters
                                  ? t->Chapters()->GetOrDefault(chapters->PassingChapter())
                                  : nullptr;
        // The gift offered depends on the chapter the player is passing; 0 when that chapter has
        // no row.
        p->Cid = chapter ? chapter->TreasureTokenGiftId : 0;
        if (_shopSystem && _shopSystem->Hooks.OpenView)
            _shopSystem->Hooks.OpenView("BuyTreasureTokenView", p);
    } else if (_shopSystem) {
        _shopSystem->GoToTagShopView(cfg::ShopTagType::Res);
    }
    StaticHelper::ShowToast((item ? std::string(item->Name) : std::string()) + "不足！");
}

namespace {

// Tells the player itself, so the caller just returns on true. Pools other than equipment are
// never held back by a full equipment bag.
bool EquipBagFull(const cfg::Shop::CardPoolCfg& pool) {
    if (pool.Type != cfg::CardPoolType::EquipPool) return false;
    const auto* equip = UtilityOf<Common::IEquipQueries>();
    if (!equip || !equip->EquipContentIsMax()) return false;
    StaticHelper::ShowToast("装备背包已满请清理后再试!");
    return true;
}

// A template because Cost is a private type of the view: a free function cannot name it, but can
// have it deduced from the argument.
template <class C>
bool IsTreasureToken(const std::optional<C>& cost) {
    const auto* item = cost ? ItemOf(cost->Id) : nullptr;
    return item && item->Type == ChouKaView::kTreasureTokenType;
}

}  // namespace

void ChouKaView::OnSingleClick(std::size_t index) {
    const BoxState& state = _boxes[index];
    const cfg::Shop::CardPoolCfg* row = PoolOf(state);
    if (!row || !_shopSystem) return;
    const cfg::Shop::CardPoolCfg& pool = *row;
    // Checked ahead of free draws and costs, so a full bag stops the draw before anything is
    // spent.
    if (EquipBagFull(pool)) return;
    const bool equip = pool.Type == cfg::CardPoolType::EquipPool;
    const bool adsByItem = _shopSystem->Hooks.ADIsCostItem && _shopSystem->Hooks.ADIsCostItem();
    const std::int32_t free = _shopModel ? _shopModel->GetFreeLotteryNumByType(pool.Type) : 0;
    // The free count is read anew here, not taken from the drawn box. The command carries just the
    // pool type, not whether the draw is free or paid.
    if ((free > 0 && (!adsByItem || equip)) || CanPay(state.SingleCost)) {
        SingleLotteryCommand command;
        command.Type = pool.Type;
        GameArchitecture::Interface().SendCommand(command);
        return;
    }
    if (!state.SingleCost) {
        // The free draw was used up since the box was drawn: show its price first.
        RefreshBox();
        return;
    }
    Refuse(state.SingleCost, IsTreasureToken(state.SingleCost));
}

void ChouKaView::OnMultipleClick(std::size_t index) {
    const BoxState& state = _boxes[index];
    const cfg::Shop::CardPoolCfg* row = PoolOf(state);
    if (!row || !_shopSystem) return;
    const cfg::Shop::CardPoolCfg& pool = *row;
    if (EquipBagFull(pool)) return;
    if (CanPay(state.MultiCost)) {
        MultipleLotteryCommand command;
        command.Type = pool.Type;
        GameArchitecture::Interface().SendCommand(command);
        return;
    }
    // The token popup is offered for the equipment pool alone; for other pools a shortage of
    // tokens leads to the resource tab. A single draw makes no such distinction.
    Refuse(state.MultiCost, pool.Type == cfg::CardPoolType::EquipPool && IsTreasureToken(state.MultiCost));
}

}  // namespace App::Runtime::Commerce
