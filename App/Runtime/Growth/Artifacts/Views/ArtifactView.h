/*
 * Declares a screen in two parts: a controller that ties named members to widget paths, and a view
 * that holds the state and behaviour on top of it. The view keeps a list of design rows and an
 * index into it, and the details, level-up, star-up and to-battle parts all concern the row at
 * that index. Refreshing is split by area, so a change can redraw the list, the details or the
 * attribute texts separately. The four protected overrides are the points where the UI framework
 * drives the view.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactModelCtrl.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Tween.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth::Artifacts {

class ArtifactModel;
class ArtifactSystem;

class ArtifactViewController : public Oru::Core::UI::UIControllerOf<ArtifactViewController> {
public:
    // Each entry gives a widget type, the member name and a slash-separated path. The path is
    // plain text, so renaming or moving a node in the layout has to be matched here by hand.
    ORU_WIDGET(Vell::Canvas, BgCanvas, "BgCanvas");
    ORU_WIDGET(Vell::UI::Text, Name, "Panel/Name");
    ORU_WIDGET(Vell::Image, QualityKey, "Panel/QualityKey");
    ORU_WIDGET(Vell::UI::Text, Level, "Panel/Level");
    ORU_WIDGET(Vell::Transform, StarGroup, "Panel/StarGroup");
    ORU_WIDGET(Artifacts::ArtifactModelCtrl, ArtifactModelCtrl, "Panel/ArtifactModelCtrl");
    ORU_WIDGET(Vell::Button, RuleBtn, "Panel/RuleBtn");
    ORU_WIDGET(Vell::Button, LeftBtn, "Panel/LeftBtn");
    ORU_WIDGET(Vell::Button, RightBtn, "Panel/RightBtn");
    // One child per artifact, copies of the first.
    ORU_WIDGET(Vell::Transform, ArtifactGroup1, "Panel/Scro/ArtifactGroup1");
    // The drop-down panel: each child holds "ArtifactItem" and the item "Name".
    ORU_WIDGET(Vell::Transform, ArtifactGroup2, "Panel/ArtifactContentGme/Scroll/ArtifactGroup2");
    // Parent of ArtifactGroup2 and DropBtn2 by path, so a rename here has to be repeated in both
    // of theirs.
    ORU_WIDGET(Vell::GameObject, ArtifactContentGme, "Panel/ArtifactContentGme");
    ORU_WIDGET(Vell::Button, DropBtn1, "Panel/DropBtn1");
    ORU_WIDGET(Vell::Button, DropBtn2, "Panel/ArtifactContentGme/DropBtn2");
    ORU_WIDGET(Vell::Button, ToBattleBtn, "Panel/ToBattleBtn");
    // A plain object where ToBattleBtn is a Button, so this entry gives no click to bind.
    ORU_WIDGET(Vell::GameObject, ToBattledBtn, "Panel/ToBattledBtn");
    ORU_WIDGET(Vell::UI::Text, AttrDesc, "Panel/AttrDesc");
    ORU_WIDGET(Vell::Transform, UpLevelCostGroup, "Panel/UpLevelCostGroup");
    ORU_WIDGET(Vell::Button, UpLevelBtn, "Panel/UpLevelBtn");
    ORU_WIDGET(Vell::UI::Text, UpLevelBtnDesc, "Panel/UpLevelBtn/Text");
    // The level-up gain effect.
    ORU_WIDGET(Vell::CanvasGroup, Arrow, "Panel/Arrow");
    ORU_WIDGET(Vell::UI::Text, ChangeValue, "Panel/Arrow/ChangeValue");
    ORU_WIDGET(Vell::GameObject, UpLevelRedDot, "Panel/UpLevelBtn/RedDot");
    ORU_WIDGET(Vell::GameObject, NotHave1, "Panel/NotHave1");
    ORU_WIDGET(Vell::UI::Text, SkillDesc, "Panel/SkillDesc");
    ORU_WIDGET(Vell::GameObject, SkillTip, "Panel/SkillTip");
    // The UpStarCost and CostOrigin widgets form two parallel slots with the same parts: button,
    // background, icon, number and the two effects. A change to the layout of one usually needs
    // the same change in the other.
    ORU_WIDGET(Vell::Button, UpStarCostBtn, "Panel/UpStarCostBtn");
    ORU_WIDGET(Vell::Image, UpStarCostBg, "Panel/UpStarCostBtn/Bg");
    ORU_WIDGET(Vell::Image, UpStarCostIcon, "Panel/UpStarCostBtn/Icon");
    ORU_WIDGET(Vell::UI::Text, UpStarCostNum, "Panel/UpStarCostBtn/Num");
    ORU_WIDGET(Vell::Button, CostOriginBtn, "Panel/CostOriginBtn");
    ORU_WIDGET(Vell::Image, CostOriginBg, "Panel/CostOriginBtn/Bg");
    ORU_WIDGET(Vell::Image, CostOriginIcon, "Panel/CostOriginBtn/Icon");
    ORU_WIDGET(Vell::UI::Text, CostOriginNum, "Panel/CostOriginBtn/Num");
    ORU_WIDGET(Vell::Button, UpStarBtn, "Panel/UpStarBtn");
    ORU_WIDGET(Vell::UI::Text, UpStarBtnDesc, "Panel/UpStarBtn/Text");
    ORU_WIDGET(Vell::GameObject, UpStarRedDot, "Panel/UpStarBtn/RedDot");
    ORU_WIDGET(Vell::GameObject, NotHave2, "Panel/NotHave2");
    ORU_WIDGET(Vell::GameObject, UpStarCostSSREffect, "Panel/UpStarCostBtn/SSREffect");
    ORU_WIDGET(Vell::GameObject, UpStarCostUREffect, "Panel/UpStarCostBtn/UREffect");
    ORU_WIDGET(Vell::GameObject, CostOriginSSREffect, "Panel/CostOriginBtn/SSREffect");
    ORU_WIDGET(Vell::GameObject, CostOriginUREffect, "Panel/CostOriginBtn/UREffect");
    ORU_WIDGET(Vell::UI::Text, AddAttackDesc, "Panel/AddAttackDesc");
    ORU_WIDGET(Vell::UI::Text, AddHpDesc, "Panel/AddHpDesc");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(Vell::Button, ArtifactDungeonBtn, "Panel/ArtifactDungeonBtn");
    ORU_WIDGET(Vell::ScrollRect, Scro, "Panel/Scro");
};

// Every artifact of the design data, owned ones first and the better quality
// before, with the selected one's details and its level-up, star-up and
// to-battle actions.
class ArtifactView : public Oru::Core::UI::UIViewOf<ArtifactViewController> {
public:
    std::int32_t SelectedId() const;
    // The row is handed out as a bare pointer: it belongs to the design tables, and the receiver
    // must not delete it.
    const cfg::ArtifactCfg* SelectedCfg() const;

    void RefreshArtifactGroup();
    // The default for the continuation is an empty std::function, which throws when called, so it
    // has to be tested first. It receives the view as an argument and so needs no captured pointer
    // to it.
    void RefreshArtifactInfo(std::function<void(ArtifactView&)> then = {});
    void RefreshAttrAndSkill();
    void RefreshAddAttrDesc();
    // Takes a position in the list, not an artifact id; SelectedId gives the id.
    void ChangeSelectIndex(std::int32_t index);
    // Scrolls the strip so that the item's centre comes to the view's centre.
    void Nevigate(const Vell::Ref<Vell::Transform>& item);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void OnUpLevel();
    void OnUpStar();
    void OnToBattle();
    void OnShowRule();
    void OnOpenArtifactDungeon();
    void Step(int by);
    void RefreshRest();
    void FillGroup(const Vell::Ref<Vell::Transform>& group, bool dropDown);
    void ShowGain(float gain);
    void NevigateToSelected();

    // Bare pointers that start as null and carry no ownership.
    ArtifactModel* _artifactModel = nullptr;
    ArtifactSystem* _artifactSystem = nullptr;
    // Rows are borrowed, not copied. The order matters, because _currSelectArtifactIndex is a
    // position in this vector: after a re-sort the same index can mean another artifact.
    std::vector<const cfg::ArtifactCfg*> _artifactCfgs;
    std::int32_t _currSelectArtifactIndex = 0;
    Common::ItemManager::ValueListener balance_;
    // Goes with balance_: a flag beside the listener lets the code tell whether there is a
    // registration to undo.
    bool listening_ = false;
    // Held as a member so that the sequence can still be reached after the call that started it
    // has returned.
    Vell::Sequence _arrowTween;
};

}  // namespace App::Runtime::Growth::Artifacts
