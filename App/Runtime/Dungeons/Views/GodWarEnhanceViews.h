#pragma once
#include <cstdint>

#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Dungeons {

class GodWarDungeonModel;
class GodWarDungeonSystem;

namespace GodWarViews {
// A filled slot: "Unlock/QualityBg", "Unlock/Icon" and "Unlock/Level" of the
// cell; a tap on the quality frame opens the enhancement's tip.
void FillOwnedEnhance(const Vell::Ref<Vell::Transform>& cell, const BattleModes::EnhanceData& e);
}  // namespace GodWarViews

class EnhanceTipsViewParam : public Oru::Core::UI::UIViewParam {
public:
    BattleModes::EnhanceData EnhanceData;
};

class EnhanceTipsViewController : public Oru::Core::UI::UIControllerOf<EnhanceTipsViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, NameAndLevel, "Panel/NameAndLevel");
    ORU_WIDGET(Vell::UI::Text, AttrName, "Panel/AttrName");
    ORU_WIDGET(Vell::UI::Text, Value, "Panel/Value");
};

// One held enhancement: its name, level and total bonus.
class EnhanceTipsView : public Oru::Core::UI::UIViewOf<EnhanceTipsViewController, EnhanceTipsViewParam> {
protected:
    void OnShow() override;
};

class GiveUpEnhanceHintViewController
    : public Oru::Core::UI::UIControllerOf<GiveUpEnhanceHintViewController> {
public:
    ORU_WIDGET(Vell::Button, NextLoginNotTipBtn, "Panel/NextLoginNotTipBtn");
    ORU_WIDGET(Vell::GameObject, SelectTrans, "Panel/NextLoginNotTipBtn/SelectTrans");
    ORU_WIDGET(Vell::Button, CancelBtn, "Panel/CancelBtn");
    ORU_WIDGET(Vell::Button, ConfirmBtn, "Panel/ConfirmBtn");
};

// Asks before a pick is given up, with a switch that stops asking while the game runs.
class GiveUpEnhanceHintView : public Oru::Core::UI::UIViewOf<GiveUpEnhanceHintViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshSwitch();
};

class SelectEnhanceViewController : public Oru::Core::UI::UIControllerOf<SelectEnhanceViewController> {
public:
    ORU_WIDGET(Vell::Transform, HaveEnhanceGroup, "Panel/HaveEnhanceGroup");
    ORU_WIDGET(Vell::Transform, EnhancePool, "Panel/EnhancePool");
    ORU_WIDGET(Vell::UI::Text, CurrEnhanceDesc, "Panel/CurrEnhanceDesc");
    ORU_WIDGET(Vell::UI::Text, RemainCount, "Panel/RemainCount");
    ORU_WIDGET(Vell::Button, CancelBtn, "Panel/CancelBtn");
    ORU_WIDGET(Vell::Button, ConfirmBtn, "Panel/ConfirmBtn");
};

// The pick of one offered enhancement, while points remain.
class SelectEnhanceView : public Oru::Core::UI::UIViewOf<SelectEnhanceViewController> {
public:
    std::int32_t CurrSelectEnhance() const { return _currSelectEnhance; }
    void Select(std::int32_t id);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void KeepSelectionOffered();
    void RefreshHave();
    void RefreshPool();
    void RefreshInfo();
    void OnGiveUp();
    void OnChoose();

    GodWarDungeonModel* _model = nullptr;
    GodWarDungeonSystem* _system = nullptr;
    std::int32_t _currSelectEnhance = 0;
};

class ReplaceEnhanceViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::int32_t CurrSelectEnhance = 0;
};

class ReplaceEnhanceViewController : public Oru::Core::UI::UIControllerOf<ReplaceEnhanceViewController> {
public:
    ORU_WIDGET(Vell::Transform, EnhanceGroup, "Panel/EnhanceGroup");
    ORU_WIDGET(Vell::Button, CancelBtn, "Panel/CancelBtn");
    ORU_WIDGET(Vell::Button, ConfirmBtn, "Panel/ConfirmBtn");
};

// Which held enhancement a new one replaces when every usable slot is full.
class ReplaceEnhanceView
    : public Oru::Core::UI::UIViewOf<ReplaceEnhanceViewController, ReplaceEnhanceViewParam> {
public:
    std::int32_t ReplaceEnhance() const { return _replaceEnhance; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshGroup();

    GodWarDungeonModel* _model = nullptr;
    std::int32_t _currSelectEnhance = 0;
    std::int32_t _replaceEnhance = 0;
};

}  // namespace App::Runtime::Dungeons
