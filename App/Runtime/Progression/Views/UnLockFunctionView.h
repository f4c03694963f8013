#pragma once
#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Task.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Progression {

class UnLockFunctionViewParam : public Oru::Core::UI::UIViewParam {
public:
    const cfg::Chapter::MainViewLockBtnCfg* LockBtnCfg = nullptr;
};

class UnLockFunctionViewController : public Oru::Core::UI::UIControllerOf<UnLockFunctionViewController> {
public:
    ORU_WIDGET(Vell::Image, FunctionImg, "Panel/FunctionImg");
    ORU_WIDGET(Vell::UI::Text, FunctionName, "Panel/FunctionName");
    ORU_WIDGET(Vell::UI::Text, FunctionDes, "Panel/FunctionDes");
};

// Announces a function just unlocked; a touch outside closes it, and closing
// runs the function's guide, if it has one, before the seven-day login may open.
class UnLockFunctionView
    : public Oru::Core::UI::UIViewOf<UnLockFunctionViewController, UnLockFunctionViewParam> {
public:
    static constexpr const char* UnLockFunctionViewAtlasName = "UnLockFunctionViewAtlas";

    // Opens the popup with the row, as chapter progression asks.
    static void Open(const cfg::Chapter::MainViewLockBtnCfg& row);

protected:
    Vell::Task<void> OnPreload() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    static Vell::Task<void> AfterClose(const cfg::Chapter::MainViewLockBtnCfg* row);

    std::shared_ptr<UnLockFunctionViewParam> _param;
};

}  // namespace App::Runtime::Progression
