/*
 * Fills and animates two text windows: a popup that pops in and out, and a drawer that fades while
 * its children slide. Texts come from the param on each OnShow, so an instance shown again takes
 * its new opener's texts and scrolls back to the start. The popup's buttons do nothing but close
 * it, so they are wired once, in OnCreate.
 */
#include "Oru/App/Views/MessageViews.h"

#include "Oru/App/Views/AlertView.h"
#include "Oru/App/Views/HypertextComponent.h"
#include "Vell/Async/Tween.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::App::Views {
namespace {

using Vell::Ref;

// Runs during static initialisation; the comma operator only gives the constant a value.
// SettingView.cpp does the same, so the registration has to stand being repeated.
[[maybe_unused]] const bool hypertextRegistered = (RegisterHypertextComponent(), true);

// Moving the content is not enough: a scroll still gliding from the last reading would carry it
// off again.
void ToStart(const Ref<Vell::ScrollRect>& scroll) {
    if (!scroll.IsAlive()) return;
    if (scroll->content.IsAlive()) scroll->content->anchoredPosition(Vell::Vector2(0, 0));
    scroll->StopMovement();
}

// Hides the label's whole row for an empty title, and shows it again for the next one that has
// text.
void SetTitle(const Ref<Vell::UI::Text>& label, const std::string& title) {
    if (!label.IsAlive()) return;
    if (auto row = label->transform()->parent(); row.IsAlive()) row->gameObject()->SetActive(!title.empty());
    label->text(title);
}

// Returns the duration as the animation's length. Going out, a 1920 high view sends its children
// to y = -2020; coming in, they go to 0 from wherever they stand. Without a rect the height counts
// as 0.
float Slide(Core::UI::UIController& controller, float toAlpha, bool out, float duration) {
    Ref<Vell::CanvasGroup> group = controller.canvasGroup;
    if (group.IsAlive()) {
        Vell::Tween::FromTo<float>(group->alpha, toAlpha, duration, [group](float a) {
            if (group.IsAlive()) group->alpha = a;
        }).SetUpdate(Vell::TimeKind::Realtime);
    }
    const Ref<Vell::Transform> t = controller.transform();
    auto rect = t.As<Vell::RectTransform>();
    const float height = rect.IsSet() ? rect->rect().height : 0.0f;
    for (int i = 0; i < t->childCount(); ++i) {
        const Ref<Vell::RectTransform> child = t->GetChild(i).As<Vell::RectTransform>();
        // A prefix test: "UIMask" and "UIMask2" stay in place, "MyUIMask" would slide.
        if (!child.IsSet() || child->name().rfind("UIMask", 0) == 0) continue;
        if (!out) Vell::Tween::KillAll(child.get());
        const float from = child->anchoredPosition().y;
        const float to = out ? -(height + 100.0f) : 0.0f;
        Vell::Tween::FromTo<float>(from, to, duration, [child](float y) {
            if (child.IsAlive()) child->anchoredPosition(Vell::Vector2(child->anchoredPosition().x, y));
        }).SetUpdate(Vell::TimeKind::Realtime);
    }
    return duration;
}

}  // namespace

ORU_REGISTER_VIEW(MessagePopupView);
ORU_REGISTER_VIEW(MessageDrawerView);

void MessagePopupView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    const std::weak_ptr<Core::UI::UIView> weak = weak_from_this();
    auto close = [weak] {
        if (auto self = weak.lock()) self->Close();
    };
    if (c->btnClose.IsAlive()) c->btnClose->onClick.AddListener(close);
    if (c->btnConfirm.IsAlive()) c->btnConfirm->onClick.AddListener(close);
}

void MessagePopupView::OnShow() {
    const auto param = this->param();
    const auto& c = controller();
    SetTitle(c->txtTitle, param->title);
    if (c->txtContent.IsAlive()) {
        c->txtContent->text(param->content);
        // A reused popup must not answer for its earlier opener.
        c->txtContent->RemoveListeners();
        c->txtContent->OnClick(param->Act);
    }
    ToStart(c->scrollRect);
}

float MessagePopupView::OnShowAnimation() {
    return PopInAnimation(*controller(), 0.2f);
}
float MessagePopupView::OnCloseAnimation() {
    return PopOutAnimation(*controller(), 0.2f);
}

void MessageDrawerView::OnShow() {
    const auto param = this->param();
    const auto& c = controller();
    if (c->txtTitle.IsAlive()) c->txtTitle->text(param->title);
    if (c->txtContent.IsAlive()) c->txtContent->text(param->content);
    ToStart(c->scrollRect);
}

float MessageDrawerView::OnShowAnimation() {
    return Slide(*controller(), 1.0f, false, 0.5f);
}
float MessageDrawerView::OnCloseAnimation() {
    return Slide(*controller(), 0.0f, true, 0.5f);
}

}  // namespace Oru::App::Views
