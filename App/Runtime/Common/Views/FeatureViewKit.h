#pragma once
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Text.h"

// What a feature's view file opens with: the design data, the feature's model
// and system as the game holds them, and the helpers every screen uses. A view
// file takes it with `using namespace Common::ViewKit;` and names its model and
// system once: `constexpr auto Model = &ModelOf<PetModel>;`.
namespace App::Runtime::Common::ViewKit {

using Common::ChildAs;
using Common::ChildObject;
using Common::QualityColor;
using Common::RegisterUntilDestroyed;
using Common::SetShown;
using Common::StaticHelper;
using Oru::Core::UI::BindWeak;

inline const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}
template <class TModel>
TModel* ModelOf() {
    return GameArchitecture::Interface().GetModel<TModel>();
}
template <class TSystem>
TSystem* SystemOf() {
    return GameArchitecture::Interface().GetSystem<TSystem>();
}
// Another feature's query interface; none while that feature is not installed.
template <class TQueries>
TQueries* UtilityOf() {
    return GameArchitecture::Interface().GetUtility<TQueries>();
}

inline void SetText(const Vell::Ref<Vell::UI::Text>& t, const std::string& text) {
    if (t.IsAlive()) t->text(text);
}

}  // namespace App::Runtime::Common::ViewKit
