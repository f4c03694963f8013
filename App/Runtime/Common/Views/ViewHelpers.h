#pragma once
#include <string>
#include <string_view>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Math/Color.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/RecyclingListView.h"

namespace App::Runtime::Common {

using Oru::Core::Extensions::GameObjectExtension::SetShown;

// The ad placement name of the design data's row of that kind; empty without one.
std::string ADNameOf(cfg::ADInfoType type);

// The colour the rank table gives a quality's texts; white where it gives none.
Vell::Color QualityColor(cfg::TypeQuality quality);

// Loads the skeleton at `address` onto the node and plays `first` once, then
// `loop` looping when given; with `hideWhenDone` the node hides once `first`
// ends. Missing art hides the node rather than leave it empty.
void PlaySkeleton(const Vell::Ref<Vell::GameObject>& node, const std::string& address,
                  const std::string& first, const std::string& loop = {}, bool hideWhenDone = false);

// The object at `path` under `root`; none where either is missing.
inline Vell::Ref<Vell::GameObject> ChildObject(const Vell::Ref<Vell::Transform>& root,
                                               std::string_view path) {
    if (!root.IsAlive()) return {};
    const Vell::Ref<Vell::Transform> t = root->Find(path);
    return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}
// Its component of that kind; none where the object or the component is missing.
template <class C>
Vell::Ref<C> ChildAs(const Vell::Ref<Vell::Transform>& root, std::string_view path) {
    const Vell::Ref<Vell::GameObject> node = ChildObject(root, path);
    return node.IsSet() ? node->GetComponent<C>() : Vell::Ref<C>();
}

}  // namespace App::Runtime::Common
