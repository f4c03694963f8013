#include "Oru/App/Views/ImageSprite.h"

#include "Oru/App/Views/SkeletonCaption.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/Image.h"

namespace Oru::App::Views {

void ImageSprite::Register() {
    static const bool once = [] {
        Vell::ComponentRegistry::Register<ImageSprite>("ImageSprite").Field("sprite", &ImageSprite::sprite);
        // The other placeholder-art helper of the UI assets.
        SkeletonCaption::Register();
        return true;
    }();
    (void)once;
}

void ImageSprite::Start() {
    if (sprite.empty()) return;
    Vell::Ref<Vell::Image> image = gameObject()->GetComponent<Vell::Image>();
    if (!image.IsSet()) {
        Vell::Log::Warning("ImageSprite on '" + gameObject()->name() + "' has no image to show \"" + sprite +
                           "\"");
        return;
    }
    // Hidden until its art arrives, so a tinted blank never flashes first.
    const bool shown = image->enabled();
    image->enabled(false);
    const std::string address = sprite;
    Core::Manager::ResManager::LoadAssetAsync<Vell::Sprite>(
        address, [image, address, shown](Vell::Ref<Vell::Sprite> s) {
            if (!s.IsSet()) Vell::Log::Error("Sprite \"" + address + "\" could not be loaded");
            if (!image.IsAlive()) return;
            if (s.IsSet()) image->sprite(s);
            image->enabled(shown);
        });
}

}  // namespace Oru::App::Views
