/*
 * Shows the unlock popup for one config row and, once it is closed, hands over to that row's
 * guide. Open wraps the row in a parameter, OnShow keeps that parameter and fills the widgets from
 * it, and OnClose passes the row on to AfterClose. The row is held by pointer throughout, so it
 * has to stay valid until the popup has closed.
 */
#include "App/Runtime/Progression/Views/UnLockFunctionView.h"

#include <functional>
#include <memory>

#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/Views/AtlasWait.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;

}  // namespace

ORU_REGISTER_VIEW(UnLockFunctionView);

void UnLockFunctionView::Open(const cfg::Chapter::MainViewLockBtnCfg& row) {
    auto p = std::make_shared<UnLockFunctionViewParam>();
    p->LockBtnCfg = &row;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(UnLockFunctionView), p).Forget();
}

Vell::Task<void> UnLockFunctionView::OnPreload() {
    co_await UIView::OnPreload();
    // One that never loads opens the popup without its art, rather than never.
    co_await Common::WaitForSpriteAtlas(UnLockFunctionViewAtlasName, "UnLockFunctionView");
}

void UnLockFunctionView::OnShow() {
    UIView::OnShow();
    // Kept before the early return below, so that OnClose still finds the row when the widgets
    // could not be filled.
    _param = param();
    const auto& c = controller();
    const cfg::Chapter::MainViewLockBtnCfg* row = _param->LockBtnCfg;
    if (!c.IsAlive() || row == nullptr) return;
    if (c->FunctionDes.IsAlive()) c->FunctionDes->text(row->ShowText);
    if (c->FunctionName.IsAlive()) c->FunctionName->text(row->FunctionName);
    StaticHelper::SetImageSpriteByRes(c->FunctionImg, row->IconAtlasName, row->IconName);
}

void UnLockFunctionView::OnClose() {
    UIView::OnClose();
    AfterClose(_param ? _param->LockBtnCfg : nullptr).Forget();
}

// Static and given the row as an argument, so the coroutine touches no member of the view and can
// outlast it while the guide runs.
Vell::Task<void> UnLockFunctionView::AfterClose(const cfg::Chapter::MainViewLockBtnCfg* row) {
    if (row != nullptr && row->GuideId >= 1 && BattleModes::Hooks().runDesignGuide)
        co_await BattleModes::Hooks().runDesignGuide(row->GuideId);
    // Cleared only after the awaited guide has ended; a row with a GuideId below 1 clears it at
    // once.
    if (auto* chapters = SystemOf<ChapterSystem>()) chapters->IsShowFunctionLockView = false;
}

void UnLockFunctionView::OnDestroy() {
    UIView::OnDestroy();
    ResManager::Unload(UnLockFunctionViewAtlasName);
}

}  // namespace App::Runtime::Progression
