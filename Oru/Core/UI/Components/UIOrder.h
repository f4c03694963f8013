#pragma once
#include <string>

#include "Vell/Core/Component.h"
#include "Vell/UI/Canvas.h"

namespace Oru::Core::UI::Components {

// Gives a UI node its own canvas order and applies the same sorting to every
// renderer below it, so effects inside screens draw in the screen's order.
class UIOrder : public Vell::Cloneable<UIOrder> {
public:
    UIOrder() = default;
    UIOrder(const UIOrder&) = default;

    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SortingLayerName(std::string value) {
        if (value == _sortingLayerName) return;
        _sortingLayerName = std::move(value);
        Refresh();
    }
    int SortingOrder() const { return _sortingOrder; }
    void SortingOrder(int value) {
        if (value == _sortingOrder) return;
        _sortingOrder = value;
        Refresh();
    }

    void Refresh();

    std::string _sortingLayerName;
    int _sortingOrder = 0;

protected:
    void Start() override { Refresh(); }

private:
    Vell::Ref<Vell::Canvas> _canvas;
};

}  // namespace Oru::Core::UI::Components

namespace Oru::VellProperty {

// Marks a text field as a sorting layer name for the editor; nothing at run time.
struct SortingLayerAttribute {};

}  // namespace Oru::VellProperty
