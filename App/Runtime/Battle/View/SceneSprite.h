#pragma once
#include <string>

#include "Vell/Core/Component.h"

namespace App::Runtime::Battle {

// Puts the sprite at a catalog address on its object's sprite renderer once it
// has loaded, so that a scene model names its art by address. A failed load is
// logged and leaves the renderer as it was.
class SceneSprite : public Vell::Cloneable<SceneSprite> {
public:
    std::string sprite;

protected:
    void Start() override;
};

}  // namespace App::Runtime::Battle
