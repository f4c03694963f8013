#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "App/Runtime/Arena/Views/LeaderboardContentItemCtrl.h"
#include "App/Runtime/Common/Views/PetAnimationCtrl.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Arena {

// The hero and artifact models of the podium, drawn by their own features;
// the composition root sets them. Unset, the nodes show without a model.
struct LeaderboardModelDisplays {
    std::function<void(const Vell::Ref<Vell::Transform>& root, const ::App::LeaderboardRankItem& item)>
        ShowHero;
    std::function<void(const Vell::Ref<Vell::Transform>& root, std::int32_t artifactCid)> ShowArtifact;
    // Back to the idle pose.
    std::function<void(const Vell::Ref<Vell::Transform>& root)> SetIdle;

    static LeaderboardModelDisplays& Instance();
};

// One podium place: the entry's hero, artifact and pet models.
class LeaderboardHeroItemCtrl
    : public Oru::Core::UI::UIControllerOf<LeaderboardHeroItemCtrl, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::Transform, HeroAnimationCtrl, "Hero");
    ORU_WIDGET(Vell::Transform, ArtifactModelCtrl, "Artifact");
    ORU_WIDGET(Common::PetAnimationCtrl, PetAnimationCtrl, "PetAniCtrl");

    void FillItem(const LeaderboardContentItem* showData);
    void ResetHeroAnimation();
};

class LeaderboardHerosCtrl : public Oru::Core::UI::UIControllerOf<LeaderboardHerosCtrl, Vell::Behaviour> {
public:
    ORU_WIDGET(LeaderboardHeroItemCtrl, One, "One");
    ORU_WIDGET(LeaderboardHeroItemCtrl, Two, "Two");
    ORU_WIDGET(LeaderboardHeroItemCtrl, Three, "Three");

    // The first three entries, one per place; a place without one shows none.
    void FillItem(const std::vector<LeaderboardContentItem>& showData);
    void ResetHeroAnimation();
};

// One podium name plate.
class LeaderboardRankItemCtrl
    : public Oru::Core::UI::UIControllerOf<LeaderboardRankItemCtrl, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::UI::Text, Name, "Name");
    ORU_WIDGET(Vell::UI::Text, RankValue, "RankValue");
    ORU_WIDGET(Vell::Button, InfoBtn, "InfoBtn");
    ORU_WIDGET(Vell::Image, NickName, "NickName");

    void FillItem(const LeaderboardContentItem* showData, HeadAction onShowInfo);

protected:
    void Awake() override;

private:
    std::optional<LeaderboardContentItem> _showData;
    HeadAction _onShowInfo;
};

class LeaderboardRankInfoCtrl
    : public Oru::Core::UI::UIControllerOf<LeaderboardRankInfoCtrl, Vell::Behaviour> {
public:
    ORU_WIDGET(LeaderboardRankItemCtrl, One, "One");
    ORU_WIDGET(LeaderboardRankItemCtrl, Two, "Two");
    ORU_WIDGET(LeaderboardRankItemCtrl, Three, "Three");

    void FillItem(const std::vector<LeaderboardContentItem>& showData, const HeadAction& onShowInfo);
};

}  // namespace App::Runtime::Arena
