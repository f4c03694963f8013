#pragma once
#include <string>
#include <type_traits>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/RecyclingListView.h"

namespace App::Runtime::Common {

// Shows or hides a widget's object; nothing for a missing widget.
template <class C>
void SetShown(const Vell::Ref<C>& c, bool on) {
    if (!c.IsAlive()) return;
    if constexpr (std::is_same_v<C, Vell::GameObject>)
        c->SetActive(on);
    else
        c->gameObject()->SetActive(on);
}

// Declares a recycling list or grid to prefabs with its layout settings.
template <class TList>
void RegisterRecyclingList(std::string name) {
    Vell::ComponentRegistry::Register<TList>(std::move(name))
        .Reference("itemPrefab", &Vell::RecyclingListView::itemPrefab)
        .Field("orientation", &Vell::RecyclingListView::orientation)
        .Field("cellsPerLine", &Vell::RecyclingListView::cellsPerLine)
        .Field("spacing", &Vell::RecyclingListView::spacing)
        .Field("cellSpacing", &Vell::RecyclingListView::cellSpacing)
        .Field("paddingStart", &Vell::RecyclingListView::paddingStart);
}

}  // namespace App::Runtime::Common
