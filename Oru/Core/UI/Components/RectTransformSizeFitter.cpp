/*
 * Stretches one rectangle over the margins that lie between a target and the target's safe area.
 * Start launches a routine that resolves three references in a fixed order: its own rectangle, the
 * target, and the target's "SafeArea" child. Each depends on the one before, and a missing one
 * ends the routine with a logged error. Fit then takes the margin sizes from the target's
 * rectangle and the safe area's anchors.
 */
#include "Oru/Core/UI/Components/RectTransformSizeFitter.h"

#include "Oru/Core/Extensions/Services/RectTransformExtension.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/ComponentRegistry.h"

namespace Oru::Core::UI::Components {

namespace RTX = Oru::Core::Extensions::RectTransformExtension;
using Oru::Core::Extensions::AnchorPresets;
using Oru::Core::Extensions::PivotPresets;

namespace {

// The lambda runs when this file's statics are initialised; the bool only gives the call a place
// to run. The strings are the names under which a prefab sets the fields.
const bool registered = [] {
    Vell::ComponentRegistry::Register<RectTransformSizeFitter>("RectTransformSizeFitter")
        .Reference("target", &RectTransformSizeFitter::target)
        .Field("stretchMode", &RectTransformSizeFitter::stretchMode);
    return true;
}();

}  // namespace

void RectTransformSizeFitter::Start() {
    (void)registered;
    StartRoutine(StartRoutineBody(SelfAs<RectTransformSizeFitter>()));
}

Vell::Routine RectTransformSizeFitter::StartRoutineBody(Vell::Ref<RectTransformSizeFitter> self) {
    const std::string name = self->gameObject()->name();
    self->_rt = self->transform().As<Vell::RectTransform>();
    if (!self->_rt.IsAlive()) {
        Vell::Log::Error("Cannot apply size fitter - no RectTransform found on " + name);
        // Only the fitter component is handed to Destroy, not its game object.
        Vell::Object::Destroy(self.As<Vell::Object>());
        co_return;
    }
    // A target set beforehand is kept; otherwise the search starts at the root of this rectangle's
    // hierarchy.
    if (!self->target.IsAlive()) {
        const Vell::Ref<Vell::Transform> root = self->_rt->root();
        self->target = root->gameObject()->GetComponentInChildren<Vell::RectTransform>(true);
        co_await Vell::NextFrame();
        co_await Vell::NextFrame();
    }
    if (!self->target.IsAlive()) {
        Vell::Log::Error("Cannot apply - no target found on " + name);
        co_return;
    }
    if (!self->_rtSafeArea.IsAlive()) {
        Vell::Ref<Vell::RectTransform> safe;
        // Only direct children are looked at, and the first one with exactly this name ends the
        // search, even if it is not a RectTransform; the check after the loop then reports it.
        for (int i = 0; i < self->target->childCount(); ++i) {
            const Vell::Ref<Vell::Transform> child = self->target->GetChild(i);
            if (child->name() == "SafeArea") {
                safe = child.As<Vell::RectTransform>();
                break;
            }
        }
        self->_rtSafeArea = safe;
        if (!safe.IsAlive()) {
            Vell::Log::Error("Cannot apply - no _rtSafeArea found on " + name);
            co_return;
        }
    }
    // Fit reads sizes and anchors once, so changes made to them during these two frames still
    // count.
    co_await Vell::NextFrame();
    co_await Vell::NextFrame();
    self->Fit();
}

// Fit is public and can be called before the routine has filled the references, so it checks them
// again and leaves the rectangle untouched if one is missing.
void RectTransformSizeFitter::Fit() {
    const std::string name = gameObject()->name();
    if (!_rt.IsAlive()) {
        Vell::Log::Error("Cannot Fit - no _rt found on " + name);
        return;
    }
    if (!target.IsAlive()) {
        Vell::Log::Error("Cannot Fit - no target found on " + name);
        return;
    }
    if (!_rtSafeArea.IsAlive()) {
        Vell::Log::Error("Cannot Fit - no _rtSafeArea found on " + name);
        return;
    }
    // Kept because the steps below reposition the rectangle; the last line puts this depth back.
    const float z = _rt->anchoredPosition3D().z;
    const Vell::Rect full = target->rect();
    using Edge = Vell::RectTransform::Edge;
    switch (stretchMode) {
        case StretchMode::Fullscreen:
            // Anchors and pivot come first, since position and size are applied relative to them.
            // The centre pivot lands on the target's position, so the two rectangles coincide when
            // the target's pivot is its centre too.
            RTX::SetAnchor(_rt, AnchorPresets::StretchAll, 0, 0);
            RTX::SetPivot(_rt, PivotPresets::MiddleCenter);
            _rt->position(target->position());
            RTX::SetSize(_rt, Vell::Vector2(full.width, full.height));
            break;
        case StretchMode::Top: {
            RTX::SetAnchor(_rt, AnchorPresets::HorizontalStretchTop, 0, 0);
            // With the pivot on the bottom edge, added height grows upwards into the margin. For a
            // target 2000 high and a safe area ending at anchorMax.y 0.95, about 100 is added.
            RTX::SetPivot(_rt, PivotPresets::BottomCenter);
            _rt->SetInsetAndSizeFromParentEdge(Edge::Top, 0, _rt->rect().height);
            RTX::SetHeight(_rt, RTX::GetHeight(_rt) + full.height * (1.0f - _rtSafeArea->anchorMax().y));
            break;
        }
        case StretchMode::Bottom:
            RTX::SetAnchor(_rt, AnchorPresets::HorizontalStretchBottom, 0, 0);
            // Mirror of the top case: the pivot is on the upper edge, so growth goes down. An
            // anchorMin.y of 0.04 on a height of 2000 adds 80.
            RTX::SetPivot(_rt, PivotPresets::TopCenter);
            _rt->SetInsetAndSizeFromParentEdge(Edge::Bottom, 0, _rt->rect().height);
            RTX::SetHeight(_rt, RTX::GetHeight(_rt) + full.height * _rtSafeArea->anchorMin().y);
            break;
        case StretchMode::Left:
            RTX::SetAnchor(_rt, AnchorPresets::VerticalStretchLeft, 0, 0);
            // The right edge stays put and the width grows leftwards by the share of the target
            // that lies before anchorMin.x.
            RTX::SetPivot(_rt, PivotPresets::MiddleRight);
            _rt->SetInsetAndSizeFromParentEdge(Edge::Left, 0, _rt->rect().width);
            RTX::SetWidth(_rt, RTX::GetWidth(_rt) + full.width * _rtSafeArea->anchorMin().x);
            break;
        case StretchMode::Right:
            RTX::SetAnchor(_rt, AnchorPresets::VerticalStretchRight, 0, 0);
            RTX::SetPivot(_rt, PivotPresets::MiddleLeft);
            _rt->SetInsetAndSizeFromParentEdge(Edge::Right, 0, _rt->rect().width);
            RTX::SetWidth(_rt, RTX::GetWidth(_rt) + full.width * (1.0f - _rtSafeArea->anchorMax().x));
            break;
    }
    const Vell::Vector3 p = _rt->anchoredPosition3D();
    _rt->anchoredPosition3D(Vell::Vector3(p.x, p.y, z));
}

}  // namespace Oru::Core::UI::Components
