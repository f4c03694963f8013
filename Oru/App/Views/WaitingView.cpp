/*
 * Runs the waiting overlay: OnShow resets the clocks, hooks one late-update listener and reveals
 * the spinner, OnLateUpdate turns it and counts the duration, and OnClose hides it and unhooks the
 * listener.
 */
#include "Oru/App/Views/WaitingView.h"

#include "Oru/Core/Manager/UpdateManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Time.h"

namespace Oru::App::Views {

ORU_REGISTER_VIEW(WaitingView);

void WaitingView::SetSpinnerAlpha(float alpha) {
    if (!controller().IsAlive() || !controller()->image.IsAlive()) return;
    Vell::Color c = controller()->image->color();
    c.a = alpha;
    controller()->image->color(c);
}

void WaitingView::OnShow() {
    _param = param();
    _lastRotationTime = Vell::Time::realtimeSinceStartup;
    _totalRotationTime = 0;
    if (!_alreadyAddLateUpdateListener) {
        // The listener holds the view weakly, so the registration does not keep it alive and a
        // call after its end does nothing.
        std::weak_ptr<WaitingView> weak = std::static_pointer_cast<WaitingView>(shared_from_this());
        _lateUpdate = Core::Action<>([weak] {
            if (auto self = weak.lock()) self->OnLateUpdate();
        });
        Core::Manager::MonoUpdateProviderExtension::AddLateUpdateListener(this, _lateUpdate);
        _alreadyAddLateUpdateListener = true;
    }
    // The asset starts the spinner transparent, so without a delay it is shown here.
    if (_param->delay > 0)
        RevealAfter(std::static_pointer_cast<WaitingView>(shared_from_this()), _param->delay, _viewIndex)
            .Forget();
    else
        SetSpinnerAlpha(1.0f);
}

Vell::Task<void> WaitingView::RevealAfter(std::weak_ptr<WaitingView> self, float delay, std::int32_t index) {
    // The delay is cut to whole milliseconds: 0.0005 s becomes 0.
    const int ms = static_cast<int>(delay * 1000.0f);
    co_await Vell::DelayRealtime(static_cast<float>(ms) / 1000.0f);
    auto view = self.lock();
    // OnClose raises the index, so a reveal left over from an earlier showing is dropped instead
    // of cutting short the delay of the next one.
    if (view && view->_viewIndex == index) view->SetSpinnerAlpha(1.0f);
}

void WaitingView::OnLateUpdate() {
    if (!_param || !controller().IsAlive()) return;
    const double now = Vell::Time::realtimeSinceStartup;
    // At most one step is made per frame, and time missed in a long frame is not made up.
    if (now - _lastRotationTime > _param->interval) {
        if (controller()->target.IsAlive()) controller()->target->Rotate(Vell::Vector3(0, 0, _param->speed));
        _lastRotationTime = now;
    }
    if (_param->duration > 0) {
        // Tested before this frame's time is added, so the view closes on the frame after the
        // total has passed the duration.
        if (_totalRotationTime > _param->duration) {
            Close();
            return;
        }
        _totalRotationTime += Vell::Time::unscaledDeltaTime;
    }
}

void WaitingView::OnClose() {
    SetSpinnerAlpha(0.0f);
    if (_alreadyAddLateUpdateListener)
        Core::Manager::MonoUpdateProviderExtension::RemoveLateUpdateListener(this, _lateUpdate);
    _alreadyAddLateUpdateListener = false;
    ++_viewIndex;
    UIView::OnClose();
}

}  // namespace Oru::App::Views
