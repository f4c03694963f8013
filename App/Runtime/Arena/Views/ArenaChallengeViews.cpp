/*
 * Runs the screens around an arena duel: the offer to buy a challenge token, the versus splash and
 * the result. The splash plays its animation, then waits for the challenge's reply, calls the
 * caller's callback and closes. The result screen fills itself from its parameters and leaves the
 * battle when it is closed. PlayOnce serves both animated screens, and its completion call is what
 * moves the splash on to waiting, so it has to come even when the art fails to load.
 */
#include "App/Runtime/Arena/Views/ArenaChallengeViews.h"

#include <memory>
#include <string>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Arena/ArenaBattleSystem.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Arena/Views/ArenaRewardSlots.h"
#include "App/Runtime/Arena/Views/ArenaViewTexts.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Arena {
namespace {

using namespace Common::ViewKit;

const cfg::Items::ItemCfg* ItemOf(std::int32_t id) {
    return Common::ItemManager::Instance()->GetItemCfg(id);
}

// The icon of a head portrait's or head frame's item; nothing for an id without a row.
template <class Table>
void ShowHeadItem(const Table* table, std::int32_t id, const Vell::Ref<Vell::Image>& image) {
    // A missing table, row or item reference leaves the image as it was.
    const auto* row = table ? table->GetOrDefault(id) : nullptr;
    if (row && row->ItemId_Ref) Common::ItemCfgEx::SetItemIconSprite(*row->ItemId_Ref, image);
}

// Plays `animation` of the skeleton at `address` once on track 0; `done` hears its
// completion, or at once when the art or the animation is missing.
void PlayOnce(const Vell::Ref<Vell::GameObject>& node, const char* address, std::string animation,
              std::function<void()> done) {
    if (!node.IsAlive()) {
        if (done) done();
        return;
    }
    Vell::Ref<Vell::SkeletonGraphic> spine = node->GetComponent<Vell::SkeletonGraphic>();
    // The component is added on the first play and found again on later ones, so repeated shows do
    // not stack skeletons on the node.
    if (!spine.IsSet()) spine = node->AddComponent<Vell::SkeletonGraphic>();
    // The component owns its load and so this handler.
    Vell::SkeletonGraphic* raw = spine.get();
    raw->SetData(
        address, [raw, address, animation = std::move(animation), done = std::move(done)](bool loaded) {
            const auto& data = raw->skeletonDataAsset;
            // The animation name is looked up before it is played, so a skeleton that loads but
            // lacks it takes the same way out as a failed load.
            if (!loaded || !data.IsSet() || !data->FindAnimation(animation)) {
                Vell::Log::Warning(std::string("arena: no animation ") + animation + " in " + address);
                if (done) done();
                return;
            }
            const std::shared_ptr<Vell::TrackEntry> entry = raw->SetAnimation(0, animation, false);
            if (!done) return;
            // Without a track entry no completion would ever be heard, so `done` is called here to
            // keep a waiting caller from hanging.
            if (!entry) return done();
            entry->Complete.Add([done](Vell::TrackEntry&) { done(); });
        });
}

// Text that does not parse as a colour gives opaque white.
Vell::Color ParseColor(const char* html) {
    return Oru::Core::Extensions::ColorExtension::TryParseHtmlString(html).value_or(Vell::Color{1, 1, 1, 1});
}

}  // namespace

ORU_REGISTER_VIEW(ArenaCostTipView);
ORU_REGISTER_VIEW(ArenaMatchView);
ORU_REGISTER_VIEW(ArenaBattleResultView);

// ---- The token offer ----

void ArenaCostTipView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->CancleBtn, BindWeak(this, [](ArenaCostTipView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(
        c->CertainBtn, BindWeak(this, [](ArenaCostTipView& v) {
            auto* arena = SystemOf<ArenaSystem>();
            if (!arena) return;
            // A failed reply calls nothing back: the offer stays open.
            arena->ArenaExchangeChallengeToken(BindWeak(&v, [](ArenaCostTipView& w, bool) { w.Close(); }));
        }));
}

void ArenaCostTipView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    // Without the tables or their Vertical part, the icon and text stay as they were.
    if (!c.IsAlive() || !t || !t->Vertical()) return;
    const auto& v = *t->Vertical();
    // Two settings are in play: ArenaChallengeCost names the token that is shown,
    // ArenaChallengeTokenExchangeCost the item and amount paid for it.
    if (const auto* token = ItemOf(v.ArenaChallengeCost().Id)) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*token, c->QualityBg);
        Common::ItemCfgEx::SetItemIconSprite(*token, c->Icon);
    }
    const cfg::item::Simple& price = v.ArenaChallengeTokenExchangeCost();
    const auto* priceItem = ItemOf(price.Id);
    // {0} is the amount and {1} the item's name: 50 of an item named X reads 50X inside the
    // coloured part. A price item without a row leaves the name empty.
    SetText(c->CostTxt,
            Vell::Lang::StringFormat::Format("是否花费<color=#5ADA2A>{0}{1}</color>购买1个挑战令", price.Num,
                                             priceItem ? std::string(priceItem->Name) : std::string()));
}

// ---- The versus splash ----

void ArenaMatchView::OnShow() {
    UIView::OnShow();
    // A view that is shown again starts over. The new serial makes a completion left from an
    // earlier show count for nothing: if the first show's handler holds 1 and the view is now on
    // 2, the handler does nothing.
    completed_ = false;
    ++showSerial_;
    const auto p = param();
    const auto& c = controller();
    if (!c.IsAlive() || !p) return;
    SetText(c->Player1Name, p->Name1);
    SetText(c->Player2Name, p->Name2);
    const cfg::Tables* t = Tables();
    ShowHeadItem(t ? t->HeadPortrait() : nullptr, p->Head1, c->Player1Head);
    ShowHeadItem(t ? t->HeadPortrait() : nullptr, p->Head2, c->Player2Head);
    // Without its art the splash has nothing to wait for but the reply.
    const int serial = showSerial_;
    PlayOnce(c->Spine, kSkeleton, kAnimation, BindWeak(this, [serial](ArenaMatchView& v) {
                 if (serial == v.showSerial_) v.OnAnimationEnd();
             }));
}

void ArenaMatchView::OnAnimationEnd() {
    // Only the first end of a show starts the wait; a second one would call the callback twice.
    if (completed_) return;
    completed_ = true;
    AwaitReply(weak_from_this(), param()).Forget();
}

// A static coroutine that holds the view weakly and the parameters strongly. While it is suspended
// it does not keep the view alive, and it can still read the parameters once the view is gone.
Vell::Task<void> ArenaMatchView::AwaitReply(std::weak_ptr<Oru::Core::UI::UIView> weak,
                                            std::shared_ptr<const ArenaMatchViewParams> p) {
    // Without WaitAct there is nothing to poll, so the view closes and the callback is not called.
    if (!p || !p->WaitAct) {
        Vell::Log::Error("ArenaMatchView: opened without a challenge to wait for");
        if (const auto self = weak.lock()) self->Close();
        co_return;
    }
    // No time-out of its own: the request's own time-out answers it too, and
    // the callback enters only a duel the reply admitted.
    const std::function<bool()> ready = [p] { return p->WaitAct(); };
    co_await Vell::WaitUntil(ready);
    // The callback runs whether or not the view still exists, and before the splash closes.
    if (p->Callback) p->Callback();
    if (const auto self = weak.lock()) self->Close();
}

// ---- The result ----

void ArenaBattleResultView::OnCreate() {
    UIView::OnCreate();
    _winColor = ParseColor("#78CB45");
    _loseColor = ParseColor("#E43634");
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // The battle system and the hook are looked up at the click, because OnShow sets the battle
    // system only after this handler is made.
    StaticHelper::BtnAddlistener(c->HurtBtn, BindWeak(this, [](ArenaBattleResultView& v) {
                                     if (v._battleSystem && BattleModes::Hooks().openHurtStatistics)
                                         BattleModes::Hooks().openHurtStatistics(*v._battleSystem);
                                 }));
}

void ArenaBattleResultView::OnShow() {
    UIView::OnShow();
    const auto p = param();
    const auto& c = controller();
    if (!p || !c.IsAlive()) return;
    _battleSystem = p->BattleSystem;
    // Re-arms the exit in OnClose for this show.
    _isClosing = false;
    // Nothing waits for this animation, so `done` is empty and the rest of the screen is filled at
    // once.
    PlayOnce(c->Spine, kSkeleton, p->IsVictory ? "win2" : "lose", {});
    const cfg::Tables* t = Tables();
    ShowHeadItem(t ? t->HeadPortrait() : nullptr, p->Head1, c->Player1Head);
    ShowHeadItem(t ? t->HeadPortrait() : nullptr, p->Head2, c->Player2Head);
    ShowHeadItem(t ? t->HeadFrame() : nullptr, p->HeadWin1, c->Player1HeadWin);
    ShowHeadItem(t ? t->HeadFrame() : nullptr, p->HeadWin2, c->Player2HeadWin);
    SetText(c->Player1Name, p->Name1);
    SetText(c->Player2Name, p->Name2);
    SetText(c->Player1Rank, ArenaRankChangeText(p->RankValue1, p->RankValueOffset1));
    SetText(c->Player2Rank, ArenaRankChangeText(p->RankValue2, p->RankValueOffset2));
    // IsVictory is told from player 1's side: on a victory player 1's rank text gets the win
    // colour and player 2's the lose colour, on a defeat the reverse.
    if (c->Player1Rank.IsAlive()) c->Player1Rank->color(p->IsVictory ? _winColor : _loseColor);
    if (c->Player2Rank.IsAlive()) c->Player2Rank->color(p->IsVictory ? _loseColor : _winColor);
    SetShown(c->RewardRoot, !p->Rewards.empty());
    // With no rewards the whole root is hidden, so the slots below it need no refill.
    if (p->Rewards.empty()) return;
    std::vector<ArenaRewardSlot> slots;
    slots.reserve(p->Rewards.size());
    for (const BattleModes::BattleReward& r : p->Rewards) slots.push_back({r.cid, r.Num, {}});
    FillArenaRewardSlots(c->Rewards, slots, false, "");
}

void ArenaBattleResultView::OnClose() {
    UIView::OnClose();
    // The flag lets one show leave the battle once. Should ExitBattle lead to this view being
    // closed again, the second pass returns here.
    if (_isClosing) return;
    _isClosing = true;
    if (_battleSystem) _battleSystem->ExitBattle(true).Forget();
}

}  // namespace App::Runtime::Arena
