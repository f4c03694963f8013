/*
 * Carries a screen's view settings and declares them to the prefab system. DeclareSettings is a
 * template over the controller type, so a subclass can put the same fields on its own builder. The
 * currency list travels as plain integers, which is why a JSON reader for integer lists comes
 * before the class. The canvas references are not among the declared settings; Awake fills them.
 */
#pragma once
#include <string>
#include <vector>

#include "Oru/Core/UI/UILayer.h"
#include "Vell/Core/Component.h"
#include "Vell/Math/Vector3.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/ComponentRegistry.h"

namespace Vell {
// Must stand before the first use of JsonField for this type, because a template cannot be
// specialised after it has been instantiated.
template <>
struct JsonField<std::vector<int>> {
    // A value that is not an array leaves v untouched. If an element fails, v keeps the ones read
    // before it, so its content counts only when the result is true.
    static bool Read(const nlohmann::json& j, std::vector<int>& v) {
        if (!j.is_array()) return false;
        v.clear();
        for (const auto& e : j) {
            int i = 0;
            if (!JsonField<int>::Read(e, i)) return false;
            v.push_back(i);
        }
        return true;
    }
};
}  // namespace Vell

namespace Oru::Core::UI {

// The component on the root of a screen's UI asset: its view settings and,
// in the game's subclasses, its widget references.
class UIController : public Vell::Cloneable<UIController> {
public:
    UIController() = default;
    UIController(const UIController&) = default;

    Vell::Ref<Vell::Canvas> canvas;
    Vell::Ref<Vell::CanvasGroup> canvasGroup;
    UILayer sortingLayer = UILayer::UIDefault;
    UIMask mask = UIMask::None;
    bool alwaysShow = false;
    bool hideOtherViewWhenThisOnTop = false;
    bool cacheWhenClosed = false;
    float destroyDelay = 5.0f;
    bool useOpenAnimation = false;
    bool useCloseAnimation = false;
    bool ignoreThisView = false;
    bool onlyOneSubviewDisplayed = false;
    bool showCurrencyBar = false;
    std::vector<CurrencyType> currencyTypes;
    bool useLight = false;
    Vell::Vector3 lightRotation{0.0f, 0.0f, 0.0f};

    // Declares the settings for a controller type's prefab fields; a game
    // controller calls it on its own builder before adding its references.
    template <class T>
    static Vell::ComponentRegistry::Builder<T>& DeclareSettings(Vell::ComponentRegistry::Builder<T>& b) {
        // The strings are the keys used in prefab data, so renaming one cuts off the assets that
        // set it.
        b.Field("sortingLayer", &UIController::sortingLayer)
            .Field("mask", &UIController::mask)
            .Field("alwaysShow", &UIController::alwaysShow)
            .Field("hideOtherViewWhenThisOnTop", &UIController::hideOtherViewWhenThisOnTop)
            .Field("cacheWhenClosed", &UIController::cacheWhenClosed)
            .Field("destroyDelay", &UIController::destroyDelay)
            .Field("useOpenAnimation", &UIController::useOpenAnimation)
            .Field("useCloseAnimation", &UIController::useCloseAnimation)
            .Field("ignoreThisView", &UIController::ignoreThisView)
            .Field("onlyOneSubviewDisplayed", &UIController::onlyOneSubviewDisplayed)
            .Field("showCurrencyBar", &UIController::showCurrencyBar)
            .template Property<std::vector<int>>(
                "currencyTypes", [](const T&) { return std::vector<int>{}; },
                [](T& c, std::vector<int> v) {
                    // The incoming list replaces the old one whole and keeps its order, duplicates
                    // included.
                    c.currencyTypes.clear();
                    for (int i : v) c.currencyTypes.push_back(static_cast<CurrencyType>(i));
                })
            .Field("useLight", &UIController::useLight)
            .Field("lightRotation", &UIController::lightRotation);
        // Returning the builder lets a subclass chain its own references onto the shared settings.
        return b;
    }

protected:
    // A subclass that overrides this has to call it, or fill canvas and canvasGroup itself.
    void Awake() override;
};

}  // namespace Oru::Core::UI
