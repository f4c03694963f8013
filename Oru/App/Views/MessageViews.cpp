#include "Oru/App/Views/MessageViews.h"

#include "Oru/App/Views/AlertView.h"
#include "Oru/App/Views/HypertextComponent.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Async/Tween.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::App::Views {
namespace {

using Vell::Ref;

[[maybe_unused]] const bool registered = [] {
    RegisterHypertextComponent();
    auto p = Vell::ComponentRegistry::Register<MessagePopupViewController>("MessagePopupViewController");
    Core::UI::UIController::DeclareSettings(p);
    p.Reference("btnClose", &MessagePopupViewController::btnClose, "Panel/BtnClose")
        .Reference("btnConfirm", &MessagePopupViewController::btnConfirm)
        .Reference("txtTitle", &MessagePopupViewController::txtTitle, "Panel/Title/TxtTitle")
        .Reference("txtContent", &MessagePopupViewController::txtContent, "Panel/Scroll/Content/TxtContent")
        .Reference("scrollRect", &MessagePopupViewController::scrollRect, "Panel/Scroll");
    auto d = Vell::ComponentRegistry::Register<MessageDrawerViewController>("MessageDrawerViewController");
    Core::UI::UIController::DeclareSettings(d);
    d.Reference("txtTitle", &MessageDrawerViewController::txtTitle, "Panel/TxtTitle")
        .Reference("txtContent", &MessageDrawerViewController::txtContent, "Panel/Scroll/Content/TxtContent")
        .Reference("scrollRect", &MessageDrawerViewController::scrollRect, "Panel/Scroll");
    Core::UI::UIViewRegistry::Register<MessagePopupView, MessagePopupViewController, MessagePopupViewParam>(
        Core::UI::UIViewInfo("MessagePopupView"));
    return Core::UI::UIViewRegistry::Register<MessageDrawerView, MessageDrawerViewController,
                                              MessageDrawerViewParam>(
        Core::UI::UIViewInfo("MessageDrawerView"));
}();

void ToStart(const Ref<Vell::ScrollRect>& scroll) {
    if (!scroll.IsAlive()) return;
    if (scroll->content.IsAlive()) scroll->content->anchoredPosition(Vell::Vector2(0, 0));
    scroll->StopMovement();
}

void SetTitle(const Ref<Vell::UI::Text>& label, const std::string& title) {
    if (!label.IsAlive()) return;
    if (auto row = label->transform()->parent(); row.IsAlive())
        row->gameObject()->SetActive(!IsBlankText(title));
    label->text(title);
}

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

void MessagePopupView::OnCreate() {
    _controller = ControllerAs<MessagePopupViewController>("MessagePopupViewController");
    if (!_controller.IsSet()) throw Vell::Exception("MessagePopupViewController not found");
    UIView::OnCreate();
    const std::weak_ptr<Core::UI::UIView> weak = weak_from_this();
    auto close = [weak] {
        if (auto self = weak.lock()) self->Close();
    };
    if (_controller->btnClose.IsAlive()) _controller->btnClose->onClick.AddListener(close);
    if (_controller->btnConfirm.IsAlive()) _controller->btnConfirm->onClick.AddListener(close);
}

void MessagePopupView::OnShow() {
    auto param = ParamAs<MessagePopupViewParam>("MessagePopupViewParam");
    if (!param) throw Vell::Exception("MessagePopupViewParam not found");
    SetTitle(_controller->txtTitle, param->title);
    if (_controller->txtContent.IsAlive()) {
        _controller->txtContent->text(param->content);
        // A reused popup must not answer for its earlier opener.
        _controller->txtContent->RemoveListeners();
        _controller->txtContent->OnClick(param->Act);
    }
    ToStart(_controller->scrollRect);
}

float MessagePopupView::OnShowAnimation() {
    return PopInAnimation(*_controller, 0.2f);
}
float MessagePopupView::OnCloseAnimation() {
    return PopOutAnimation(*_controller, 0.2f);
}

void MessageDrawerView::OnCreate() {
    _controller = ControllerAs<MessageDrawerViewController>("MessageDrawerViewController");
    if (!_controller.IsSet()) throw Vell::Exception("MessageDrawerViewController not found");
    UIView::OnCreate();
}

void MessageDrawerView::OnShow() {
    auto param = ParamAs<MessageDrawerViewParam>("MessageDrawerViewParam");
    if (!param) throw Vell::Exception("MessageDrawerViewParam not found");
    if (_controller->txtTitle.IsAlive()) _controller->txtTitle->text(param->title);
    if (_controller->txtContent.IsAlive()) _controller->txtContent->text(param->content);
    ToStart(_controller->scrollRect);
}

float MessageDrawerView::OnShowAnimation() {
    return Slide(*_controller, 1.0f, false, 0.5f);
}
float MessageDrawerView::OnCloseAnimation() {
    return Slide(*_controller, 0.0f, true, 0.5f);
}

}  // namespace Oru::App::Views
