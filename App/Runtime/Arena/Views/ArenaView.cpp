/*
 * Runs the arena's main screen: it draws the weekly buff, the player's own row, the opponents and
 * the podium from ArenaModel into one LeaderboardMainFrameCtrl, and sends taps to ArenaSystem.
 * OnPreload waits for the atlas, OnCreate fetches system and model and wires the buttons, and
 * OnShow starts the frame before RefreshAll fills it. Replies that touch the view come back
 * through weakly bound callbacks, so a late one does not reach a view that has gone. Other screens
 * are opened by name, which keeps their view classes out of this code.
 */
#include "App/Runtime/Arena/Views/ArenaView.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Arena/ArenaBattleSystem.h"
#include "App/Runtime/Arena/ArenaEvents.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/BattleModes/BattleTipViewParams.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/Common/Queries/ProfileQueries.h"
#include "App/Runtime/Common/Views/AtlasWait.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Arena {
namespace {

using namespace Common::ViewKit;
using Oru::Core::UI::UIManager;

constexpr const char* kAtlas = "ArenaViewAtlas";

// Screens of other features, by name: a build without one logs and goes on.
void OpenByName(const char* name, std::shared_ptr<Oru::Core::UI::UIViewParam> param = {}) {
    if (!UIManager::OpenByName(name, std::move(param)))
        Vell::Log::Info(std::string("arena: no screen ") + name + " to open");
}

// True gives the preparation tip, false the arena rule; without the table no rule screen opens.
void ShowRule(bool prepare) {
    const cfg::Tables* t = Tables();
    if (!t || !t->Vertical()) return;
    const auto& v = *t->Vertical();
    StaticHelper::ShowRuleView(std::string(prepare ? v.ArtifacrDungeonPrepareTip() : v.ArenaRule()));
}

// The arena's loadout on the shared preparation summary, with no fight to start there.
void OpenLoadout() {
    auto p = std::make_shared<BattleModes::ArtifactDungeonChallengePrepareViewParams>();
    p->IsShowBattleBtn = false;
    p->TipBtnAct = [] { ShowRule(true); };
    OpenByName("ArtifactDungeonChallengePrepareView", std::move(p));
}

}  // namespace

ORU_REGISTER_VIEW(ArenaView);

std::vector<LeaderboardContentItem> ArenaExcellentRows(const std::vector<::App::LeaderboardRankItem>& items) {
    std::vector<LeaderboardContentItem> rows;
    for (const ::App::LeaderboardRankItem& item : items)
        if (item.rank() >= 1 && item.rank() <= 3)
            rows.push_back({.Data = item, .ShowValue = std::to_string(item.rankvalue()), .OnShowInfo = {}});
    // Ranks outside 1 to 3 are already dropped, 0 included, so 5, 2, 0, 1 ends as 1, 2. The stable
    // sort keeps equal ranks in their incoming order, and a tie can make the result longer than
    // three.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.Data.rank() < b.Data.rank(); });
    return rows;
}

std::string ArenaWeeklyBuffText(std::int32_t weeklyBuffId) {
    const cfg::Tables* t = Tables();
    const auto* buff = t && t->ArenaWeeklyBuff() ? t->ArenaWeeklyBuff()->GetOrDefault(weeklyBuffId) : nullptr;
    return buff ? "本周轮换Buff：" + std::string(buff->Desc) : std::string();
}

Vell::Task<void> ArenaView::OnPreload() {
    co_await UIView::OnPreload();
    // One that never loads opens the screen without its art, rather than never.
    co_await Common::WaitForSpriteAtlas(kAtlas, "ArenaView");
}

void ArenaView::OnCreate() {
    UIView::OnCreate();
    // Fetched ahead of the controller check, since OnShow uses the system even when there is no
    // controller.
    _arenaSystem = SystemOf<ArenaSystem>();
    _arenaModel = ModelOf<ArenaModel>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("ArenaViewController is null");
        return;
    }
    if (const auto& frame = c->LeaderboardMainFrameCtrl; frame.IsAlive()) {
        frame->SetTipBtn([] { ShowRule(false); });
        const cfg::Tables* t = Tables();
        // The refresh cost comes from the table, so without it the change button gets no handler
        // here.
        if (t && t->Vertical())
            frame->SetChangeBtn(
                BindWeak(this,
                         [](ArenaView& v) {
                             // Just the opponents are redrawn on the reply. The inner binding is
                             // weak too, since the view may close while the request is under way.
                             if (v._arenaSystem)
                                 v._arenaSystem->RefreshChallengeLeaderBoard(
                                     false, BindWeak(&v, [](ArenaView& w) { w.RefreshChallenge(); }));
                         }),
                t->Vertical()->ArenaChallengeRefreshCost());
        frame->SetBackBtn(BindWeak(this, [](ArenaView& v) { v.Close(); }));
    }
    StaticHelper::BtnAddlistener(
        c->NotificationBtn, BindWeak(this, [](ArenaView& v) {
            // The history is requested first and the records screen opened from the callback, so
            // it does not open ahead of its data.
            if (v._arenaSystem) v._arenaSystem->GetBattleHistory([] { OpenByName("ArenaNotifactionView"); });
        }));
    StaticHelper::BtnAddlistener(c->RewardBtn, [] { OpenByName("ArenaRewardView"); });
    StaticHelper::BtnAddlistener(c->TokenBtn, [] { OpenByName("ArenaTokenView"); });
    // The generic parameter lets one handler serve both event types; neither event's contents are
    // read.
    const auto redraw = BindWeak(this, [](ArenaView& v, const auto&) { v.RefreshAll(); });
    RegisterUntilDestroyed<ArenaChallengeResultEvent>(c->gameObject(), redraw);
    RegisterUntilDestroyed<ArenaUpdateWeekResetEvent>(c->gameObject(), redraw);
    // Both conditions have to hold, or the way to the pass stays hidden.
    SetShown(c->TokenBtn, StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed());
}

void ArenaView::OnShow() {
    UIView::OnShow();
    if (_arenaSystem) _arenaSystem->UpdateSelfShowInfo();
    if (const auto& c = controller(); c.IsAlive() && c->LeaderboardMainFrameCtrl.IsAlive())
        c->LeaderboardMainFrameCtrl->OnStart();
    RefreshAll();
}

// Starts the frame again after OnBlur closed it. OnBlur skips that close under other screens, so
// OnStart can run twice in a row and has to bear it.
void ArenaView::OnFocus() {
    UIView::OnFocus();
    if (const auto& c = controller(); c.IsAlive() && c->LeaderboardMainFrameCtrl.IsAlive())
        c->LeaderboardMainFrameCtrl->OnStart();
}

void ArenaView::OnBlur() {
    UIView::OnBlur();
    const auto top = UIManager::Instance()->GetTopView();
    // The name has to match the one ShowCard opens. Under another top screen, or none, the frame
    // is left as it is.
    if (!top || top->Name != "IndividuationView") return;
    if (const auto& c = controller(); c.IsAlive() && c->LeaderboardMainFrameCtrl.IsAlive())
        c->LeaderboardMainFrameCtrl->OnClose();
}

void ArenaView::OnClose() {
    // After a blur under the card the frame may already be closed, so its OnClose has to bear a
    // second call.
    if (const auto& c = controller(); c.IsAlive() && c->LeaderboardMainFrameCtrl.IsAlive())
        c->LeaderboardMainFrameCtrl->OnClose();
    UIView::OnClose();
}

// Each part checks controller, frame and model for itself, so one can be redrawn alone, as the
// change button does with RefreshChallenge.
void ArenaView::RefreshAll() {
    RefreshBuff();
    RefreshSelfInfo();
    RefreshChallenge();
    RefreshExcellent();
}

void ArenaView::RefreshBuff() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->LeaderboardMainFrameCtrl.IsAlive() || !_arenaModel) return;
    // An unknown buff id gives an empty text, which replaces the line shown before.
    c->LeaderboardMainFrameCtrl->SetTipTxt(ArenaWeeklyBuffText(_arenaModel->WeeklyBuffId));
}

void ArenaView::RefreshSelfInfo() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->LeaderboardMainFrameCtrl.IsAlive() || !_arenaModel) return;
    // The own row passes no value text and no info action; the last callback opens the loadout and
    // ignores the id it is given.
    c->LeaderboardMainFrameCtrl->RefreshSelfInfo(
        {.Data = _arenaModel->SelfRankItem, .ShowValue = {}, .OnShowInfo = {}}, {},
        [](std::int64_t) { OpenLoadout(); });
}

void ArenaView::RefreshChallenge() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->LeaderboardMainFrameCtrl.IsAlive() || !_arenaModel) return;
    c->LeaderboardMainFrameCtrl->RefreshChallenge(
        _arenaModel->ChallengePlayerRankItems,
        BindWeak(this,
                 [](ArenaView& v, const ::App::LeaderboardRankItem& item) {
                     // The tap asks for the opponent's battle data by id, and ShowCard runs when
                     // it arrives. Nothing keeps the item reference, so it need not live that
                     // long.
                     if (v._arenaSystem)
                         v._arenaSystem->GetChallengePlayerBattleData(
                             item.id(), BindWeak(&v, [](ArenaView& w, const ArenaPlayerBattleData& d) {
                                 w.ShowCard(d);
                             }));
                 }),
        BindWeak(this, [](ArenaView& v, std::int64_t id) {
            if (v._arenaSystem) v._arenaSystem->Challenge(id, false, {});
        }));
}

void ArenaView::RefreshExcellent() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->LeaderboardMainFrameCtrl.IsAlive() || !_arenaModel) return;
    c->LeaderboardMainFrameCtrl->RefreshExcellent(
        ArenaExcellentRows(_arenaModel->ExcellentPlayerRankItems),
        BindWeak(this, [](ArenaView& v, const ::App::LeaderboardRankItem& item) {
            // Podium players have their own request, separate from the opponents' one; both
            // replies end in ShowCard.
            if (v._arenaSystem)
                v._arenaSystem->GetExcellentPlayerBattleData(
                    item.id(),
                    BindWeak(&v, [](ArenaView& w, const ArenaPlayerBattleData& d) { w.ShowCard(d); }));
        }));
}

void ArenaView::ShowCard(const ArenaPlayerBattleData& data) {
    // A robot has no card.
    if (data.IsRobot) return;
    auto card = data.GetIndividuationViewData();
    // Without card data no screen opens. The test has to come before the move below, which hands
    // the pointer over.
    if (!card) return;
    auto p = std::make_shared<Common::IndividuationViewParams>();
    p->Data = std::move(card);
    p->IsSelf = false;
    OpenByName("IndividuationView", std::move(p));
}

}  // namespace App::Runtime::Arena
