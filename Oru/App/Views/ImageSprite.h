#pragma once
#include <string>

#include "Vell/Core/Component.h"

namespace Oru::App::Views {

// Puts the sprite at a catalog address on the image of its node once it has
// loaded, so that a screen's UI asset names its art by address. A failed load
// is logged and leaves the image as the asset colours it. The art stays
// loaded while its scene lasts; art no ImageSprite shows is let go when a
// scene is unloaded, or with its last shower once its scene has ended.
class ImageSprite : public Vell::Cloneable<ImageSprite> {
public:
    ImageSprite() = default;
    // A copy shows its art once it starts itself.
    ImageSprite(const ImageSprite& other) : Vell::Cloneable<ImageSprite>(other), sprite(other.sprite) {}

    std::string sprite;

    // Declares the component for UI assets, once.
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The address whose art this one shows, counted among its showers.
    std::string shown_;
};

}  // namespace Oru::App::Views
