/*
 * Shows the text or sprite that belongs to key and renews it when the language changes. Awake
 * subscribes UpdateContent to the manager, Start fills in the first content, and OnDestroy
 * unsubscribes.
 */
#include "Oru/Core/Localization/LocalizationObject.h"

#include "Vell/Assets/Resources.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace Oru::Localization::Runtime {

using Oru::Core::Localization::Runtime::LocalizationManager;

void LocalizationObject::Awake() {
    _manager = LocalizationManager::Instance();
    if (_manager.IsAlive())
        _manager->AddLanguageChangedListener(
            Oru::Core::Action<>::Bind<&LocalizationObject::UpdateContent>(this));
}

void LocalizationObject::Start() {
    UpdateContent();
}

// The callback is bound to this object, so it must leave the list before the object goes; binding
// the same method and object as in Awake is what lets Remove find it.
void LocalizationObject::OnDestroy() {
    if (_manager.IsAlive())
        _manager->RemoveLanguageChangedListener(
            Oru::Core::Action<>::Bind<&LocalizationObject::UpdateContent>(this));
}

void LocalizationObject::UpdateContent() {
    if (!_manager.IsAlive()) return;
    switch (componentType) {
        case LocalizationComponentType::Text: {
            const Vell::Ref<Vell::UI::Text> text = GetComponent<Vell::UI::Text>();
            if (!text.IsAlive()) return;
            if (_localizationFont.IsAlive() && !_localizationFont->font.empty())
                text->font = _localizationFont->font;
            text->text(_manager->GetLocalizationValue(key));
            break;
        }
        case LocalizationComponentType::Image: {
            const Vell::Ref<Vell::Image> image = GetComponent<Vell::Image>();
            if (!image.IsAlive()) return;
            // For an image the table's value is the resource path of a sprite, not a text to show.
            image->sprite(Vell::Resources::Load<Vell::Sprite>(_manager->GetLocalizationValue(key)));
            break;
        }
    }
}

}  // namespace Oru::Localization::Runtime
