#pragma once
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"
#include "Vell/Lang/NumberFormat.h"

// What the battle screens open with: the view kit and the few widget steps they share.
namespace App::Runtime::BattleScreens {

using namespace Common::ViewKit;

// The ad name of the ad row of a type; empty without one.
inline std::string AdNameOf(cfg::ADInfoType type) {
    const cfg::Tables* t = Tables();
    const cfg::ADInfoCfg* row = t && t->ADInfo() ? t->ADInfo()->GetByADType(type) : nullptr;
    return row ? std::string(row->ADName) : std::string();
}

// A child of `root` by path, or none.
inline Vell::Ref<Vell::GameObject> ChildAt(const Vell::Ref<Vell::Transform>& root, const std::string& path) {
    if (!root.IsAlive()) return {};
    const auto t = root->Find(path);
    return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}

template <class T>
Vell::Ref<T> ChildComponent(const Vell::Ref<Vell::Transform>& root, const std::string& path) {
    const auto node = ChildAt(root, path);
    return node.IsSet() ? node->GetComponent<T>() : Vell::Ref<T>();
}

// A float "{0}%" on the battle screens: at a float's own precision, as the
// shortest round-trip text of a product like 1.2 x 250 reads "300.00003".
inline std::string PercentText(float v) {
    return Vell::Lang::NumberFormat::Format(v, "G7") + "%";
}

}  // namespace App::Runtime::BattleScreens
