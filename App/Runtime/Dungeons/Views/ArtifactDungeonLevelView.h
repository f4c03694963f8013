/*
 * Declares the screen of one dungeon's levels, its recycled row cell and the list adapter between
 * them. The view passes config row pointers to the adapter, which hands each one to a cell through
 * UpdateItemInfo; the cell calls back into the view's static helpers for its rewards and lock
 * state. Config rows are borrowed throughout, never owned or changed.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Dungeons/ArtifactDungeonBattleSystem.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Dungeons {

class ArtifactDungeonModel;

// A level row: difficulty, recommended power, the entry cost on the challenge button, and the reward strip.
class ArtifactDungeonLevelViewItemViewsHolder
    : public Oru::Core::UI::UICellOf<ArtifactDungeonLevelViewItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, _diffcultTxt, "Views/DiffcultDes");
    ORU_WIDGET(Vell::Transform, _rewards, "Views/Rewards");
    ORU_WIDGET(Vell::Button, _challengeBtn, "Views/ChallengeBtn");
    ORU_WIDGET(Vell::Image, _costImg, "Views/ChallengeBtn/itemIcon");
    ORU_WIDGET(Vell::UI::Text, _costTxt, "Views/ChallengeBtn/CostTxt");
    ORU_WIDGET(Vell::UI::Text, _power, "Views/Power/PowerTxt");
    ORU_WIDGET(Vell::GameObject, _powerGme, "Views/Power");
    ORU_WIDGET(Vell::GameObject, _lock, "Views/Lock");
    ORU_WIDGET(Vell::GameObject, _lockBtn, "Views/LockBtn");

    // Called again whenever the cell is reused for another row, so it has to overwrite what the
    // previous level left behind.
    void UpdateItemInfo(const cfg::ArtifactDungeonLevelCfg* data);
    void ChallengeBtnOnclick() const;

protected:
    void OnCollected() override;

private:
    // The level now shown, and the one a tap challenges; null makes the tap do nothing.
    const cfg::ArtifactDungeonLevelCfg* _data = nullptr;
    // Looked up again on each UpdateItemInfo. May be null, which PassingLevel turns into 0.
    const ArtifactDungeonModel* _artifactDungeonModel = nullptr;
};

class ArtifactDungeonLevelViewListAdapter
    : public Vell::Cloneable<ArtifactDungeonLevelViewListAdapter,
                             Vell::RecyclingListAdapter<const cfg::ArtifactDungeonLevelCfg*,
                                                        ArtifactDungeonLevelViewItemViewsHolder>> {
protected:
    void UpdateViewsHolder(ArtifactDungeonLevelViewItemViewsHolder& holder,
                           const cfg::ArtifactDungeonLevelCfg* const& item) override {
        holder.UpdateItemInfo(item);
    }
    // Passes the adapter's own references through the given remap, so that a clone points at its
    // own widgets.
    void Remap(const Vell::RefRemap& remap) override;
};

class ArtifactDungeonLevelViewController
    : public Oru::Core::UI::UIControllerOf<ArtifactDungeonLevelViewController> {
public:
    ORU_WIDGET(Vell::Image, ArtifactIcon, "Top/ArtifactIcon");
    ORU_WIDGET(Vell::UI::Text, ArtfactName, "Top/ArtfactName");
    ORU_WIDGET(Vell::UI::Text, ArtifactDes, "Top/ArtifactDes");
    ORU_WIDGET(Vell::Image, ItemIcon, "Top/Currency/ItemIcon");
    ORU_WIDGET(Vell::UI::Text, ItemNum, "Top/Currency/ItemNum");
    ORU_WIDGET(Vell::Button, TipBtn, "TipBtn");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
    ORU_WIDGET(Vell::Button, TokenBtn, "TokenBtn");
    ORU_WIDGET(Vell::Button, ShopBtn, "ShopBtn");
    ORU_WIDGET(ArtifactDungeonLevelViewListAdapter, LevelViewListAdapter, "LevelList");
};

// One dungeon's levels, each challenged through the pre-battle preparation.
class ArtifactDungeonLevelView
    : public Oru::Core::UI::UIViewOf<ArtifactDungeonLevelViewController, ArtifactDungeonLevelViewParams> {
public:
    // A level's reward strip: its first-pass rewards, then the distinct ids of its drops.
    struct RewardCell {
        std::int32_t ItemId = 0;
        // The first-pass count; none for a drop.
        std::int64_t Num = 0;
        // Decides whether the count and the first-pass badge are shown.
        bool FirstReward = false;
    };
    // Static and built from the config row alone, so a cell can call it without a view and the
    // result does not depend on the player's progress.
    static std::vector<RewardCell> RewardCells(const cfg::ArtifactDungeonLevelCfg& level);
    // The level open for challenge in a dungeon; 0 (nothing sent for it) locks every row.
    static std::int32_t PassingLevel(const ArtifactDungeonModel* model, std::int32_t dungeonId);

    // Null until OnShow has read the param, and still null if the view was opened without a
    // dungeon.
    const cfg::ArtifactDungeonCfg* Dungeon() const { return _artifactDungeon; }

protected:
    void OnCreate() override;
    void OnShow() override;
    // Updates just the currency count; the rows and their locks are rebuilt in OnShow.
    void OnFocus() override;

private:
    void RefreshView();
    void RefreshItemNum();
    void TipBtnOnclick();
    void TokenBtnOnclick();
    void ShopBtnOnclick();

    // Borrowed from the config tables through the view's param and replaced on each show.
    const cfg::ArtifactDungeonCfg* _artifactDungeon = nullptr;
};

}  // namespace App::Runtime::Dungeons
