#include "Oru/Core/EventSystems/ComparerAutoRegister.h"

#include <cstdint>
#include <string>

#include "Oru/Core/EventSystems/BindableProperty.h"
#include "Vell/Math/Rect.h"

namespace Oru::Core::DataBind {

namespace {

template <class... T>
void Install() {
    (BindableProperty<T>::Comparer(&DefaultComparer<T>::Equal), ...);
}

}  // namespace

void ComparerAutoRegister::AutoRegister() {
    Install<int, std::int64_t, float, double, std::string, Vell::Vector2, Vell::Vector3, Vell::Vector4,
            Vell::Color, Vell::Color32, Vell::Quaternion, Vell::Rect>();
}

}  // namespace Oru::Core::DataBind
