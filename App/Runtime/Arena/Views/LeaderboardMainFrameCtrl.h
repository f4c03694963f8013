/*
 * Declares the frame that a ranking screen fills from outside: the screen sets the button actions
 * and pushes entries through the Refresh methods, which hand them to the child rows and the
 * podium. The frame requests no ranking data itself; the one thing it follows on its own is an
 * item count, for the colour of the refresh price.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Arena/Views/LeaderboardContentItemCtrl.h"
#include "App/Runtime/Arena/Views/LeaderboardPodium.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Arena {

// The frame the leaderboard and arena screens share: back, tip and refresh
// buttons, the player's own row, the opponent rows and the podium.
class LeaderboardMainFrameCtrl
    : public Oru::Core::UI::UIControllerOf<LeaderboardMainFrameCtrl, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::UI::Text, TipTxt, "TipGme/TipTxt");
    ORU_WIDGET(Vell::GameObject, TipGme, "TipGme");
    ORU_WIDGET(Vell::Button, TipBtn, "TipBtn");
    ORU_WIDGET(Vell::Transform, BattlePlayersRoot, "BattlePlayersRoot");
    ORU_WIDGET(Vell::Button, ChangeBtn, "ChangeBtn");
    ORU_WIDGET(Vell::Image, CosImg, "ChangeBtn/CosImg");
    ORU_WIDGET(Vell::UI::Text, Costxt, "ChangeBtn/Costxt");
    ORU_WIDGET(LeaderboardContentItemCtrl, SelfContentItemCtrl, "SelfContentItem");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
    ORU_WIDGET(Arena::LeaderboardHerosCtrl, LeaderboardHerosCtrl, "HerosRoot");
    ORU_WIDGET(Arena::LeaderboardRankInfoCtrl, LeaderboardRankInfoCtrl, "RankInfo");
    // The same node as LeaderboardHerosCtrl, bound as a game object so that OnStart and OnClose
    // can switch it on and off.
    ORU_WIDGET(Vell::GameObject, HerosRoot, "HerosRoot");
    // Upper limit of opponent rows; below zero counts as zero, and a shorter list shows fewer.
    std::int32_t _playerCount = 3;

    void SetBackBtn(std::function<void()> act);
    void SetTipBtn(std::function<void()> act);
    void SetChangeBtn(std::function<void()> act, const cfg::item::Simple& item);
    void SetTipTxt(const std::string& text);
    void RefreshSelfInfo(const LeaderboardContentItem& data, HeadAction headAct,
                         ChallengeAction challengeAct);
    // Entry i goes to place i, so the list must come sorted by rank; entries past the third are
    // ignored.
    void RefreshExcellent(const std::vector<LeaderboardContentItem>& rankItems, const HeadAction& onShowInfo);
    void RefreshChallenge(const std::vector<::App::LeaderboardRankItem>& rankItems, const HeadAction& headAct,
                          const ChallengeAction& challengeAct);
    void OnStart();
    void OnClose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStickChanged(std::int64_t value);

    // One reference per gathered child of BattlePlayersRoot, in child order.
    std::vector<Vell::Ref<LeaderboardContentItemCtrl>> _arenaPlayerContentItemCtrl;
    // Kept as a member because OnDestroy needs it again to end the subscription.
    Common::ItemHasEvent::ValueListener _onStick;
};

}  // namespace App::Runtime::Arena
