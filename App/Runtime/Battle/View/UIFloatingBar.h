/*
 * Holds the widget slots, the bound role and the values last shown for one floating bar. SetRole
 * comes before Init, which hides the bar if no role is bound. The time values are only stored
 * here: no method counts them down.
 */
#pragma once
#include <cstdint>
#include <string>

#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Battle {

class Role;
class RoleController;
class ObjectAgent;

// The small canvas over a role: HP, artifact charge, count-down, tips, layer
// row, special name. The role view decides whether it shows at all.
class UIFloatingBar : public Vell::Cloneable<UIFloatingBar, Vell::Behaviour> {
public:
    // FF_hpBar is the parent of the fills. In FFBattle, Init shows one of the two side fills:
    // FF_hpLayer for a friend, FF_hpenemyLayer otherwise.
    Vell::Ref<Vell::Image> FF_hpBar, FF_hpLayer, FF_hpenemyLayer, FF_hpMidLayer;
    Vell::Ref<Vell::RectTransform> FF_hpBarRect;
    Vell::Ref<Vell::UI::Text> FF_HPText, FF_SpecialName, layerText, FFTipsText;
    Vell::Ref<Vell::Image> shiledBar, energyBar, energLayer, timerBar, layerBar, layerLayer, layerMidLayer,
        titleImage;
    Vell::Ref<Vell::GameObject> elementBG, bar_arrow;
    Vell::Ref<Vell::CanvasGroup> canvasGroup;
    Vell::Ref<Vell::Canvas> canvas;

    Role* role = nullptr;
    RoleController* controller = nullptr;
    bool alwaysShow = false;
    // Kept as a fraction, where 1 is a full bar.
    float hpCurrentPercent = 1.0f;
    std::int64_t currHP = 0, maxHP = 0;
    float timerShowTime = 0.0f, allShowTime = 0.0f, HideBarTime = 0.0f;
    // The pair ShowLayerBar last drew, kept to skip repeats; Init sets it back to 0.
    int lastLayer = 0, lastMaxLayer = 0;

    void Awake() override;
    void OnDestroy() override;

    void SetRole(Role* r, RoleController* roleCtrl);
    void Init();
    void SetAlwaysShow(bool flag);
    void SetTimerShowTime(float showTimething);
    // Changes timerShowTime alone; allShowTime keeps what SetTimerShowTime gave it.
    void ChangeAllShowTime(float showTime) { timerShowTime = showTime; }
    void SetHideTime(float hideTime) { HideBarTime = hideTime; }
    void ShowTimerBar();
    void HideTimerBar();
    void ShowTipsText(const std::string& tips);
    void HideTipsText();
    void SetRoleSpecialName(const std::string& name);
    void SetRoleSpecialShow(bool show);
    void ShowLayerBar(int currLayer, int maxLayer);
    void HideLyaerBar();
    void ShowHP();
    void SetOrderInLayer(int order);
    void ShowHideArrow(bool isshow);
    void ShowTitleImage(const std::string& imgString);
    void SetStampIcon(const std::string&) {}
    void UpdateFaceCamera();
    void HPChangeHandler(std::int64_t curr, std::int64_t max);

    static std::string LongToString(std::int64_t numValue);

private:
    void LookUpParts();
    // The effect ShowTitleImage started last. The bar switches it off before starting another but
    // never deletes it.
    Battle::ObjectAgent* titleEffOA_ = nullptr;
};

}  // namespace App::Runtime::Battle
