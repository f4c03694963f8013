#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactModelCtrl.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth::Artifacts {

class ArtifactModel;
class ArtifactSystem;

class ArtifactViewController : public Oru::Core::UI::UIControllerOf<ArtifactViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Name, "Panel/Name");
    ORU_WIDGET(Vell::Image, QualityKey, "Panel/QualityKey");
    ORU_WIDGET(Vell::UI::Text, Level, "Panel/Level");
    ORU_WIDGET(Vell::Transform, StarGroup, "Panel/StarGroup");
    ORU_WIDGET(Vell::Transform, ArtifactModelCtrl, "Panel/ArtifactModelCtrl");
    ORU_WIDGET(Vell::Button, LeftBtn, "Panel/LeftBtn");
    ORU_WIDGET(Vell::Button, RightBtn, "Panel/RightBtn");
    // One child per artifact, copies of the first.
    ORU_WIDGET(Vell::Transform, ArtifactGroup1, "Panel/Scro/ArtifactGroup1");
    ORU_WIDGET(Vell::Button, ToBattleBtn, "Panel/ToBattleBtn");
    ORU_WIDGET(Vell::GameObject, ToBattledBtn, "Panel/ToBattledBtn");
    ORU_WIDGET(Vell::UI::Text, AttrDesc, "Panel/AttrDesc");
    ORU_WIDGET(Vell::Transform, UpLevelCostGroup, "Panel/UpLevelCostGroup");
    ORU_WIDGET(Vell::Button, UpLevelBtn, "Panel/UpLevelBtn");
    ORU_WIDGET(Vell::UI::Text, UpLevelBtnDesc, "Panel/UpLevelBtn/Text");
    ORU_WIDGET(Vell::GameObject, UpLevelRedDot, "Panel/UpLevelBtn/RedDot");
    ORU_WIDGET(Vell::GameObject, NotHave1, "Panel/NotHave1");
    ORU_WIDGET(Vell::UI::Text, SkillDesc, "Panel/SkillDesc");
    ORU_WIDGET(Vell::GameObject, SkillTip, "Panel/SkillTip");
    ORU_WIDGET(Vell::Image, UpStarCostIcon, "Panel/UpStarCostBtn/Icon");
    ORU_WIDGET(Vell::UI::Text, UpStarCostNum, "Panel/UpStarCostBtn/Num");
    ORU_WIDGET(Vell::Image, CostOriginIcon, "Panel/CostOriginBtn/Icon");
    ORU_WIDGET(Vell::UI::Text, CostOriginNum, "Panel/CostOriginBtn/Num");
    ORU_WIDGET(Vell::Button, UpStarBtn, "Panel/UpStarBtn");
    ORU_WIDGET(Vell::UI::Text, UpStarBtnDesc, "Panel/UpStarBtn/Text");
    ORU_WIDGET(Vell::GameObject, UpStarRedDot, "Panel/UpStarBtn/RedDot");
    ORU_WIDGET(Vell::GameObject, NotHave2, "Panel/NotHave2");
    ORU_WIDGET(Vell::UI::Text, AddAttackDesc, "Panel/AddAttackDesc");
    ORU_WIDGET(Vell::UI::Text, AddHpDesc, "Panel/AddHpDesc");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
};

// Every artifact of the design data, owned ones first and the better quality
// before, with the selected one's details and its level-up, star-up and
// to-battle actions.
class ArtifactView : public Oru::Core::UI::UIViewOf<ArtifactViewController> {
public:
    std::int32_t SelectedId() const;

    void RefreshArtifactGroup();
    void RefreshArtifactInfo();
    void RefreshAttrAndSkill();
    void RefreshAddAttrDesc();
    void ChangeSelectIndex(std::int32_t index);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void OnUpLevel();
    void OnUpStar();
    void OnToBattle();
    void Step(int by);
    void RefreshAll();

    ArtifactModel* _artifactModel = nullptr;
    ArtifactSystem* _artifactSystem = nullptr;
    std::vector<const cfg::ArtifactCfg*> _artifactCfgs;
    std::int32_t _currSelectArtifactIndex = 0;
    Common::ItemManager::ValueListener balance_;
    bool listening_ = false;
    Artifacts::ArtifactModelCtrl model_;
};

}  // namespace App::Runtime::Growth::Artifacts
