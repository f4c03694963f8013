#pragma once
#include <string>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/RecyclingListView.h"

namespace App::Runtime::Common {

using Oru::Core::Extensions::GameObjectExtension::SetShown;

// Declares a recycling list or grid to prefabs with its layout settings.
template <class TList>
void RegisterRecyclingList(std::string name) {
    Vell::ComponentRegistry::Register<TList>(std::move(name))
        .Reference("itemPrefab", &Vell::RecyclingListView::itemPrefab)
        .Field("orientation", &Vell::RecyclingListView::orientation)
        .Field("cellsPerLine", &Vell::RecyclingListView::cellsPerLine)
        .Field("spacing", &Vell::RecyclingListView::spacing)
        .Field("cellSpacing", &Vell::RecyclingListView::cellSpacing)
        .Field("paddingStart", &Vell::RecyclingListView::paddingStart)
        .Field("lineAlignment", &Vell::RecyclingListView::lineAlignment);
}

// The ad placement name of the design data's row of that kind; empty without one.
std::string ADNameOf(cfg::ADInfoType type);

}  // namespace App::Runtime::Common
