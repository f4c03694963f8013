/*
 * Installs the guide-task model and system, and decides what a tap on the main screen's guide-task
 * button does. The tap handler finds the system through IGuideTaskQueries at tap time and does
 * nothing while there is no current task with a row.
 */
#include "App/Runtime/Tutorial/GuideTaskInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/GuideTaskQueries.h"
#include "App/Runtime/Tutorial/GuideTaskModel.h"
#include "App/Runtime/Tutorial/GuideTaskSystem.h"
#include "Oru/Core/UI/UIManager.h"

namespace App::Runtime::Tutorial {

void InstallGuideTask(Common::FeatureInstall& install) {
    // The bar's tap: claim a finished task, or open the finger guide at its second step.
    install.MainScreen("Bottom/GuideTaskBtn", [] {
        auto* chain = GameArchitecture::Interface().GetUtility<Common::IGuideTaskQueries>();
        if (chain == nullptr || chain->CurrentTaskCfg() == nullptr) return;
        if (!chain->IsCurrentTaskReceived() && chain->CurrentTaskProgress() >= chain->CurrentTaskTarget()) {
            chain->ClaimCurrentTask();
            return;
        }
        if (chain->IsGuideShowing()) {
            const auto ui = Oru::Core::UI::UIManager::Instance();
            const bool overlayUp =
                ui.IsAlive() && ui->SafeAreaRT.IsAlive() && ui->SafeAreaRT->Find("GuideTaskView").IsAlive();
            if (overlayUp) return;
            // The flag is still set but no overlay exists; clear it, or the late-frame check would
            // go on refusing to open one.
            chain->StopGuide();
        }
        // This only arms the guide: the system's late-frame check opens it, once the task's
        // condition holds.
        chain->StepIndex(2);
        chain->IsOpenGuide(true);
    });
    install.Model<GuideTaskModel>();
    install.System<GuideTaskSystem, Common::IGuideTaskQueries>();
}

}  // namespace App::Runtime::Tutorial
