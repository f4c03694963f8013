/*
 * Refresh writes one layer name and order to this node's canvas, adding the canvas if needed, and
 * to the renderers below it. Start runs it once and the setters run it again on a real change; a
 * value written straight to the public fields waits for the next Refresh.
 */
#include "Oru/Core/UI/Components/UIOrder.h"

#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Render/Renderer.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/SortingLayer.h"

namespace Oru::Core::UI::Components {
namespace {

const bool registered = [] {
    Vell::ComponentRegistry::Register<UIOrder>("UIOrder")
        .Field("sortingLayerName", &UIOrder::_sortingLayerName)
        .Field("sortingOrder", &UIOrder::_sortingOrder);
    return true;
}();

}  // namespace

void UIOrder::Refresh() {
    (void)registered;
    if (!_canvas.IsAlive())
        _canvas = Oru::Core::Extensions::GameObjectExtension::GetOrAddComponent<Vell::Canvas>(gameObject());
    // Lets the canvas use its own order instead of its parent's.
    _canvas->overrideSorting = true;
    _canvas->sortingLayerName(_sortingLayerName);
    _canvas->sortingOrder = _sortingOrder;
    for (const Vell::Ref<Vell::Renderer>& r : gameObject()->GetComponentsInChildren<Vell::Renderer>(true)) {
        r->sortingLayerName = _sortingLayerName;
        r->sortingLayerID = Vell::SortingLayer::NameToID(_sortingLayerName);
        r->sortingOrder = _sortingOrder;
    }
}

}  // namespace Oru::Core::UI::Components
