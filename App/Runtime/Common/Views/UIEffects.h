#pragma once
#include <memory>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/Graphic.h"

namespace App::Runtime::Common {

// Puts a grey material (by default "UIGreyMat") on a graphic, or takes it off.
// The material arrives later; `token` drops an arrival that a newer call has
// overtaken.
void SetGrey(const Vell::Ref<Vell::Graphic>& graphic, bool grey, const std::shared_ptr<int>& token,
             const char* address = "UIGreyMat");

// Shows an effect node and loops `animation` of the skeleton data at `data`
// on it, on real time (the screens that light effects pause the battle). Data
// still loading starts it on arrival, unless the node was hidden meanwhile.
// Without an animation name, the data's own name is the animation's.
void PlayFx(const Vell::Ref<Vell::GameObject>& fx, const char* data, const char* animation = nullptr);
// The same played once; with `hideAtEnd` the node hides at its end, or at once
// when its art is missing, so that it never stays lit.
void PlayFxOnce(const Vell::Ref<Vell::GameObject>& fx, const char* data, const char* animation,
                bool hideAtEnd = true);

}  // namespace App::Runtime::Common
