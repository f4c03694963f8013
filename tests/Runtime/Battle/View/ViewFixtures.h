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
    bar->AddComponent<Vell::Canvas>();
    Vell::Ref<UIFloatingBar> c = bar->AddComponent<UIFloatingBar>();
    c->canvasGroup = bar->AddComponent<Vell::CanvasGroup>();
    Vell::Ref<Vell::GameObject> hp = Child(bar, "FF_HPBar");
    hp->AddComponent<Vell::Image>();
    Child(hp, "HP")->AddComponent<Vell::Image>();
    Child(hp, "HP_enemy")->AddComponent<Vell::Image>();
    Child(hp, "HPMid")->AddComponent<Vell::Image>();
    Child(hp, "Text")->AddComponent<Vell::UI::Text>();
    Child(hp, "LayerSpecialText")->AddComponent<Vell::UI::Text>();
    Child(bar, "TimerBar")->AddComponent<Vell::Image>();
    Vell::Ref<Vell::GameObject> layer = Child(bar, "LayerBar");
    layer->AddComponent<Vell::Image>();
    Child(layer, "Layer")->AddComponent<Vell::Image>();
    Child(layer, "LayerMid")->AddComponent<Vell::Image>();
    Child(layer, "LayerText")->AddComponent<Vell::UI::Text>();
    return bar;
}

inline Vell::Ref<Vell::GameObject> PopupTextTemplate() {
    Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create<Vell::RectTransform>("UIPopupText");
    Vell::Ref<UIPopupTextController> c = go->AddComponent<UIPopupTextController>();
    c->CanvasGroup = go->AddComponent<Vell::CanvasGroup>();
    c->PopupText = go->AddComponent<Vell::UI::Text>();
    return go;
}

inline Vell::FakeAssetProvider::Item Asset(
    const std::string& key, Vell::Ref<Vell::GameObject> object,
    Vell::FakeAssetProvider::Mode mode = Vell::FakeAssetProvider::Mode::Immediate) {
    Vell::FakeAssetProvider::Item item;
    item.key = key;
    item.object = std::move(object);
    item.kind = "prefab";
    item.mode = mode;
    return item;
}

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
    for (auto& e : extra) items.push_back(std::move(e));
    return Vell::FakeAssetProvider::Install(std::move(items));
}

// The battle's orthographic camera, 1080x2160 portrait.
inline Vell::Ref<Vell::GameObject> MakeBattleCamera() {
    Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create("BattleCamera");
    Vell::Ref<Vell::Camera> cam = go->AddComponent<Vell::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = BattleCamera::kBattleSize;
    go->AddComponent<BattleCamera>();
    return go;
}

}  // namespace App::Runtime::Battle::Test
