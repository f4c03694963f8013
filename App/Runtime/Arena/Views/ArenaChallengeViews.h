/*
 * Declares the token offer, the versus splash and the duel result, each as a controller that binds
 * widgets by their path in the prefab and a view that holds the behaviour. A path has to match the
 * prefab's hierarchy, and a renamed node needs the same change here. The splash and the result
 * take parameter objects, while the offer reads its content from the config tables.
 */
#pragma once
#include <memory>
#include <vector>

#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Async/Task.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Arena {

using Common::ArenaMatchViewParams;
// Declared only by name here; code that reads its fields needs the full definition.
struct ArenaBattleResultViewParams;

class ArenaCostTipViewController : public Oru::Core::UI::UIControllerOf<ArenaCostTipViewController> {
public:
    ORU_WIDGET(Vell::Image, QualityBg, "Panel/QualityBg");
    ORU_WIDGET(Vell::Image, Icon, "Panel/QualityBg/Icon");
    ORU_WIDGET(Vell::UI::Text, CostTxt, "Panel/CostTxt");
    ORU_WIDGET(Vell::Button, CancleBtn, "Panel/CancleBtn");
    ORU_WIDGET(Vell::Button, CertainBtn, "Panel/CertainBtn");
};

// The offer of one challenge token for the exchange cost.
class ArenaCostTipView : public Oru::Core::UI::UIViewOf<ArenaCostTipViewController> {
protected:
    // Buttons are wired once at creation, while the token and price are drawn again on each show.
    void OnCreate() override;
    void OnShow() override;
};

class ArenaMatchViewController : public Oru::Core::UI::UIControllerOf<ArenaMatchViewController> {
public:
    ORU_WIDGET(Vell::GameObject, Spine, "Spine");
    ORU_WIDGET(Vell::Image, Player1Head, "Player1/Head");
    ORU_WIDGET(Vell::Image, Player2Head, "Player2/Head");
    ORU_WIDGET(Vell::UI::Text, Player1Name, "Player1/Name");
    ORU_WIDGET(Vell::UI::Text, Player2Name, "Player2/Name");
};

// The versus splash while the challenge is answered: the duel starts once the
// animation has played and the server has admitted it; a refusal (the request's
// own time-out included) closes it with no duel.
class ArenaMatchView : public Oru::Core::UI::UIViewOf<ArenaMatchViewController, ArenaMatchViewParams> {
public:
    // Skeleton and animation share one name, but the first is the address to load and the second
    // is looked up inside the loaded data.
    static constexpr const char* kSkeleton = "BattlePGFX_143";
    static constexpr const char* kAnimation = "BattlePGFX_143";

protected:
    void OnShow() override;

private:
    void OnAnimationEnd();
    // Takes the view weakly, so a splash closed early is not kept alive by the wait.
    static Vell::Task<void> AwaitReply(std::weak_ptr<Oru::Core::UI::UIView> weak,
                                       std::shared_ptr<const ArenaMatchViewParams> p);

    // Set once the animation of the current show has ended, and reset by OnShow.
    bool completed_ = false;
    // Counts the shows, so that a completion can be matched to the show that started it.
    int showSerial_ = 0;
};

class ArenaBattleResultViewController
    : public Oru::Core::UI::UIControllerOf<ArenaBattleResultViewController> {
public:
    ORU_WIDGET(Vell::GameObject, Spine, "Spine");
    // The portrait sits below its frame's node, so hiding or moving the frame affects both.
    ORU_WIDGET(Vell::Image, Player1Head, "Player1/HeadWin/Head");
    ORU_WIDGET(Vell::Image, Player2Head, "Player2/HeadWin/Head");
    ORU_WIDGET(Vell::Image, Player1HeadWin, "Player1/HeadWin");
    ORU_WIDGET(Vell::Image, Player2HeadWin, "Player2/HeadWin");
    ORU_WIDGET(Vell::UI::Text, Player1Name, "Player1/Name");
    ORU_WIDGET(Vell::UI::Text, Player2Name, "Player2/Name");
    ORU_WIDGET(Vell::UI::Text, Player1Rank, "Player1/Rank");
    ORU_WIDGET(Vell::UI::Text, Player2Rank, "Player2/Rank");
    ORU_WIDGET(Vell::Transform, Rewards, "RewardRoot/Rewards");
    ORU_WIDGET(Vell::GameObject, RewardRoot, "RewardRoot");
    ORU_WIDGET(Vell::Button, HurtBtn, "HurtBtn");
};

// After a duel: both sides' points and their change, the rewards; closing it leaves the duel.
class ArenaBattleResultView
    : public Oru::Core::UI::UIViewOf<ArenaBattleResultViewController, ArenaBattleResultViewParams> {
public:
    static constexpr const char* kSkeleton = "ArenaBattleResultSpine";

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    // Not owned. It is taken from the parameters in OnShow and used by the hurt button and by
    // OnClose.
    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
    bool _isClosing = false;
    // Both colours are parsed in OnCreate, before the first show uses them.
    Vell::Color _winColor;
    Vell::Color _loseColor;
};

}  // namespace App::Runtime::Arena
