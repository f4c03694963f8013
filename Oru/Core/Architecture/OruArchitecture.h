#pragma once
#include <type_traits>

#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Core/GameObject.h"

namespace Oru::Core::Architecture {

// The framework's own architecture; the game uses its own type instead.
class OruArchitecture : public Architecture<OruArchitecture> {
public:
    // A utility that must live on a scene object: a new object named after
    // the type carries it.
    template <class T>
    requires(
        std::is_base_of_v<Vell::Component, T>&& std::is_base_of_v<IUtility, T>) void RegisterMonoUtility() {
        Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create(ShortTypeName<T>());
        Vell::Ref<T> utility = holder->AddComponent<T>();
        RegisterUtility<T>(utility.shared());
    }

protected:
    void Init() override {}
};

}  // namespace Oru::Core::Architecture
