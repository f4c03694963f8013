/*
 * Drives the frame shared by the ranking screens: it keeps the opponent rows and passes entries on
 * to the player's own row and the podium, while a screen supplies the button actions and the data.
 * Awake gathers the rows under BattlePlayersRoot and starts listening to an item count; OnDestroy
 * ends the listening. RefreshChallenge fills the gathered rows in child order, after adding those
 * cloned since. A change of the count recolours the refresh price against the cost in the config
 * table.
 */
#include "App/Runtime/Arena/Views/LeaderboardMainFrameCtrl.h"

#include <algorithm>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"

namespace App::Runtime::Arena {
namespace {

using namespace Common::ViewKit;
using Common::ItemManager;

constexpr Vell::Color kWhite{1, 1, 1, 1};
constexpr Vell::Color kRed{1, 0, 0, 1};

}  // namespace

ORU_REGISTER_COMPONENT(LeaderboardMainFrameCtrl,
                       .Field("_playerCount", &LeaderboardMainFrameCtrl::_playerCount));

void LeaderboardMainFrameCtrl::Awake() {
    // A negative _playerCount counts as no rows.
    const std::int32_t rows = std::max(_playerCount, 0);
    StaticHelper::SetTranChild(BattlePlayersRoot, rows);
    // List position must equal child position, because RefreshChallenge goes on appending from
    // child number size().
    _arenaPlayerContentItemCtrl.clear();
    if (BattlePlayersRoot.IsAlive())
        for (int i = 0; i < BattlePlayersRoot->childCount(); ++i)
            _arenaPlayerContentItemCtrl.push_back(
                BattlePlayersRoot->GetChild(i)->gameObject()->GetComponent<LeaderboardContentItemCtrl>());
    _onStick = Common::ItemHasEvent::ValueListener::Bind<&LeaderboardMainFrameCtrl::OnStickChanged>(this);
    ItemManager::Instance()->RegisterOnValueChangedWithInitValue(Common::ItemFlag::Stick, _onStick);
}

void LeaderboardMainFrameCtrl::OnDestroy() {
    if (_onStick) ItemManager::Instance()->UnRegisterOnValueChanged(Common::ItemFlag::Stick, _onStick);
    _onStick = {};
}

// The count passed in is not used: IsEnough is asked about the configured cost instead, as the
// colour depends on its id and amount. A missing text or table leaves the colour as it was.
void LeaderboardMainFrameCtrl::OnStickChanged(std::int64_t) {
    const cfg::Tables* t = Tables();
    if (!Costxt.IsAlive() || !t || !t->Vertical()) return;
    const cfg::item::Simple& cost = t->Vertical()->ArenaChallengeRefreshCost();
    Costxt->color(ItemManager::Instance()->IsEnough(cost.Id, cost.Num) ? kWhite : kRed);
}

void LeaderboardMainFrameCtrl::SetBackBtn(std::function<void()> act) {
    StaticHelper::BtnAddlistener(BackBtn, std::move(act));
}

void LeaderboardMainFrameCtrl::SetTipBtn(std::function<void()> act) {
    StaticHelper::BtnAddlistener(TipBtn, std::move(act));
}

// The amount shown comes from `item`, while OnStickChanged colours it by
// ArenaChallengeRefreshCost, so both must name the same cost for the colour to fit. An unknown
// item id leaves the icon alone but still sets the amount.
void LeaderboardMainFrameCtrl::SetChangeBtn(std::function<void()> act, const cfg::item::Simple& item) {
    const cfg::Tables* t = Tables();
    const auto* row = t && t->Item() ? t->Item()->GetOrDefault(item.Id) : nullptr;
    if (row) Common::ItemCfgEx::SetItemIconSprite(*row, CosImg);
    SetText(Costxt, std::to_string(item.Num));
    StaticHelper::BtnAddlistener(ChangeBtn, std::move(act));
}

void LeaderboardMainFrameCtrl::SetTipTxt(const std::string& text) {
    if (text.empty()) {
        SetShown(TipGme, false);
        return;
    }
    SetText(TipTxt, text);
}

void LeaderboardMainFrameCtrl::RefreshSelfInfo(const LeaderboardContentItem& data, HeadAction headAct,
                                               ChallengeAction challengeAct) {
    if (SelfContentItemCtrl.IsAlive())
        SelfContentItemCtrl->FillItem(data, std::move(headAct), std::move(challengeAct));
}

// An empty list is valid and clears the podium, as each place then gets no entry; LeaderboardView
// does this while a board loads.
void LeaderboardMainFrameCtrl::RefreshExcellent(const std::vector<LeaderboardContentItem>& rankItems,
                                                const HeadAction& onShowInfo) {
    if (LeaderboardHerosCtrl.IsAlive()) LeaderboardHerosCtrl->FillItem(rankItems);
    if (LeaderboardRankInfoCtrl.IsAlive()) LeaderboardRankInfoCtrl->FillItem(rankItems, onShowInfo);
}

void LeaderboardMainFrameCtrl::RefreshChallenge(const std::vector<::App::LeaderboardRankItem>& rankItems,
                                                const HeadAction& headAct,
                                                const ChallengeAction& challengeAct) {
    // Raised to zero before the cast, since a negative number would become a huge size_t and min
    // would pick the whole list. With _playerCount 3 and 2 entries, n is 2.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(_playerCount, 0)), rankItems.size());
    StaticHelper::SetTranChild(BattlePlayersRoot, static_cast<std::int32_t>(n));
    // Rows cloned since the frame was made join the list.
    if (BattlePlayersRoot.IsAlive())
        for (int i = static_cast<int>(_arenaPlayerContentItemCtrl.size());
             i < BattlePlayersRoot->childCount(); ++i)
            _arenaPlayerContentItemCtrl.push_back(
                BattlePlayersRoot->GetChild(i)->gameObject()->GetComponent<LeaderboardContentItemCtrl>());
    // A dead reference is skipped together with its entry, so the entries after it keep their own
    // rows.
    for (std::size_t i = 0; i < n && i < _arenaPlayerContentItemCtrl.size(); ++i)
        if (_arenaPlayerContentItemCtrl[i].IsAlive()) {
            // ShowValue stays empty because FillItem then prints the raw score, with or without a
            // challenge action.
            LeaderboardContentItem item;
            item.Data = rankItems[i];
            _arenaPlayerContentItemCtrl[i]->FillItem(item, headAct, challengeAct);
        }
}

// LeaderboardView calls this on show and again on focus, so it must stay repeatable.
void LeaderboardMainFrameCtrl::OnStart() {
    SetShown(HerosRoot, true);
    if (LeaderboardHerosCtrl.IsAlive()) LeaderboardHerosCtrl->ResetHeroAnimation();
}

void LeaderboardMainFrameCtrl::OnClose() {
    SetShown(HerosRoot, false);
}

}  // namespace App::Runtime::Arena
