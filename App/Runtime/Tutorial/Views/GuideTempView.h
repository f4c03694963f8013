#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Runtime/Tutorial/GuideTempViewParam.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Cancellation.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Timer.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Unmask.h"

namespace cfg {
struct GuideStep;
}

namespace Oru::App::UI {

class GuideTempViewController : public Core::UI::UIControllerOf<GuideTempViewController> {
public:
    ORU_WIDGET(Vell::GameObject, goClick, "goClick");
    ORU_WIDGET(Vell::Unmask, unmask, "goClick/unmask");
    ORU_WIDGET(Vell::RectTransform, rtTarget, "goClick/rtTarget");
    ORU_WIDGET(Vell::RectTransform, rtAnimation, "goClick/rtAnimation");
    ORU_WIDGET(Vell::Button, btn, "goClick/unmask/btn");
    ORU_WIDGET(Vell::GameObject, goDialog, "goDialog");
    ORU_WIDGET(Vell::Button, btnDialog, "goDialog/btnDialog");
    ORU_WIDGET(Vell::UI::Text, txtDialog, "goDialog/txtDialog");
    ORU_WIDGET(Vell::GameObject, goNext, "goDialog/goNext");
    ORU_WIDGET(Vell::GameObject, goTips, "goTips");
    ORU_WIDGET(Vell::UI::Text, txtTips, "goTips/Parent/txtTips");
    ORU_WIDGET(Vell::GameObject, goImage, "goImage");
    ORU_WIDGET(Vell::Image, Image, "goImage/Image");
    ORU_WIDGET(Vell::Button, GoImageBtn, "goImage/GoImageBtn");
    ORU_WIDGET(Vell::GameObject, goRole, "goRole");
    ORU_WIDGET(Vell::RectTransform, HoleTransform, "goClick/HoleTransform");
    ORU_WIDGET(Vell::Unmask, obviousUnmask, "goClick/obviousUnmask");
    ORU_WIDGET(Vell::RectTransform, rtObviousArrow, "goClick/rtObviousArrow");
    ORU_WIDGET(Vell::Button, btnObvious, "goClick/btnObvious");
    // The images of the dim mask are this node's children.
    ORU_WIDGET(Vell::Transform, MaskList, "MaskList");
    ORU_WIDGET(Vell::Image, imgTips, "goTips/Parent/imgTips");
    // The character's skeletal-animation node: the tips box is placed next to it.
    ORU_WIDGET(Vell::RectTransform, skeletonGraphic, "goRole/skeletonGraphic");
};

// The tutorial overlay: shows the steps of one guide group over the other
// screens (dim mask, hole and finger over the widget to tap, dialogue, tips,
// picture, guide character, highlighted widgets with an arrow), advances on
// the player's taps and ends the group through the tutorial driver.
class GuideTempView : public Core::UI::UIViewOf<GuideTempViewController, GuideTempViewParam> {
public:
    // A step as the overlay keeps it: a copy, so no design-data row is held.
    struct Step {
        std::int32_t Id = 0;
        std::string EnterAction, LeaveAction, NextAddCondition, FocusView, Dialog, ImageRes;
        std::vector<std::int32_t> Type;
        float OpenFocusViewWaitMaxTime = 0.0f;
        std::vector<std::string> ClickTarget;
        float HandRotation = 0.0f;
        Vell::Vector2 HandOffset;
        std::int32_t TipType = 0;
        float TipYoffset = 0.0f;
        float ImageAlpha = 0.0f;
        float MaskAlpha = 0.0f;
        static Step Of(const cfg::GuideStep& row);
    };

    // The step on screen (or being set up), 0 before the first.
    std::int32_t CurrentStepId() const { return _current ? _current->Id : 0; }
    // An advance is running: "next" triggers are ignored until it is done.
    bool IsAdvancing() const { return _advancing; }

    void StartNextGuide();
    void EndGuide();
    void OnClickBtnDialog();
    void OnNextBtnClick();

    // Placement next to a widget, in the rect's parent's local space.
    Vell::Vector2 GetSafePos(const Vell::Ref<Vell::RectTransform>& rect,
                             const Vell::Ref<Vell::RectTransform>& target, bool turn) const;
    float GetScreenY(const Vell::RectTransform& rect) const;
    float GetYScale() const;
    bool CheckYIsInScreenRange(const Vell::RectTransform& rect, float y) const;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    struct AdvanceGuard;
    enum Part : std::int32_t { Dialog = 0, Click = 1, Tips = 2, Highlight = 3, Role = 4, Picture = 5 };
    struct Flags {
        bool dialog = false, click = false, tips = false, role = false, highlight = false, picture = false;
    };

    static Vell::Task<void> Advance(std::weak_ptr<GuideTempView> weak);
    // False once the group has ended on the way.
    static Vell::Task<bool> SetClickTarget(std::weak_ptr<GuideTempView> weak, Step step);
    static Vell::Task<bool> SetObviousTarget(std::weak_ptr<GuideTempView> weak, Step step);
    static Vell::Task<void> AfterHoleTap(std::weak_ptr<GuideTempView> weak, std::string condition,
                                         float limit);
    static Vell::Task<void> RunStepAction(std::string name, Vell::CancellationToken token);
    static Vell::Task<void> SetImage(std::weak_ptr<GuideTempView> weak, Step step);
    // The node at a path under the safe area, looked up every frame until it exists.
    static Vell::Task<Vell::Ref<Vell::RectTransform>> FindTarget(std::weak_ptr<GuideTempView> weak,
                                                                 std::string path);
    // Waits until the node is active or a function guide's limit is reached;
    // true when the wait timed out.
    static Vell::Task<bool> WaitActive(std::weak_ptr<GuideTempView> weak, Vell::Ref<Vell::RectTransform> node,
                                       float limit);

    static std::shared_ptr<GuideTempView> Live(const std::weak_ptr<GuideTempView>& weak);
    std::weak_ptr<GuideTempView> Weak();
    void OnHoleTap(const std::string& condition, float limit);
    void SetDialogText(const std::string& content);
    void SetTip(const Step& step, const Vell::Ref<Vell::RectTransform>& anchor);
    void SetObviousArrow(const Vell::Ref<Vell::RectTransform>& arrow,
                         const Vell::Ref<Vell::RectTransform>& target);
    void HideGuideObjs();
    void SetMaskAlpha(float alpha);
    // Whether the dim mask takes the presses that miss the hole.
    void SetMaskBlocks(bool blocks);
    void OpenTimer();
    void ResetTimer();
    bool TimedOut(float limit) const;

    std::vector<Step> _remaining;
    std::optional<Step> _previous;
    std::optional<Step> _current;
    std::int32_t _groupId = 0;
    bool _isFuncGuide = false;
    Flags _flags;
    Vell::Ref<Vell::RectTransform> _tipsNode;
    Vell::Ref<Vell::RectTransform> _clickTarget;
    std::vector<Vell::Ref<Vell::Image>> _maskImages;
    bool _timerOpen = false;
    double _waitTime = 0.0;
    Vell::Timer _timer;
    bool _advancing = false;
    // Counts the showings, so that a late guard of an earlier one changes nothing.
    int _showing = 0;
    bool _ended = false;
    // Ends the waits of this showing when the overlay closes.
    std::unique_ptr<Vell::CancellationTokenSource> _cancel;
};

}  // namespace Oru::App::UI
