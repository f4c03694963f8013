#pragma once
#include "Vell/Async/Routine.h"
#include "Vell/Core/Component.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::Core::UI::Components {

// Lets a rectangle inside the safe area reach over a target's unsafe margins:
// the whole target, or one edge grown by that edge's margin.
class RectTransformSizeFitter : public Vell::Cloneable<RectTransformSizeFitter> {
public:
    enum class StretchMode { Fullscreen = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

    RectTransformSizeFitter() = default;
    RectTransformSizeFitter(const RectTransformSizeFitter&) = default;

    Vell::Ref<Vell::RectTransform> target;
    StretchMode stretchMode = StretchMode::Fullscreen;

    void Fit();

protected:
    void Start() override;
    void Remap(const Vell::RefRemap& remap) override { remap(target); }

private:
    static Vell::Routine StartRoutineBody(Vell::Ref<RectTransformSizeFitter> self);
    Vell::Ref<Vell::RectTransform> _rt;
    Vell::Ref<Vell::RectTransform> _rtSafeArea;
};

}  // namespace Oru::Core::UI::Components
