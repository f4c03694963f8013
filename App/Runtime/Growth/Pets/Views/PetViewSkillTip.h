/*
 * Splits the talent tip into the data to show, the widgets bound by path, and the view that joins
 * the two. A caller fills the parameter and passes it to Open.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

class PetViewSkillTipParam : public Oru::Core::UI::UIViewParam {
public:
    // Borrowed, not owned. When null, OnShow returns before it paints anything.
    const cfg::Talent::TalentSkillCfg* SkillCfg = nullptr;
    bool IsUnLock = false;
    // Only feeds the lock text. IsUnLock alone decides whether the lock shows and the two are not
    // compared, so the caller must keep them in step.
    std::int32_t UnlockLevel = 0;
    std::int32_t PetId = 0;
};

class PetViewSkillTipController : public Oru::Core::UI::UIControllerOf<PetViewSkillTipController> {
public:
    ORU_WIDGET(Vell::Image, SkillIcon, "Panel/SkillIcon");
    ORU_WIDGET(Vell::UI::Text, SkillName, "Panel/SkillName");
    ORU_WIDGET(Vell::GameObject, LockGme, "Panel/LockGme");
    ORU_WIDGET(Vell::UI::Text, LockTxt, "Panel/LockGme/LockTxt");
    ORU_WIDGET(Vell::UI::Text, SkillDescriptstion, "Panel/SkillDescriptstion");
};

// One talent of a pet: its icon, name, text and, while locked, the level that unlocks it.
class PetViewSkillTip : public Oru::Core::UI::UIViewOf<PetViewSkillTipController, PetViewSkillTipParam> {
public:
    static void Open(const PetViewSkillTipParam& param);

protected:
    void OnShow() override;
};

}  // namespace App::Runtime::Growth
