/*
 * Fills an alert from its parameters, wires its buttons and supplies the pop animations for
 * opening and closing. OnShow sets texts, icons and visibility first and then replaces the click
 * listeners, which reach the view only through a weak pointer. Controls missing from the layout
 * are skipped.
 */
#include "Oru/App/Views/AlertView.h"

#include <algorithm>
#include <cctype>

#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Oru/Core/Extensions/Services/TextExtension.h"
#include "Oru/Core/Extensions/StringExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Async/TransformTweens.h"
#include "Vell/Async/Tween.h"

namespace Oru::App::Views {
namespace {

using Vell::Ref;

// Matches by prefix, so "UIMask" and "UIMaskTop" both count; rfind from position 0 looks only at
// the start of the name.
bool IsMaskChild(const Ref<Vell::Transform>& child) {
    return child->name().rfind("UIMask", 0) == 0;
}

using Core::Extensions::GameObjectExtension::SetShown;

void SetIcon(const Ref<Vell::Image>& image, const Ref<Vell::Sprite>& sprite) {
    if (!image.IsAlive()) return;
    // Without a sprite the whole object is hidden, so no empty image shows. The native size is
    // taken after the sprite is set because it depends on it.
    image->gameObject()->SetActive(sprite.IsSet());
    if (!sprite.IsSet()) return;
    image->sprite(sprite);
    image->SetNativeSize();
}

void SetText(const Ref<Vell::UI::Text>& label, const std::string& text, bool fit) {
    if (!label.IsAlive()) return;
    label->text(text);
    if (fit) Core::Extensions::TextExtension::FitPreferredWidth(label);
}

}  // namespace

ORU_REGISTER_VIEW(AlertView);

// An absent title, an empty one and one of spaces only all count as blank.
bool IsBlankText(const std::optional<std::string>& text) {
    return Core::Extensions::StringExtension::IsNullOrEmptyOrWhiteSpace(
        text ? Core::Extensions::MaybeText(*text) : std::nullopt);
}

// Fades the group in and shrinks each child from 1.2 to its normal scale, leaving masks unscaled.
// The tweens run on after the call; the return value is their length.
float PopInAnimation(Core::UI::UIController& controller, float duration) {
    Ref<Vell::CanvasGroup> group = controller.canvasGroup;
    if (group.IsAlive()) {
        // Starts from the current alpha, so a half-faded view continues without a jump. The group
        // is checked at each step because it may be destroyed while the tween runs.
        Vell::Tween::FromTo<float>(group->alpha, 1.0f, duration, [group](float a) {
            if (group.IsAlive()) group->alpha = a;
        }).SetUpdate(Vell::TimeKind::Realtime);
    }
    const Ref<Vell::Transform> t = controller.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const Ref<Vell::Transform> child = t->GetChild(i);
        if (IsMaskChild(child)) continue;
        // Stops tweens still running on the child, which would otherwise fight the new one over
        // its scale.
        Vell::Tween::KillAll(child.get());
        child->localScale(Vell::Vector3(1.2f, 1.2f, 1.2f));
        Vell::TweenScale(child, Vell::Vector3(1, 1, 1), duration).SetUpdate(Vell::TimeKind::Realtime);
    }
    return duration;
}

// The reverse of the pop-in: alpha goes to 0 and the children grow from their present scale to
// 1.2.
float PopOutAnimation(Core::UI::UIController& controller, float duration) {
    Ref<Vell::CanvasGroup> group = controller.canvasGroup;
    if (group.IsAlive()) {
        Vell::Tween::FromTo<float>(group->alpha, 0.0f, duration, [group](float a) {
            if (group.IsAlive()) group->alpha = a;
        }).SetUpdate(Vell::TimeKind::Realtime);
    }
    const Ref<Vell::Transform> t = controller.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const Ref<Vell::Transform> child = t->GetChild(i);
        if (IsMaskChild(child)) continue;
        Vell::TweenScale(child, Vell::Vector3(1.2f, 1.2f, 1.2f), duration)
            .SetUpdate(Vell::TimeKind::Realtime);
    }
    return duration;
}

void AlertView::OnShow() {
    const auto param = this->param();
    AlertViewController& c = *controller();
    if (c.txtTitle.IsAlive()) {
        const bool hasTitle = !IsBlankText(param->title);
        // Hides the title's parent, so whatever else sits in that row disappears with the text.
        if (auto row = c.txtTitle->transform()->parent(); row.IsAlive())
            row->gameObject()->SetActive(hasTitle);
        c.txtTitle->text(param->title.value_or(""));
    }
    SetText(c.txtContent, param->content.value_or(""), false);
    SetText(c.btnConfirmText, param->btnConfirmText, true);
    SetText(c.btnCancelText, param->btnCancelText, true);
    SetIcon(c.btnConfirmIcon, param->btnConfirmIcon);
    SetIcon(c.btnCancelIcon, param->btnCancelIcon);
    const Ref<Vell::Transform> t = c.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const Ref<Vell::Transform> child = t->GetChild(i);
        // Needs the exact name here, unlike the prefix test of the animations.
        if (child->name() != "UIMask") continue;
        if (auto mask = child->gameObject()->GetComponent<Vell::Button>(); mask.IsAlive())
            mask->interactable(param->maskInteractable);
    }
    SetShown(c.btnClose, param->showCloseButton);
    SetShown(c.btnCancel, !param->onlyOneButton);

    // Listeners hold the view weakly, so they do not keep it alive, and a click after it is gone
    // closes nothing.
    const std::weak_ptr<Core::UI::UIView> weak = weak_from_this();
    auto close = [weak] {
        if (auto self = weak.lock()) self->Close();
    };
    if (c.btnClose.IsAlive()) {
        // OnShow may run again on the same controls; without this, one click would fire the old
        // listeners too.
        c.btnClose->onClick.RemoveAllListeners();
        // The button owns its listeners, so they must not hold it.
        Vell::Button* btn = c.btnClose.get();
        c.btnClose->onClick.AddListener([btn, close] {
            btn->onClick.RemoveAllListeners();
            close();
        });
    }
    if (c.btnConfirm.IsAlive()) {
        c.btnConfirm->onClick.RemoveAllListeners();
        // The button owns its listeners, so they must not hold it.
        Vell::Button* btn = c.btnConfirm.get();
        c.btnConfirm->onClick.AddListener([btn, close, param] {
            // With dontCloseOnConfirm the view stays open and the listener stays in place, so
            // every click runs the callback again; the quit alerts of LoginSystem rely on this.
            // Otherwise the listeners go first, so a second click during the closing animation
            // does nothing, and the callback runs after Close().
            if (!param->dontCloseOnConfirm) {
                btn->onClick.RemoveAllListeners();
                close();
            }
            if (param->btnConfirmCallback) param->btnConfirmCallback();
        });
    }
    if (c.btnCancel.IsAlive()) {
        c.btnCancel->onClick.RemoveAllListeners();
        // The button owns its listeners, so they must not hold it.
        Vell::Button* btn = c.btnCancel.get();
        c.btnCancel->onClick.AddListener([btn, close, param] {
            // Cancel has no stay-open option: it disarms the button, closes the view and then runs
            // the callback if there is one.
            btn->onClick.RemoveAllListeners();
            close();
            if (param->btnCancelCallback) param->btnCancelCallback();
        });
    }
}

float AlertView::OnShowAnimation() {
    return PopInAnimation(*controller(), 0.2f);
}
float AlertView::OnCloseAnimation() {
    return PopOutAnimation(*controller(), 0.2f);
}

}  // namespace Oru::App::Views
