/*
 * Keeps the pointer and selection state of a widget and adds click, press and release events for
 * buttons. Enter, exit, select and deselect only set flags, while a press is recorded only if the
 * widget is interactable at that moment. Down and up work as a pair: Button raises onRelease only
 * when the flag of an earlier press is still set.
 */
#pragma once
#include "Vell/Core/Component.h"
#include "Vell/UI/EventData.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/ListenerList.h"

namespace Vell {

// A widget the pointer can press: interactable unless turned off or inside a
// non-interactable canvas group.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    // Stricter than interactable(), which returns just the stored switch: the component must also
    // be active and enabled.
    bool IsInteractable() const;
    Ref<Graphic> targetGraphic;

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return selected_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData&) override { pointerInside_ = true; }
    void OnPointerExit(PointerEventData&) override { pointerInside_ = false; }
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }

    void Remap(const RefRemap& remap) override { remap(targetGraphic); }

protected:
    Selectable() = default;
    // The pointer and selection flags are not taken over, so a copy of a pressed or selected
    // widget starts with all three false.
    Selectable(const Selectable& other)
        : Behaviour(other),
          IPointerDownHandler(other),
          IPointerUpHandler(other),
          IPointerEnterHandler(other),
          IPointerExitHandler(other),
          ISelectHandler(other),
          IDeselectHandler(other),
          targetGraphic(other.targetGraphic),
          interactable_(other.interactable_) {}
    // A release that arrives after this, with no new press, raises no onRelease. An override in a
    // derived class has to call it, or a widget disabled while pressed keeps its flag.
    void OnDisable() override { pointerInside_ = pointerDown_ = selected_ = false; }

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) : Cloneable<Button, Selectable>(other), IPointerClickHandler(other) {}

    // Listeners are not copied by Instantiate: a copy starts with none.
    ListenerList<> onClick;
    // Press and release while interactable (effects scale the button on them).
    ListenerList<> onPress;
    ListenerList<> onRelease;

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
};

}  // namespace Vell
