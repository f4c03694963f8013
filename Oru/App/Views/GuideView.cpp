/*
 * Shows the guide overlay for one group: loads the group's step ids, handles clicks on the dialog
 * and types out its text. Ending the overlay clears the driver's showing flag, which lets
 * GuideSystem look for the next group.
 */
#include "Oru/App/Views/GuideView.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "Oru/App/Views/GuideSystem.h"
#include "Oru/Core/UI/Components/Typewriter.h"

namespace Oru::App::Views {
namespace {

using Core::UI::Components::TypewriterExtension::IsSkippable;
using Core::UI::Components::TypewriterExtension::SetTypingText;
using Core::UI::Components::TypewriterExtension::SkipTyping;

// A text of 20 characters takes about 2 seconds.
constexpr float kSecondsPerCharacter = 0.1f;

bool Shows(const Vell::Ref<Vell::GameObject>& node) {
    return node.IsAlive() && node->activeSelf();
}

}  // namespace

ORU_REGISTER_VIEW(GuideView);

void GuideView::OnCreate() {
    UIView::OnCreate();
    ControllerAs<GuideViewController>("GuideViewController");
}

void GuideView::OnShow() {
    const auto p = ParamAs<GuideViewParam>("GuideViewParam");
    if (!p) return;
    _groupId = p->groupId;
    // Drops the steps of an earlier showing; an unknown group or missing tables leave the list
    // empty.
    _steps.clear();
    const cfg::Tables* tables = Config::ConfigManager::Tables();
    if (const cfg::GuideGroup* group =
            tables && tables->TbGuide() ? tables->TbGuide()->GetOrDefault(_groupId) : nullptr)
        for (const cfg::GuideStep& step : group->StepList) _steps.push_back(step.Id);
    // Each showing adds one more listener, as the framework always did.
    if (const auto& c = controller(); c.IsAlive() && c->btnDialog.IsAlive())
        c->btnDialog->onClick.AddListener(Core::UI::BindWeak(this, &GuideView::OnClickBtnDialog));
    StartNextGuide();
}

void GuideView::OnClickBtnDialog() {
    const auto& c = controller();
    // While text is still typing, a click only completes it; the next click moves on.
    if (c.IsAlive() && c->txtDialog.IsAlive() && IsSkippable(c->txtDialog)) {
        SkipTyping(c->txtDialog);
        return;
    }
    StartNextGuide();
}

void GuideView::EndGuide() {
    Close();
    // Uses Current, so closing the overlay does not create a driver that is already gone.
    if (GuideSystem* system = GuideSystem::Current()) system->IsGuideShowing(false);
}

// Empty content leaves the old text standing. Tips and dialog are tested separately, so both
// receive the text if both are active.
void GuideView::SetDialogText(const std::string& content) {
    if (content.empty()) return;
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (Shows(c->goTips) && c->txtTips.IsAlive()) c->txtTips->text(content);
    if (Shows(c->goDialog) && c->txtDialog.IsAlive()) {
        // The next mark stays hidden until typing ends; the callback holds its own reference and
        // tests it, as the node may be gone by then.
        if (c->goNext.IsAlive()) c->goNext->SetActive(false);
        const Vell::Ref<Vell::GameObject> next = c->goNext;
        SetTypingText(c->txtDialog, content, kSecondsPerCharacter, [next] {
            if (next.IsAlive()) next->SetActive(true);
        });
    }
}

}  // namespace Oru::App::Views
