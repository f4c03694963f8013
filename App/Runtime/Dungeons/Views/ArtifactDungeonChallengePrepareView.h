#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "App/Runtime/BattleModes/BattleTipViewParams.h"
#include "App/Runtime/BattleModes/SkillItem.h"
#include "App/Runtime/BattleScreens/BattleCheatsGrid.h"
#include "App/Runtime/Dungeons/Views/DungeonPrepareRules.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/ButtonLongPress.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleModes {
class DungeonBattlePrepareSystem;
class DungeonBattlePrepareModel;
}  // namespace App::Runtime::BattleModes

namespace App::Runtime::Dungeons {

using BattleModes::ArtifactDungeonChallengePrepareViewParams;

// A cheat cell of the preparation's grids; a tap chooses, takes out or shows it by the item's kind,
// a long press shows it.
class ArtifactDungeonChallengePrepareViewCheatsHolder
    : public Oru::Core::UI::UICellOf<ArtifactDungeonChallengePrepareViewCheatsHolder> {
public:
    ORU_WIDGET(Vell::Button, _btn, "");
    ORU_WIDGET(Vell::ButtonLongPress, _itemBtnLongPress, "");
    ORU_WIDGET(Vell::Image, _iconBg, "Views/IconBG");
    ORU_WIDGET(Vell::Image, _icon, "Views/Icon");
    ORU_WIDGET(Vell::UI::Text, _cheatsLevel, "Views/level");
    ORU_WIDGET(Vell::UI::Text, _cheatsName, "Views/name");
    ORU_WIDGET(Vell::UI::Text, _costNum, "Views/cost/num");
    ORU_WIDGET(Vell::Image, _fetter1, "Views/Fetter1");
    ORU_WIDGET(Vell::Image, _fetter2, "Views/Fetter2");
    ArtifactGungeonCheatsItem Item;

    void SetData(const ArtifactGungeonCheatsItem& item);
    // 1: the detail popup; 2: the cheat's first-level popup.
    void ShowTip(int kind) const;

protected:
    void OnCollected() override;

private:
    void OnClick() const;
    void OnLongPress() const;
};

class ArtifactDungeonChallengePrepareViewCheatsGirdAdapter
    : public Vell::Cloneable<ArtifactDungeonChallengePrepareViewCheatsGirdAdapter,
                             Vell::RecyclingListAdapter<ArtifactGungeonCheatsItem,
                                                        ArtifactDungeonChallengePrepareViewCheatsHolder>> {
protected:
    void UpdateViewsHolder(ArtifactDungeonChallengePrepareViewCheatsHolder& holder,
                           const ArtifactGungeonCheatsItem& item) override;
    void Remap(const Vell::RefRemap& remap) override;
};

class ArtifactDungeonChallengePrepareViewController
    : public Oru::Core::UI::UIControllerOf<ArtifactDungeonChallengePrepareViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, TitleTxt, "Panel/TitleTxt");
    ORU_WIDGET(Vell::Button, TipBtn, "Panel/TipBtn");
    ORU_WIDGET(Vell::UI::Text, CheatsPointProcessTxt, "Panel/Cheats/CheatsPointProcessTxt");
    ORU_WIDGET(Vell::Button, CheatsSettingBtn, "Panel/Cheats/CheatsSettingBtn");
    ORU_WIDGET(Vell::UI::Text, CheatsRelationTxt, "Panel/Cheats/CheatsRelationTxt");
    ORU_WIDGET(ArtifactDungeonChallengePrepareViewCheatsGirdAdapter, CheatsGirdAdapter,
               "Panel/Cheats/CheatsGird");
    ORU_WIDGET(BattleScreens::BattleFetterListAdapter, ListAdapter, "Panel/Cheats/FetterList");
    ORU_WIDGET(Vell::UI::Text, SkillCountTxt, "Panel/Skill/SkillCountTxt");
    ORU_WIDGET(Vell::UI::Text, SkillProcessTxt, "Panel/Skill/SkillProcessTxt");
    ORU_WIDGET(Vell::Button, SkillSettingBtn, "Panel/Skill/SkillSettingBtn");
    ORU_WIDGET(Vell::Transform, SkillItemRoot, "Panel/Skill/SkillItemRoot");
    ORU_WIDGET(Vell::Button, ChallengeBtn, "Panel/ChallengeBtn");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
};

// What a mode's fight takes along: the chosen cheats with their fetters and
// the chosen skills against the mode's budgets, and the way to change them.
class ArtifactDungeonChallengePrepareView
    : public Oru::Core::UI::UIViewOf<ArtifactDungeonChallengePrepareViewController,
                                     ArtifactDungeonChallengePrepareViewParams> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshView();
    void RefreshSkillInfo();
    void BackBtnOnclick();
    void CheatsSettingBtnOnclick();
    void SkillSettingBtnOnclick();
    void ChallengeBtnOnclick();
    void TipBtnOnclick();
    static void ShowSkillTip(BattleModes::BattleSkillInfo* info);

    BattleModes::DungeonBattlePrepareSystem* _dungeonBattlePrepareSystem = nullptr;
    BattleModes::DungeonBattlePrepareModel* _dungeonBattlePrepareModel = nullptr;
    // Each binds its slot's button to itself: never moved.
    std::vector<std::unique_ptr<BattleModes::SkillItem>> _skillItems;
    std::function<void()> _tipBtnAct;
};

// Opens another screen by its registered name; a build without it logs and goes on.
bool OpenPrepareScreen(const char* name, std::shared_ptr<Oru::Core::UI::UIViewParam> param = {});
// The chosen skills in slot order: row 1, the hero's slot, then row 2.
std::vector<BattleModes::BattleSkillInfo*> PrepareSkillSlots(BattleModes::DungeonBattlePrepareModel& model);
// Wraps every child of `root` as a skill slot, once.
void WrapSkillSlots(const Vell::Ref<Vell::Transform>& root, BattleModes::IBaseBattleSystem* battle,
                    std::function<void(BattleModes::BattleSkillInfo*)> onClick,
                    std::vector<std::unique_ptr<BattleModes::SkillItem>>& out);
void FillSkillSlots(BattleModes::DungeonBattlePrepareModel& model,
                    std::vector<std::unique_ptr<BattleModes::SkillItem>>& items);
// Writes a budget's "used/allowance" in its colour.
void SetProcessText(const Vell::Ref<Vell::UI::Text>& text, int max, int left);

}  // namespace App::Runtime::Dungeons
