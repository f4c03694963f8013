/*
 * Runs the lucky sign draw screen: it shows draw counts, milestone rewards, prize pools and
 * prices, and plays the presentation after a draw. OnPreload fetches the pool atlas, OnCreate
 * binds buttons, events and the currency listener, and nearly every change then ends in
 * RefreshView, which redraws from the activity model. A draw goes to the activity system, whose
 * reply starts two timed phases, a spin and then the lit slots, before the reward window opens.
 * Pools and milestones are matched to screen slots by index, so refreshing and lighting depend on
 * the same table order.
 */
#include "App/Runtime/Activities/Views/SignLuckyView.h"

#include <algorithm>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ActivityRules.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Activities/Views/SignLuckyDayWelfareView.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Shadow.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;

constexpr const char* kAtlas = "SignLuckyViewAtlas";
// The spin and the lit phase run one after the other, so the reward window opens about 1.2 + 0.5 =
// 1.7 seconds after the reply arrives.
constexpr float kSpinSeconds = 1.2f;
constexpr float kLitSeconds = 0.5f;
constexpr float kMarkerY = -4.75f;
// Compared with item quality and with pool quality alike: a value of exactly 3 selects the SSR
// effect on an item, and anything above it the UR effect.
constexpr int kSsr = 3;

// Gives null when the tables or the item table are absent, or when the id has no row, so callers
// test the result before using it.
const cfg::Items::ItemCfg* ItemRow(std::int32_t id) {
    const auto* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
}

void ShowAt(const Vell::Ref<Vell::Transform>& root, std::string_view path, bool shown) {
    SetShown(ChildObject(root, path), shown);
}

void Tips(const cfg::item::Simple& reward) {
    const cfg::Items::ItemCfg* item = ItemRow(reward.Id);
    if (item == nullptr) return;
    Common::ItemManager::Instance()->ShowItem(item->ID, item->Type, {}, 1, true);
}

// An unknown item leaves both images as they were, yet the number is still written. That number
// comes from the item manager, or from the plain reward count when there is no manager.
void ItemFace(const cfg::item::Simple& reward, const Vell::Ref<Vell::Transform>& at, std::string_view bg,
              std::string_view icon, std::string_view num) {
    if (const cfg::Items::ItemCfg* item = ItemRow(reward.Id)) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, ChildAs<Vell::Image>(at, bg));
        Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(at, icon));
    }
    const auto items = Common::ItemManager::Instance();
    const std::int64_t n = items ? items->GetSpecialTypeNumBySimple(reward) : reward.Num;
    SetText(ChildAs<Vell::UI::Text>(at, num), StaticHelper::LongFormat(n, false, false));
}

// An unknown item counts as quality 0, which is below kSsr, so it gets neither quality effect.
int QualityOf(const cfg::item::Simple& reward) {
    const cfg::Items::ItemCfg* item = ItemRow(reward.Id);
    return item ? static_cast<int>(item->Quality) : 0;
}

// "{month}/{day} {hour}:{minute}:{second}", no leading zeros.
std::string Stamp(std::int64_t unixSeconds) {
    // The parts are joined without padding: 5 March, 09:05:07 local time becomes "3/5 9:5:7".
    const auto d = Oru::Core::Utils::TimeUtil::ToLocalDateTime(static_cast<double>(unixSeconds));
    return std::to_string(d.Month()) + "/" + std::to_string(d.Day()) + " " + std::to_string(d.Hour()) + ":" +
           std::to_string(d.Minute()) + ":" + std::to_string(d.Second());
}

// The node is switched on before its skeleton is looked up, so a node without a valid skeleton is
// still shown, just without animation. The animation goes on track 0.
void Play(const Vell::Ref<Vell::GameObject>& node, const std::string& animation, bool loop) {
    if (!node.IsAlive()) return;
    node->SetActive(true);
    const auto spine = node->GetComponent<Vell::SkeletonGraphic>();
    if (spine.IsAlive() && spine->valid()) spine->SetAnimation(0, animation, loop);
}

}  // namespace

// Finds the first milestone not yet passed and interpolates between the slot before it and its own
// slot, with the bar starting at x 0 and count 0. With counts 10 and 30 at x 100 and 300, 20 draws
// give 100 + 200 * 10 / 20 = 200. An empty milestone list, or more draws than the last milestone
// needs, gives the full width.
float SignLuckyBarWidth(std::span<const std::int32_t> milestoneCounts, std::span<const float> slotXs,
                        std::int64_t draws) {
    for (std::size_t i = 0; i < milestoneCounts.size(); ++i) {
        // Only counts strictly below the draws are skipped, so reaching a milestone exactly puts
        // the bar's end on that milestone's slot: 10 draws with the counts above give x 100.
        if (milestoneCounts[i] < draws) continue;
        // There can be fewer slot positions than milestones; without a position for this one there
        // is nothing to interpolate towards.
        if (i >= slotXs.size()) return kSignLuckyBarFull;
        const double x = slotXs[i];
        const double prevX = i == 0 ? 0.0 : slotXs[i - 1];
        const double prevCount = i == 0 ? 0.0 : milestoneCounts[i - 1];
        const double span = static_cast<double>(milestoneCounts[i]) - prevCount;
        // Guards the division. A later milestone always has a positive span, since the one before
        // it was below the draws, so this is met only when the first milestone's count is zero or
        // less, as with a null entry that RefreshBar records as 0.
        if (span <= 0) return static_cast<float>(x);
        return static_cast<float>(prevX + (x - prevX) * (static_cast<double>(draws) - prevCount) / span);
    }
    return kSignLuckyBarFull;
}

ORU_REGISTER_VIEW(SignLuckyView);

Vell::Task<void> SignLuckyView::OnPreload() {
    co_await UIView::OnPreload();
    // The flag and the result live on the heap and are captured by value, so the callback can
    // still write to them even if this coroutine's frame is gone by then.
    auto done = std::make_shared<bool>(false);
    auto kept = std::make_shared<Vell::Ref<Vell::SpriteAtlas>>();
    Oru::Core::Manager::ResManager::LoadSpriteAtlasAsync(kAtlas,
                                                         [done, kept](Vell::Ref<Vell::SpriteAtlas> atlas) {
                                                             *done = true;
                                                             *kept = atlas;
                                                         });
    const std::function<bool()> loaded = [done] { return *done; };
    // Waits on the flag and not on the atlas, because a failed load delivers an unset reference
    // and waiting for a set one would never end.
    co_await Vell::WaitUntil(loaded);
    // A failed atlas is reported and the screen opens without its pool art, rather than never.
    if (!kept->IsSet())
        Vell::Log::Error(std::string("SignLuckyView: the atlas \"") + kAtlas + "\" could not be loaded");
    // May be unset after a failed load; RefreshPools tests it before each use.
    _atlas = *kept;
}

void SignLuckyView::OnCreate() {
    UIView::OnCreate();
    // Fetched before any listener is registered, since the currency listener and the events lead
    // to RefreshView, which returns early while either pointer is null.
    _model = ModelOf<OperationActivityModel>();
    _system = SystemOf<OperationActivitySystem>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("SignLuckyViewController is null");
        return;
    }
    // Kept in a member because OnDestroy has to pass the same listener to the unregister call.
    _onCost = Common::ItemHasEvent::ValueListener::Bind<&SignLuckyView::RefreshCost>(this);
    if (auto items = Common::ItemManager::Instance())
        items->RegisterOnValueChangedWithInitValue(Common::ItemFlag::SignLuckyItem, _onCost);
    StaticHelper::BtnAddlistener(c->TipBtn, BindWeak(this, &SignLuckyView::TipBtnOnclick));
    StaticHelper::BtnAddlistener(c->SingleDrawbtn, BindWeak(this, &SignLuckyView::SingleDrawbtnOnclick));
    StaticHelper::BtnAddlistener(c->MutipleDrawbtn, BindWeak(this, &SignLuckyView::MutipleDrawbtnOnclick));
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, &SignLuckyView::BackBtnOnclick));
    StaticHelper::BtnAddlistener(c->WelfareBtn, BindWeak(this, &SignLuckyView::WelfareBtnOnclick));
    // The names are easy to mix up: StickBtn opens the stick-spending track of the task screen,
    // while CostBtn shows the details of the draw currency.
    StaticHelper::BtnAddlistener(c->StickBtn, BindWeak(this, &SignLuckyView::StickBtnOnclick));
    StaticHelper::BtnAddlistener(c->RechargeBtn, BindWeak(this, &SignLuckyView::RechargeBtnOnclick));
    StaticHelper::BtnAddlistener(c->TaskBtn, BindWeak(this, &SignLuckyView::TaskBtnOnclick));
    StaticHelper::BtnAddlistener(c->CostBtn, BindWeak(this, &SignLuckyView::CostBtnOnclick));
    // Decided once here and not in RefreshView, so a later change in either condition does not
    // alter the button while this screen exists. Both conditions must hold.
    if (c->RechargeBtn.IsAlive())
        c->RechargeBtn->gameObject()->SetActive(StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed());
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    // The three events are registered against the controller's game object. A result event
    // refreshes only when it reports the activity as open, while the two draw events refresh
    // unconditionally.
    RegisterUntilDestroyed<OperationActivityResultEvent>(
        owner, BindWeak(this, [](SignLuckyView& v, const OperationActivityResultEvent& e) {
            if (e.IsOpen) v.RefreshView();
        }));
    RegisterUntilDestroyed<SignLuckyDrawCardEvent>(
        owner, BindWeak(this, [](SignLuckyView& v, const SignLuckyDrawCardEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<SignLuckyAccruedLuckyDrawEvent>(
        owner,
        BindWeak(this, [](SignLuckyView& v, const SignLuckyAccruedLuckyDrawEvent&) { v.RefreshView(); }));
    const cfg::Tables* t = Tables();
    // The four price and balance icons show the same currency item, so one row serves them all.
    // Without the table or the row they keep the sprites they already have.
    if (const cfg::Items::ItemCfg* cost =
            t && t->Vertical() ? ItemRow(t->Vertical()->LuckyDrawCostItem()) : nullptr)
        for (const auto* img : {&c->SingleDrawImg, &c->MutipleDrawImg, &c->CostItem1Img, &c->CostItemImg})
            Common::ItemCfgEx::SetItemIconSprite(*cost, *img);
}

void SignLuckyView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

// The timer is cancelled first so that no pending phase of a draw presentation runs on a view
// being torn down, and the base class is called last, after the listener is released.
void SignLuckyView::OnDestroy() {
    _drawTimer.Cancel();
    if (_onCost)
        if (auto items = Common::ItemManager::Instance())
            items->UnRegisterOnValueChanged(Common::ItemFlag::SignLuckyItem, _onCost);
    _onCost = {};
    UIView::OnDestroy();
}

void SignLuckyView::TipBtnOnclick() {
    const cfg::Tables* t = Tables();
    const auto* draw = _model ? _model->ActivityLuckyDrawData.BaseData : nullptr;
    std::string text;
    // The rule text is picked by draw id, so a new draw needs a case of its own here. With no
    // table, no draw data or an id outside these cases the text stays empty, and ShowRuleView is
    // called all the same.
    if (t && t->Vertical() && draw) switch (draw->Id) {
            case 201001:
                text = std::string(t->Vertical()->SignLuckyDrawRule201001());
                break;
            case 201002:
                text = std::string(t->Vertical()->SignLuckyDrawRule201002());
                break;
            case 201003:
                text = std::string(t->Vertical()->SignLuckyDrawRule201003());
                break;
            case 201004:
                text = std::string(t->Vertical()->SignLuckyDrawRule201004());
                break;
            case 201005:
                text = std::string(t->Vertical()->SignLuckyDrawRule201005());
                break;
            default:
                break;
        }
    StaticHelper::ShowRuleView(text);
}

void SignLuckyView::SingleDrawbtnOnclick() {
    Draw(true);
}

void SignLuckyView::MutipleDrawbtnOnclick() {
    Draw(false);
}

void SignLuckyView::BackBtnOnclick() {
    Close();
}

void SignLuckyView::WelfareBtnOnclick() {
    MoveMarker(controller()->WelfareBtn);
    Oru::Core::UI::UIManager::Instance()->OpenView<SignLuckyDayWelfareView>().Forget();
}

void SignLuckyView::TaskBtnOnclick() {
    OpenTask(SignLuckyTaskViewType::Activity);
}

void SignLuckyView::RechargeBtnOnclick() {
    OpenTask(SignLuckyTaskViewType::AccruedRechargeReward);
}

void SignLuckyView::StickBtnOnclick() {
    OpenTask(SignLuckyTaskViewType::CostStick);
}

void SignLuckyView::CostBtnOnclick() {
    const cfg::Tables* t = Tables();
    if (t && t->Vertical()) Common::ItemManager::Instance()->ShowItem(t->Vertical()->LuckyDrawCostItem(), 1);
}

// The balance is written before RefreshView and so does not depend on its early returns. The full
// refresh follows because the price colours depend on what the player holds.
void SignLuckyView::RefreshCost(std::int64_t num) {
    const auto& c = controller();
    if (c.IsAlive()) SetText(c->CostItemTxt, std::to_string(num));
    RefreshView();
}

// Any missing piece ends the refresh early and leaves the previous content on screen. The helpers
// called below use the controller and the model without testing them, so they rely on the checks
// made here.
void SignLuckyView::RefreshView() {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr || _system == nullptr) return;
    if (_system->GetOpenOperationActivityData(2).empty()) return;
    const auto& lucky = _model->ActivityLuckyDrawData;
    const cfg::SignLucky::LuckyDrawCfg* draw = lucky.CurrentDraw();
    if (draw == nullptr || lucky.BaseData == nullptr) return;
    SetText(c->DrawNum, std::to_string(lucky.DrawCount));
    SetText(c->TimeTxt, Stamp(lucky.BaseData->StartTime) + "-" + Stamp(lucky.BaseData->EndTime));
    // The bar has to come before the milestones, because RefreshMilestones changes the number of
    // slots whose positions the bar reads.
    RefreshBar();
    RefreshMilestones();
    RefreshPools();
    const auto items = Common::ItemManager::Instance();
    // White means the player can pay and red means they cannot; without an item manager the price
    // is shown in red.
    const auto cost = [&items](const Vell::Ref<Vell::UI::Text>& text, const cfg::item::Simple& price) {
        SetText(text, std::to_string(price.Num));
        if (text.IsAlive())
            text->color(items && items->IsEnough(price.Id, price.Num) ? Vell::Color(1, 1, 1, 1)
                                                                      : Vell::Color(1, 0, 0, 1));
    };
    cost(c->SingleDrawTxt, draw->SingleDrawCost);
    cost(c->MutipleDrawTxt, draw->MutipleDrawCost);
}

// Read from the slots as they stand, before they are multiplied for the milestones.
void SignLuckyView::RefreshBar() {
    const auto& c = controller();
    const cfg::SignLucky::LuckyDrawCfg* draw = _model->ActivityLuckyDrawData.CurrentDraw();
    if (!c->ProcessImg.IsAlive() || !c->TopRewardRoot.IsAlive() || draw == nullptr) return;
    std::vector<std::int32_t> counts;
    std::vector<float> xs;
    // A null milestone is recorded as 0 instead of being dropped, so counts and slot positions
    // keep the same indices.
    for (const auto* m : draw->AccruedLuckyDraws_Ref) counts.push_back(m ? m->DrawCount : 0);
    // Stops at the shorter of the two lists: spare slots are ignored, and missing ones leave xs
    // short, which SignLuckyBarWidth handles.
    for (int i = 0; i < c->TopRewardRoot->childCount() && xs.size() < counts.size(); ++i)
        xs.push_back(c->TopRewardRoot->GetChild(i)->localPosition().x);
    c->ProcessImg->SetSizeWithCurrentAnchors(
        Vell::RectTransform::Axis::Horizontal,
        SignLuckyBarWidth(counts, xs, _model->ActivityLuckyDrawData.DrawCount));
}

void SignLuckyView::RefreshMilestones() {
    const auto& c = controller();
    const auto& lucky = _model->ActivityLuckyDrawData;
    const cfg::SignLucky::LuckyDrawCfg* draw = lucky.CurrentDraw();
    if (!c->TopRewardRoot.IsAlive() || draw == nullptr) return;
    const auto& milestones = draw->AccruedLuckyDraws_Ref;
    StaticHelper::SetTranChild(c->TopRewardRoot, static_cast<std::int32_t>(milestones.size()));
    // Checks the child count as well as the table size, so a slot is fetched only where one
    // exists.
    for (std::size_t i = 0; i < milestones.size() && static_cast<int>(i) < c->TopRewardRoot->childCount();
         ++i) {
        const cfg::SignLucky::AccruedLuckyDrawCfg* m = milestones[i];
        if (m == nullptr) continue;
        const Vell::Ref<Vell::Transform> slot = c->TopRewardRoot->GetChild(static_cast<int>(i));
        const auto index = static_cast<std::int32_t>(i);
        const std::int32_t state = lucky.GetAccruedLuckyDrawRewardIsReceived(index);
        const cfg::item::Simple* reward = &m->Reward;
        // The click acts on the state captured at this refresh, so every change of state needs a
        // new refresh; the events bound in OnCreate bring that about. The reward is captured as a
        // pointer into the design table, which must outlive the button's listener.
        StaticHelper::BtnAddlistener(slot->gameObject()->GetComponent<Vell::Button>(),
                                     BindWeak(this, [index, state, reward](SignLuckyView& v) {
                                         // Only a claimable milestone sends a claim; a claimed or
                                         // unreached one shows the item's details instead.
                                         if (state == kClaimable && v._system)
                                             v._system->SignLuckyAccruedLuckyDraw(index);
                                         else
                                             Tips(*reward);
                                     }));
        ItemFace(*reward, slot, "bg", "icon", "num");
        SetText(ChildAs<Vell::UI::Text>(slot, "Process"), std::to_string(m->DrawCount));
        const int quality = QualityOf(*reward);
        ShowAt(slot, "Received", state == kClaimed);
        ShowAt(slot, "Spine", state == kClaimable);
        // A claimable slot lights both quality effects whatever its item. Before that the quality
        // decides: 3 shows SSRSpine, 4 shows URSpine and 2 shows neither. A claimed slot shows
        // none of them.
        ShowAt(slot, "SSRSpine", state == kClaimable || (state == kNotReached && quality == kSsr));
        ShowAt(slot, "URSpine", state == kClaimable || (state == kNotReached && quality > kSsr));
    }
}

void SignLuckyView::RefreshPools() {
    const auto& c = controller();
    const auto& lucky = _model->ActivityLuckyDrawData;
    const cfg::SignLucky::LuckyDrawCfg* draw = lucky.CurrentDraw();
    if (draw == nullptr) return;
    const Vell::Ref<Vell::SpriteAtlas>& atlas = _atlas;
    const auto& pools = draw->LuckyDrawPools_Ref;
    // Pool i belongs to slot i, and LightDrawnPools relies on the same pairing. Pools beyond the
    // last slot are not drawn, and a null pool leaves its slot untouched.
    for (std::size_t i = 0; i < pools.size() && i < c->CenterRewards.size(); ++i) {
        const cfg::SignLucky::LuckyDrawPoolCfg* pool = pools[i];
        const Vell::Ref<Vell::Transform>& slot = c->CenterRewards[i];
        if (pool == nullptr || !slot.IsAlive()) continue;
        // The background is replaced only when the atlas has loaded and the pool names a sprite;
        // otherwise the slot keeps its current one.
        if (const auto bg = ChildAs<Vell::Image>(slot, "bg");
            bg.IsAlive() && atlas.IsSet() && !pool->BGRes.empty())
            bg->sprite(atlas->GetSprite(std::string(pool->BGRes)));
        const cfg::item::Simple* reward = &pool->Reward;
        const Vell::Ref<Vell::Transform> itembg = slot->Find("itembg");
        // This listener captures only the reward pointer and never touches the view, so it needs
        // no weak binding.
        if (itembg.IsAlive())
            StaticHelper::BtnAddlistener(itembg->gameObject()->GetComponent<Vell::Button>(),
                                         [reward] { Tips(*reward); });
        ItemFace(*reward, slot, "itembg", "itembg/itemicon", "itembg/num");
        SetText(ChildAs<Vell::UI::Text>(slot, "txt"), std::string(pool->Name));
        if (const auto shadow = ChildAs<Vell::Shadow>(slot, "txt"); shadow.IsAlive())
            shadow->effectColor(Common::QualityColor(pool->Quality));
        // An empty text means there is nothing to show, so the label is hidden and its old text
        // left alone. The pity label below works the same way.
        const std::string limit =
            cfg::Rules::PoolLimitText(*pool, lucky.GetPoolIsCanDraw(pool->PoolID).second);
        ShowAt(slot, "countLimit", !limit.empty());
        if (!limit.empty()) SetText(ChildAs<Vell::UI::Text>(slot, "countLimit"), limit);
        const std::string pity = cfg::Rules::PoolPityText(*pool, lucky.GetLimitPoolDrawCount(pool->PoolID));
        ShowAt(slot, "maxLimit", !pity.empty());
        if (!pity.empty()) SetText(ChildAs<Vell::UI::Text>(slot, "maxLimit"), pity);
        const int quality = QualityOf(*reward);
        ShowAt(slot, "itembg/SSRSpine", quality == kSsr);
        ShowAt(slot, "itembg/URSpine", quality > kSsr);
        // Judged by the pool's own quality, like the shadow colour above, whereas the two effects
        // inside itembg follow the quality of the reward item.
        ShowAt(slot, "gjspine", static_cast<int>(pool->Quality) > kSsr);
    }
}

// Nothing on screen changes here; the presentation starts only when the system calls back with the
// drawn pool ids and the reward.
void SignLuckyView::Draw(bool single) {
    if (_system == nullptr) return;
    _system->SignLuckyDrawCard(single,
                               BindWeak(this, [](SignLuckyView& v, std::vector<std::int32_t> poolIds,
                                                 std::shared_ptr<const ::Server::CommonReward> reward) {
                                   v.ShowDrawItemSpine(poolIds, std::move(reward));
                               }));
}

void SignLuckyView::ShowDrawItemSpine(const std::vector<std::int32_t>& poolids,
                                      std::shared_ptr<const ::Server::CommonReward> reward) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // Each draw runs its own presentation with the slots it lit: a second reply
    // neither ends the first one's nor hides its slots.
    SetShown(c->Mask, true);
    // Loops because the animation has no end of its own here: the first timer hides the node after
    // kSpinSeconds.
    Play(c->DrawSpine, "1", true);
    // The ids and the reward are captured by value, since the callback runs long after the
    // caller's vector reference may have expired.
    _drawTimer = Vell::Timer::Start(
        kSpinSeconds, BindWeak(this, [poolids, reward](SignLuckyView& v) {
            SetShown(v.controller()->DrawSpine, false);
            auto lit = v.LightDrawnPools(poolids);
            // The second phase starts from inside the first, so the slots light up only once the
            // spin is hidden. The list of lit slots moves into this callback, and EndPresentation
            // hides exactly those.
            v._drawTimer = Vell::Timer::Start(
                kLitSeconds, BindWeak(&v, [reward, lit = std::move(lit)](SignLuckyView& w) {
                    w.EndPresentation(reward, lit);
                }));
        }));
}

// Turns drawn pool ids into screen slots through the pool's index in the table, and returns the
// effects it started so the caller can hide them later. Ids without a pool, or whose pool has no
// slot, are skipped.
std::vector<Vell::Ref<Vell::GameObject>> SignLuckyView::LightDrawnPools(const std::vector<std::int32_t>& poolids) {
    std::vector<Vell::Ref<Vell::GameObject>> lit;
    const auto& c = controller();
    const cfg::SignLucky::LuckyDrawCfg* draw = _model ? _model->ActivityLuckyDrawData.CurrentDraw() : nullptr;
    if (draw == nullptr) return lit;
    const auto& pools = draw->LuckyDrawPools_Ref;
    for (const std::int32_t id : poolids) {
        const auto at =
            std::find_if(pools.begin(), pools.end(), [id](const auto* p) { return p && p->PoolID == id; });
        const auto index = static_cast<std::size_t>(at - pools.begin());
        if (at == pools.end() || index >= c->CenterRewards.size()) continue;
        const auto spine = ChildObject(c->CenterRewards[index], "spine");
        // A multiple draw can hit one pool several times. For ids 7, 7, 9 the second 7 is skipped,
        // so its effect is not restarted and the result holds two nodes.
        if (!spine.IsAlive() || std::find(lit.begin(), lit.end(), spine) != lit.end()) continue;
        // Played once and not looped; the node stays active until EndPresentation hides it.
        Play(spine, "fx_YunYing_get", false);
        lit.push_back(spine);
    }
    return lit;
}

// Clears the lit slots and the mask before opening the reward window, so the draw screen is back
// in its resting state underneath. The window receives the reward through its parameter, which
// shares ownership of it.
void SignLuckyView::EndPresentation(std::shared_ptr<const ::Server::CommonReward> reward,
                                    const std::vector<Vell::Ref<Vell::GameObject>>& lit) {
    for (const auto& spine : lit) SetShown(spine, false);
    SetShown(controller()->Mask, false);
    auto p = std::make_shared<Common::CommonGainRewardParam>();
    p->Reward = std::move(reward);
    Oru::Core::UI::UIManager::Instance()->OpenView<Common::CommonGainRewardView>(p).Forget();
}

// Only the horizontal position follows the button; the height is fixed by kMarkerY. The x is
// copied from one local space to another, so it lines up only while the marker's and the button's
// parents share the same horizontal origin and scale.
void SignLuckyView::MoveMarker(const Vell::Ref<Vell::Button>& under) {
    const auto& c = controller();
    if (!c->FunctionSelectTran.IsAlive() || !under.IsAlive()) return;
    c->FunctionSelectTran->localPosition({under->transform()->localPosition().x, kMarkerY, 0});
}

// The marker goes under TaskBtn for all three tracks, including when the recharge or the stick
// button was the one pressed, because they all open the same task screen.
void SignLuckyView::OpenTask(SignLuckyTaskViewType viewType) {
    MoveMarker(controller()->TaskBtn);
    auto p = std::make_shared<SignLuckyTaskViewParam>();
    p->ViewType = viewType;
    Oru::Core::UI::UIManager::Instance()->OpenView<SignLuckyTaskView>(p).Forget();
}

}  // namespace App::Runtime::Activities
