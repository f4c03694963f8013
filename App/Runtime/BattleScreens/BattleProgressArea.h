/*
 * Declares the battle's status strip, which is bound to one battle at a time by Init and then
 * keeps its progress texts current from Update. It only borrows the battle, so the pointer has to
 * stay valid for as long as updates run.
 */
#pragma once
#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/Component.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Slider.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {

// The battle's time and progress, the run level and the pause button.
class BattleProgressArea : public Oru::Core::UI::UIControllerOf<BattleProgressArea, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::UI::Text, FairyStoneNum, "FairyStoneNum");
    ORU_WIDGET(Vell::UI::Text, ProcessTimeText, "ProcessTimeText");
    ORU_WIDGET(Vell::UI::Text, ProcessTimeRatioText, "ProcessTimeRatioText");
    ORU_WIDGET(Vell::UI::Text, Level, "StatusBar/Level");
    ORU_WIDGET(Vell::Slider, ExpSlider, "StatusBar/ExpSlider");
    ORU_WIDGET(Vell::Button, PauseBtn, "PauseBtn");
    ORU_WIDGET(Vell::GameObject, StatusBar, "StatusBar");

    void Init(Common::IBaseBattleSystem* battleSystem);
    void RefreshProgress();
    void RefreshExp();
    void OnPauseGame();

protected:
    void Awake() override;
    void Update() override;

private:
    // Null until Init; every method that reads the battle does nothing while it is null.
    Common::IBaseBattleSystem* _battleSystem = nullptr;
    // The stamp of the texts now on screen; -1 means none are drawn for this battle yet.
    std::int64_t shownStamp_ = -1;
};

}  // namespace App::Runtime::BattleScreens
