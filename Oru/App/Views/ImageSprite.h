#pragma once
#include <string>

#include "Vell/Core/Component.h"

namespace Oru::App::Views {

// Puts the sprite at a catalog address on the image of its node once it has
// loaded, so that a screen's UI asset names its art by address. A failed load
// is logged and leaves the image as the asset colours it.
class ImageSprite : public Vell::Cloneable<ImageSprite> {
public:
    ImageSprite() = default;
    ImageSprite(const ImageSprite&) = default;

    std::string sprite;

    // Declares the component for UI assets, once.
    static void Register();

protected:
    void Start() override;
};

}  // namespace Oru::App::Views
