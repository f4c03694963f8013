#pragma once
#include <functional>

#include "Vell/Core/GameObject.h"
#include "Vell/Math/FixedPoint.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Battle {
class Skill;
}

namespace App::Runtime::Model {
struct BattleSkillInfo;
}

namespace App::Runtime::BattleModes {

class IBaseBattleSystem;
using Model::BattleSkillInfo;

// One skill slot of a battle screen: its icon, stars and cooldown.
class SkillItem {
public:
    // `IsTriggerBtn`: a tap opens the skill's tip, or runs `customOnclick` when given.
    SkillItem(Vell::Ref<Vell::GameObject> root, IBaseBattleSystem* battleSystem, bool IsShowCd,
              bool IsTriggerBtn, std::function<void(BattleSkillInfo*)> customOnclick = {});

    void SetSkillInfo(BattleSkillInfo* battleSkillInfo);
    // Called by the owning screen every frame.
    void RefreshCD();

private:
    void OnClick();

    Vell::Ref<Vell::GameObject> _root;
    Vell::Ref<Vell::GameObject> _nullGme;
    Vell::Ref<Vell::GameObject> _infoGme;
    BattleSkillInfo* _battleSkillInfo = nullptr;
    Vell::Ref<Vell::Image> _bgIcon;
    Vell::Ref<Vell::Image> _icon;
    Vell::Ref<Vell::Transform> _starTran;
    Vell::Ref<Vell::Transform> _starMaxTran;
    Vell::Ref<Vell::GameObject> _cDRoot;
    Vell::Ref<Vell::UI::Text> _cdText;
    Vell::Ref<Vell::Image> _cdImg;
    std::function<void(BattleSkillInfo*)> _customOnclick;
    IBaseBattleSystem* battleSystem_ = nullptr;
    bool isTriggerBtn_ = false;
    bool cdShown_ = false;
    // The cooldown last drawn, so an unchanged one is not drawn again.
    const Battle::Skill* shownSkill_ = nullptr;
    Vell::FP shownLeft_{};
    int shownFull_ = 0;
};

}  // namespace App::Runtime::BattleModes
