/*
 * Builds templates in code and registers them under the keys the battle loads, so view tests need
 * no asset files. The builders return plain objects, Asset wraps them as catalog items, and
 * InstallBattleArt puts the whole set in place with the test's own additions. The camera is made
 * separately, as a scene object and not as an asset.
 */
#pragma once
// Small in-code battle art: role models, effects, the floating bar, the
// popup text and the shadow, served by the fake catalog.
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/FFAllPopupText.h"
#include "App/Runtime/Battle/View/UIFloatingBar.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/Camera.h"
#include "Vell/Render/SpriteRenderer.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Battle::Test {

// Passing false to SetParent keeps the child's local values, so it takes on the parent's scale
// instead of being adjusted to hold its place in the world.
inline Vell::Ref<Vell::GameObject> Child(const Vell::Ref<Vell::GameObject>& parent, const std::string& name) {
    Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create<Vell::RectTransform>(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// A role model: a sprite body.
inline Vell::Ref<Vell::GameObject> ModelTemplate(const std::string& name) {
    Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create(name);
    go->AddComponent<Vell::SpriteRenderer>();
    return go;
}

// The floating bar with its parts at their paths.
inline Vell::Ref<Vell::GameObject> FloatingBarTemplate() {
    Vell::Ref<Vell::GameObject> bar = Vell::GameObject::Create<Vell::RectTransform>("UIFloatingBar");
    bar->AddComponent<Vell::Canvas>()->renderMode = Vell::RenderMode::WorldSpace;
    // At this scale 100 units of bar layout span one world unit.
    bar->transform()->localScale({0.01f, 0.01f, 0.01f});
    Vell::Ref<UIFloatingBar> c = bar->AddComponent<UIFloatingBar>();
    // The canvas group is wired by hand, as a prefab would have it; the other parts are only given
    // names and places in the tree.
    c->canvasGroup = bar->AddComponent<Vell::CanvasGroup>();
    // A filled image also has its anchors spread over the whole parent with no extra size, so it
    // always covers its parent's rectangle and the fill alone decides how much shows. The others
    // keep their default rectangle.
    const auto image = [](const Vell::Ref<Vell::GameObject>& go, Vell::Color color, bool fill) {
        Vell::Ref<Vell::Image> img = go->AddComponent<Vell::Image>();
        img->color(color);
        if (fill) {
            img->type(Vell::Image::Type::Filled);
            img->fillMethod = Vell::Image::FillMethod::Horizontal;
            auto rt = go->transform().As<Vell::RectTransform>();
            rt->anchorMin({0, 0});
            rt->anchorMax({1, 1});
            rt->sizeDelta({0, 0});
        }
    };
    // Names and nesting matter here: HPMid, HP and HP_enemy are children of FF_HPBar, so a renamed
    // or moved part would no longer be at its path.
    Vell::Ref<Vell::GameObject> hp = Child(bar, "FF_HPBar");
    image(hp, Vell::Color(0.1f, 0.1f, 0.1f, 1.0f), false);
    image(Child(hp, "HPMid"), Vell::Color(0.9f, 0.9f, 0.6f, 1.0f), true);
    image(Child(hp, "HP"), Vell::Color(0.2f, 0.9f, 0.3f, 1.0f), true);
    image(Child(hp, "HP_enemy"), Vell::Color(0.9f, 0.15f, 0.15f, 1.0f), true);
    Child(hp, "Text")->AddComponent<Vell::UI::Text>();
    Child(hp, "LayerSpecialText")->AddComponent<Vell::UI::Text>();
    image(Child(bar, "TimerBar"), Vell::Color::white(), false);
    Vell::Ref<Vell::GameObject> layer = Child(bar, "LayerBar");
    image(layer, Vell::Color::white(), false);
    image(Child(layer, "Layer"), Vell::Color::white(), true);
    image(Child(layer, "LayerMid"), Vell::Color::white(), true);
    Child(layer, "LayerText")->AddComponent<Vell::UI::Text>();
    Vell::Ref<Vell::GameObject> energy = Child(bar, "energyBar");
    image(energy, Vell::Color::white(), false);
    image(Child(energy, "energy"), Vell::Color::white(), true);
    Child(bar, "elementbg");
    // Switched off only after their children are built. The names must match those given to Child
    // above, since they are looked up again by path; FF_HPBar and elementbg stay on.
    for (const char* off : {"TimerBar", "LayerBar", "energyBar"})
        bar->transform()->Find(off)->gameObject()->SetActive(false);
    return bar;
}

inline Vell::Ref<Vell::GameObject> PopupTextTemplate() {
    Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create<Vell::RectTransform>("UIPopupText");
    Vell::Ref<UIPopupTextController> c = go->AddComponent<UIPopupTextController>();
    c->CanvasGroup = go->AddComponent<Vell::CanvasGroup>();
    c->PopupText = go->AddComponent<Vell::UI::Text>();
    return go;
}

// Templates sit under an inactive holder, as loaded prefabs do: active
// themselves, so their copies are, but neither updated nor drawn.
inline Vell::FakeAssetProvider::Item Asset(
    const std::string& key, Vell::Ref<Vell::GameObject> object,
    Vell::FakeAssetProvider::Mode mode = Vell::FakeAssetProvider::Mode::Immediate) {
    // The holder alone is inactive. Parenting the template to it leaves the template's own active
    // flag set, and a copy made outside the holder starts out active.
    Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create("Template");
    holder->SetActive(false);
    object->transform()->SetParent(holder->transform(), false);
    Vell::FakeAssetProvider::Item item;
    item.key = key;
    item.object = std::move(object);
    item.kind = "prefab";
    item.mode = mode;
    return item;
}

// Returns the provider so that a test can complete manual loads or count loads and releases.
inline std::shared_ptr<Vell::FakeAssetProvider> InstallBattleArt(
    std::vector<Vell::FakeAssetProvider::Item> extra = {}) {
    std::vector<Vell::FakeAssetProvider::Item> items = {
        Asset("Units/hero_swordspirit", ModelTemplate("Hero_SwordSpirit")),
        Asset("Units/monster_wolf", ModelTemplate("Monster_Wolf")),
        Asset("Units/monster_bat", ModelTemplate("Monster_Bat")),
        Asset("Effect/fx_arrow", ModelTemplate("fx_arrow")),
        Asset("Effect/fx_fireball", ModelTemplate("fx_fireball")),
        Asset("UIFloatingBar", FloatingBarTemplate()),
        Asset("UIPopupText", PopupTextTemplate()),
        Asset("clothesmale/shadow", ModelTemplate("shadow")),
    };
    // An extra item takes the place of a default one of the same key.
    for (auto& e : extra) {
        // Keys are compared exactly, so a replacement must match the default's spelling and case.
        // An extra item for Units/monster_wolf removes the default wolf and is then appended,
        // leaving one entry; of two extras with the same key, the later one stays.
        std::erase_if(items, [&](const Vell::FakeAssetProvider::Item& i) { return i.key == e.key; });
        items.push_back(std::move(e));
    }
    return Vell::FakeAssetProvider::Install(std::move(items));
}

// The battle's orthographic camera, 1080x2160 portrait.
inline Vell::Ref<Vell::GameObject> MakeBattleCamera() {
    Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create("BattleCamera");
    Vell::Ref<Vell::Camera> cam = go->AddComponent<Vell::Camera>();
    cam->orthographic = true;
    // The size comes from BattleCamera's own constant, so the fixture follows it if it changes.
    // The Camera is fully set up before BattleCamera joins it on the object. No screen size is set
    // here, so a test that depends on the aspect has to choose one.
    cam->orthographicSize = BattleCamera::kBattleSize;
    go->AddComponent<BattleCamera>();
    return go;
}

}  // namespace App::Runtime::Battle::Test
