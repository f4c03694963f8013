#pragma once
#include <string>

#include "Oru/Core/Localization/LocalizationManager.h"
#include "Vell/Core/Component.h"

namespace Oru::Localization::Runtime {

enum class LocalizationComponentType { Text = 0, Image = 1 };

// The font for the texts of one language set.
class LocalizationFont final : public Vell::Cloneable<LocalizationFont> {
public:
    std::string font;
};

// Keeps the UI text or image on its object in the language in force.
class LocalizationObject final : public Vell::Cloneable<LocalizationObject> {
public:
    LocalizationComponentType componentType = LocalizationComponentType::Text;
    std::string key;
    Vell::Ref<LocalizationFont> _localizationFont;

    void UpdateContent();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Vell::Ref<Oru::Core::Localization::Runtime::LocalizationManager> _manager;
};

}  // namespace Oru::Localization::Runtime
