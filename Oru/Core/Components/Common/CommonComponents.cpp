/*
 * Keeps an object across scene loads and shows a smoothed frame time and rate on screen. The
 * display's Start uses a linked text or builds one under an enabled canvas; Update then averages
 * every frame but rewrites the text only on every third.
 */
#include "Oru/Core/Components/Common/CommonComponents.h"

#include "Oru/Core/Extensions/Services/RectTransformExtension.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::Components::Common {
namespace {

const bool registered = [] {
    Vell::ComponentRegistry::Register<DontDestroy>("DontDestroy");
    Vell::ComponentRegistry::Register<FPSDisplay>("FPSDisplay")
        .Field("setTargetFPSTo60", &FPSDisplay::setTargetFPSTo60)
        .Reference("text", &FPSDisplay::_text);
    return true;
}();

}  // namespace

void DontDestroy::Awake() {
    Vell::Object::DontDestroyOnLoad(gameObject());
}

void FPSDisplay::Start() {
    // Comes before the early return, so the frame rate is set even when a text is already linked.
    if (setTargetFPSTo60) Vell::Time::targetFrameRate = 60;
    if (_text.IsSet()) return;
    Vell::Canvas* found = nullptr;
    for (Vell::Canvas* c : Vell::Canvas::Enabled())
        if (c->renderMode != Vell::RenderMode::WorldSpace) {
            found = c;
            break;
        }
    // World-space canvases are only a fallback. With no enabled canvas no text is made, and Update
    // just keeps averaging.
    if (!found && !Vell::Canvas::Enabled().empty()) found = Vell::Canvas::Enabled().front();
    if (!found) return;
    Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create<Vell::RectTransform>("FPSDisplay");
    go->transform()->SetParent(found->transform(), false);
    Oru::Core::Extensions::RectTransformExtension::MatchParentSize(go->transform().As<Vell::RectTransform>(),
                                                                   false);
    _text = go->AddComponent<Vell::UI::Text>();
    _text->alignment = Vell::TextAnchor::UpperCenter;
    _text->color(Vell::Color(1, 1, 1, 1));
    _text->fontSize = 15;
    _text->font = "Arial.ttf";
    _text->supportRichText = false;
    _text->raycastTarget = false;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame time: from 0, steady 20 ms frames give 2, then
    // 3.8, so early readings show too high a rate.
    _deltaTime += (Vell::Time::unscaledDeltaTime - _deltaTime) * 0.1f;
    if (Vell::Time::frameCount % 3 != 0 || !_text.IsAlive()) return;
    _text->text(Vell::Lang::NumberFormat::Format(_deltaTime * 1000.0f, "0.0") + " ms (" +
                Vell::Lang::NumberFormat::Format(1.0f / _deltaTime, "0.") + " fps)");
}

}  // namespace Oru::Components::Common
