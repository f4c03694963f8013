/*
 * Declares the block that shows a battle's cheats and fetters, together with its models, holders
 * and adapters. RefreshCheats is the entry point: it builds CheatsGridModel cells and
 * BattleFetterItemModel rows and passes them to the two adapters, which write them into reusable
 * holders. Each adapter owns its highlight state and ends the highlight from Update. The battle is
 * held as a raw pointer by both the block and the fetter adapter, so it must stay valid while
 * clicks can still arrive.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/CheatsGridModel.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/BattleScreens/BattleCheatsWidgets.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::BattleScreens {

using BattleModes::CheatsGridModel;

// One fetter row; a row whose cfg is null is skipped when bound.
struct BattleFetterItemModel {
    const cfg::Cheatsment::CheatsFetterCfg* cfg = nullptr;
    // Distinct cheats shown with this fetter, so a cheat held in three copies adds one.
    int num = 0;
    // Steps reached, counted from 1; 0 when none.
    int activeCount = 0;
};

// One reusable cheat cell; its content changes with each UpdateViews call while its click handler
// stays attached.
class BattleCheatsItemViewsHolder : public Oru::Core::UI::UICellOf<BattleCheatsItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Image, QualityBg, "Views/CubeBg");
    ORU_WIDGET(Vell::Image, Icon, "Views/Icon");
    ORU_WIDGET(Vell::UI::Text, Name, "Views/Name");
    ORU_WIDGET(Vell::Image, Fetter1, "Views/Fetter1");
    ORU_WIDGET(Vell::Image, Fetter2, "Views/Fetter2");
    ORU_WIDGET(Vell::Button, ShowTipsBtn, "Views");
    ORU_WIDGET(BattleCheatsStars, Stars, "Views/Stars");
    ORU_WIDGET(BattleCheatsProgress, Progress, "Views/Progress");
    ORU_WIDGET(Vell::GameObject, HighlightFx, "Views/HighlightFx");
    // The last item bound, kept as a copy because the click handler needs it after UpdateViews has
    // returned.
    CheatsGridModel Model;

    void OnCollected() override;
    void UpdateViews(const CheatsGridModel& item, bool highlight);
};

// Fills the cheat cells and times their highlight, which can carry over from one SetItems call to
// the next.
class BattleCheatsItemGridAdapter
    : public Vell::Cloneable<BattleCheatsItemGridAdapter,
                             Vell::RecyclingListAdapter<CheatsGridModel, BattleCheatsItemViewsHolder>> {
public:
    // An empty highlight list keeps the one that is still lit.
    void SetItems(std::vector<CheatsGridModel> items, const std::vector<int>& newOrStarRiseCheats);
    const std::vector<int>& NewOrStarRiseCheats() const { return _newOrStarRiseCheats; }

protected:
    void UpdateViewsHolder(BattleCheatsItemViewsHolder& holder, const CheatsGridModel& item) override;
    void Update() override;
    void Remap(const Vell::RefRemap& remap) override;

private:
    void HideShown();

    // Cheat ids to light; emptied when the highlight ends, so it also decides whether a cell bound
    // later lights up.
    std::vector<int> _newOrStarRiseCheats;
    // Effects switched on since the last hide, including those of holders that have since been
    // given another item.
    std::vector<Vell::Ref<Vell::GameObject>> _currShowingSpine;
    // True from a non-empty highlight list until Update ends it; while false, Update does nothing.
    bool _isPlayingSpine = false;
    double _beginTime = 0;
};

// One reusable fetter row; the adapter fills it and replaces its click handler at each binding.
class BattleFetterItemViewsHolder : public Oru::Core::UI::UICellOf<BattleFetterItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, Name, "Name");
    ORU_WIDGET(Vell::Image, Icon, "Icon");
    ORU_WIDGET(Vell::UI::Text, Num, "Num");
    ORU_WIDGET(Vell::Button, ShowDetail, "Bg");
    ORU_WIDGET(Vell::GameObject, HighlightFx, "HighlightFx");
    ORU_WIDGET(Vell::UI::Text, HaveNum, "FetterNumBg/Num");
    // Each greyed widget has its own token to hand to SetGrey, so name, icon and number do not
    // share one. They are created with the holder and so are not null.
    std::shared_ptr<int> greyToken = std::make_shared<int>(0);
    std::shared_ptr<int> iconGreyToken = std::make_shared<int>(0);
    std::shared_ptr<int> numGreyToken = std::make_shared<int>(0);
};

// Fills the fetter rows; its highlight starts afresh with each SetItems call.
class BattleFetterListAdapter
    : public Vell::Cloneable<BattleFetterListAdapter,
                             Vell::RecyclingListAdapter<BattleFetterItemModel, BattleFetterItemViewsHolder>> {
public:
    void SetItems(BattleModes::IBaseBattleSystem* battleSystem, std::vector<BattleFetterItemModel> items,
                  const std::vector<int>& upLevelFetters, bool IsForceOpen);
    const std::vector<int>& UpLevelFetters() const { return _upLevelFetters; }

protected:
    void UpdateViewsHolder(BattleFetterItemViewsHolder& holder, const BattleFetterItemModel& item) override;
    void Update() override;
    void Remap(const Vell::RefRemap& remap) override;

private:
    void HideShown();

    std::vector<int> _upLevelFetters;
    std::vector<Vell::Ref<Vell::GameObject>> _currPlayingSpine;
    double _beginTime = 0;
    bool _isplaying = false;
    // Not owned; copied into each row's click handler, and may be null when the list is forced
    // open.
    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
    bool _isForceOpen = false;
};

// The owned cheats of a battle as a grid, their fetters as a list, and the two totals.
class BattleCheatsGrid : public Oru::Core::UI::UIControllerOf<BattleCheatsGrid, Vell::Behaviour> {
public:
    // The member bears its type's own name, so the type is written with its namespace to keep the
    // two apart.
    ORU_WIDGET(BattleScreens::BattleCheatsItemGridAdapter, BattleCheatsItemGridAdapter, "CheatsGrid");
    ORU_WIDGET(BattleScreens::BattleFetterListAdapter, BattleFetterListAdapter, "FetterList");
    ORU_WIDGET(Vell::UI::Text, CheatsTotalNum, "CheatsTotalNum");
    ORU_WIDGET(Vell::UI::Text, FetterTotalNum, "FetterTotalNum");
    // Set by RefreshCheats and null before it; until then clicks do nothing unless IsForceOpen is
    // set.
    BattleModes::IBaseBattleSystem* BattleSystem = nullptr;
    // Must be set before RefreshCheats, which passes its value on to the fetter rows; cheat cells
    // read it at the click instead.
    bool IsForceOpen = false;

    // Replaces the content of both lists and the totals. The two id lists affect only
    // highlighting.
    void RefreshCheats(BattleModes::IBaseBattleSystem* battleSystem,
                       const std::vector<BattleModes::BattleCheats>& Cheats, std::int64_t CheatsLimit,
                       const std::vector<int>& newOrStarRiseCheats, const std::vector<int>& upLevelFetters);
    void OnCheatsGridItemClicked(const CheatsGridModel& item);
};

// Rebuilds a battle screen's block from the battle's own cheats; a battle
// without cheats leaves it as it is.
void RefreshBattleCheats(const Vell::Ref<BattleCheatsGrid>& grid, Common::IBaseBattleSystem* battle,
                         const std::vector<int>& newOrStarRiseCheats, const std::vector<int>& upLevelFetters);

// How long a new cheat or a raised fetter stays lit, in real seconds.
inline constexpr double kCheatsHighlightSeconds = 2.8;

// Opens the fetter popup over a running battle, or over none when forced.
void OpenFetterInfo(BattleModes::IBaseBattleSystem* battleSystem, int fetterId, int num, bool isForceOpen);
// Opens the cheat popup likewise.
void OpenCheatsInfo(BattleModes::IBaseBattleSystem* battleSystem, int cheatId, bool isForceOpen);

}  // namespace App::Runtime::BattleScreens
