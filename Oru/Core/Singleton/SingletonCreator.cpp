/*
 * Keeps the test-mode flag and resolves '/'-separated scene paths, finding or building one object
 * per name. The string overload splits the path and passes the names to the indexed overload,
 * which goes down one level per turn of its loop. The flag matters there for one thing: whether a
 * newly built top object is kept across scene loads.
 */
#include "Oru/Core/Singleton/SingletonCreator.h"

#include "Vell/Core/Engine.h"
#include "Vell/Core/Transform.h"
#include "Vell/Lang/StringSplit.h"

namespace Oru::Singleton {

namespace {

bool& UnitTestMode() {
    // The comma expression registers the hook while the static is initialised, so this happens
    // once, and then yields false as the starting value.
    static bool mode = (Vell::Engine::AddResetHook([] { UnitTestMode() = false; }), false);
    return mode;
}

Vell::Ref<Vell::GameObject> ChildNamed(const Vell::Ref<Vell::GameObject>& root, const std::string& name) {
    const Vell::Ref<Vell::Transform> parent = root->transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        Vell::Ref<Vell::Transform> child = parent->GetChild(i);
        if (child->gameObject()->name() == name) return child->gameObject();
    }
    return {};
}

}  // namespace

bool SingletonCreator::IsUnitTestMode() {
    return UnitTestMode();
}
void SingletonCreator::IsUnitTestMode(bool value) {
    UnitTestMode() = value;
}

Vell::Ref<Vell::GameObject> SingletonCreator::FindGameObject(std::string_view path, bool build,
                                                             bool dontDestroy) {
    // CreateComponentOnGameObject answers an empty result by making a holder of its own.
    if (path.empty()) return {};
    return FindGameObject({}, Vell::Lang::SplitToStrings(path, '/'), 0, build, dontDestroy);
}

Vell::Ref<Vell::GameObject> SingletonCreator::FindGameObject(Vell::Ref<Vell::GameObject> root,
                                                             const std::vector<std::string>& subPaths,
                                                             int index, bool build, bool dontDestroy) {
    for (; index >= 0 && index < static_cast<int>(subPaths.size()); ++index) {
        const std::string& name = subPaths[static_cast<std::size_t>(index)];
        // For "Managers/Audio", Managers is looked up in the scene, then Audio among the direct
        // children of Managers only.
        Vell::Ref<Vell::GameObject> found =
            root.IsSet() ? ChildNamed(root, name) : Vell::GameObject::Find(name);
        if (!found.IsSet() && build) {
            found = Vell::GameObject::Create(name);
            if (root.IsSet()) found->transform()->SetParent(root->transform());
            // Only the top object is marked; its children follow it.
            if (index == 0 && dontDestroy && !IsUnitTestMode()) Vell::Object::DontDestroyOnLoad(found);
        }
        if (!found.IsSet()) return {};
        if (index == static_cast<int>(subPaths.size()) - 1) return found;
        root = std::move(found);
    }
    return {};
}

}  // namespace Oru::Singleton
