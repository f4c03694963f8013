#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Arena {

using HeadAction = std::function<void(const ::App::LeaderboardRankItem&)>;
using ChallengeAction = std::function<void(std::int64_t)>;

// One row's data: the entry, its score text (may be empty) and what a tap on
// the player does.
struct LeaderboardContentItem {
    ::App::LeaderboardRankItem Data;
    std::string ShowValue;
    HeadAction OnShowInfo;
};

// A ranking row, in two variants: with a challenge action (the arena's
// opponents: raw score, challenge button) or without (the leaderboards:
// score text and nickname).
class LeaderboardContentItemCtrl
    : public Oru::Core::UI::UIControllerOf<LeaderboardContentItemCtrl, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::UI::Text, Rank, "Rank");
    ORU_WIDGET(Vell::UI::Text, Name, "Name");
    ORU_WIDGET(Vell::Image, Head, "HeadBtn/Head");
    ORU_WIDGET(Vell::Image, HeadWin, "HeadBtn/HeadWin");
    ORU_WIDGET(Vell::Image, NickName, "NickName");
    ORU_WIDGET(Vell::UI::Text, RankValue, "RankValueGroup/RankValue");
    ORU_WIDGET(Vell::UI::Text, RankValue1, "RankValue1");
    ORU_WIDGET(Vell::Button, HeadBtn, "HeadBtn");
    ORU_WIDGET(Vell::Button, ChallengeBtn, "ChallengeBtn");
    ORU_WIDGET(Vell::UI::Text, ChallengeCost, "ChallengeBtn/ChallengeCost");

    void FillItem(const LeaderboardContentItem& data1, HeadAction headAct, ChallengeAction challengeAct);
    const ::App::LeaderboardRankItem& Data() const { return _data; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnChallengeTokenChanged(std::int64_t value);

    ChallengeAction _ChallengeAct;
    HeadAction _HeadAct;
    ::App::LeaderboardRankItem _data;
    Common::ItemHasEvent::ValueListener _onToken;
};

}  // namespace App::Runtime::Arena
