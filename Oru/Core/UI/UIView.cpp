/*
 * Runs a screen's life from loading its asset to destroying it. Init builds the object, checks its
 * controller and leaves it invisible; Show plays the opening animation and then lets input in.
 * Close plays the closing animation before OnClose and hands the view to the manager, while
 * Dispose destroys the object now or after the controller's delay. The controller carries the
 * settings these steps read, and it can die during a wait, so code that resumes checks it again.
 */
#include "Oru/Core/UI/UIView.h"

#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Oru/Core/Extensions/Services/RectTransformExtension.h"
#include "Oru/Core/Extensions/TransformExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Async/TransformTweens.h"
#include "Vell/Async/Tween.h"
#include "Vell/Async/Waits.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::Core::UI {

using Oru::Core::Extensions::RectTransformExtension::MatchParentSize;
using Oru::Core::Extensions::TransformExtension::ResetTRS;
using Vell::Ref;

namespace {

// Searching backwards from position 0 can match at the start alone, so "UIMask2" passes and
// "MyUIMask" does not.
bool StartsWithMask(const Ref<Vell::Transform>& child) {
    return child->name().rfind("UIMask", 0) == 0;
}

// The lambda holds its own copy of the reference, so the check can still be asked after the
// caller's reference is gone.
Vell::Owner OwnerOf(const Ref<UIController>& c) {
    return Vell::Owner{c.get(), [c] { return c.IsAlive(); }};
}

}  // namespace

Vell::Task<void> UIView::Init(std::string name, std::string path) {
    // Keeps the view alive across the waits below, even if its other holders let go meanwhile.
    const std::shared_ptr<UIView> self = shared_from_this();
    Name = name;
    co_await OnPreload();
    Ref<UIManager> manager = UIManager::Instance();
    // Made at the scene root and then moved under the safe area: moving it lays
    // its rectangles out against the new parent, which a copy made in place is not.
    Ref<Vell::GameObject> g =
        co_await Oru::Core::Manager::ResManager::InstantiateAsync(path, Ref<Vell::Transform>());
    if (!g.IsAlive()) throw Vell::Exception("The UI asset '" + path + "' cannot be instantiated");
    g->transform()->SetParent(manager->SafeAreaRT, false);
    // Closed while loading: the screen must not appear after all.
    if (closedBeforeInit_) {
        Vell::Object::Destroy(g);
        co_return;
    }
    if (g->layer() != kUILayerNumber)
        Oru::Core::Extensions::GameObjectExtension::SetLayerRecursively(g, kUILayerNumber);
    ResetTRS(g->transform());
    if (auto rt = g->transform().As<Vell::RectTransform>(); rt.IsSet()) MatchParentSize(rt, false);
    g->name(name);
    ViewObject = g;
    Controller = g->GetComponent<UIController>();
    // typeid on the object gives the class of the actual screen, not UIView. An unregistered
    // screen has no entry, so whatever controller it carries is accepted and the name in the error
    // text falls back to Name plus "Controller".
    const UIViewRegistry::Entry* entry = UIViewRegistry::Find(typeid(*this));
    if (!Controller.IsSet() || (entry && !entry->isController(*Controller))) {
        const std::string text = (entry ? entry->controllerName : Name + "Controller") + " not found";
        Vell::Log::Error(text);
        Vell::Object::Destroy(g);
        // Both references are emptied before the throw, so a failed view does not keep pointing at
        // the object just destroyed.
        ViewObject.Reset();
        Controller.Reset();
        throw Vell::Exception(text);
    }
    // Invisible and closed to input until Show raises both; the mask and OnCreate run in this
    // state.
    Controller->canvasGroup->alpha = 0.0f;
    Controller->canvasGroup->interactable = false;
    if (Controller->mask != UIMask::None) co_await manager->ShowMask(self);
    UpdateSortingLayerAndOrder();
    OnCreate();
    // Sent last, so listeners receive a view whose sorting is set and whose OnCreate has run.
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(OnViewCreatedEvent{self});
}

Vell::Task<void> UIView::Show() {
    const std::shared_ptr<UIView> self = shared_from_this();
    OnShow();
    // OnShow is overridable and may have closed the view, so the controller is tested after it.
    if (Controller.IsAlive() && Controller->useOpenAnimation) {
        const float s = OnShowAnimation();
        co_await Vell::DelayRealtime(s);
    }
    // The object may have been destroyed during the animation wait.
    if (!Controller.IsAlive()) co_return;
    // Sets the final state outright, which also covers a screen without an opening animation.
    // Input comes last, so clicks are refused while the animation plays.
    Controller->canvasGroup->alpha = 1.0f;
    Controller->transform()->localScale(Vell::Vector3(1, 1, 1));
    Controller->canvasGroup->interactable = true;
    if (_light.IsAlive() && !_light->enabled()) _light->enabled(true);
}

// Pops the direct children from half to full size and returns the seconds Show must wait. An
// override has to return its own animation's length.
float UIView::OnShowAnimation() {
    Controller->canvasGroup->alpha = 1.0f;
    const Ref<Vell::Transform> t = Controller->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const Ref<Vell::Transform> child = t->GetChild(i);
        // Stops tweens left from an earlier animation, which would otherwise fight over the scale.
        // It comes before the mask test, so a mask's tweens stop too, though its scale is left
        // alone.
        Vell::Tween::KillAll(child.get());
        if (StartsWithMask(child)) continue;
        child->localScale(Vell::Vector3(0.5f, 0.5f, 0.5f));
        Vell::TweenScale(child, Vell::Vector3(1, 1, 1), 0.3f)
            .SetEase(Vell::Ease::OutBack)
            .SetUpdate(Vell::TimeKind::Realtime);
    }
    return 0.3f;
}

// Shrinks the children to half size, skipping masks. Close waits the returned time before OnClose,
// so a value shorter than the tweens would cut them off.
float UIView::OnCloseAnimation() {
    const Ref<Vell::Transform> t = Controller->transform();
    const int count = t->childCount();
    for (int i = 0; i < count; ++i) {
        const Ref<Vell::Transform> child = t->GetChild(i);
        if (StartsWithMask(child)) continue;
        Vell::TweenScale(child, Vell::Vector3(0.5f, 0.5f, 0.5f), 0.3f)
            .SetEase(Vell::Ease::InBack)
            .SetUpdate(Vell::TimeKind::Realtime);
    }
    return 0.3f;
}

Vell::Task<void> UIView::OnPreload() {
    co_await Vell::EndOfFrame();
}

void UIView::OnCreate() {
    if (Controller->useLight) UseLight(Controller->lightRotation);
}

void UIView::OnClose() {
    CloseSubviews(nullptr);
    _subviewList.clear();
    // Hides the screen at once, because Dispose may keep the object around for the controller's
    // destroyDelay.
    Controller->canvasGroup->alpha = 0.0f;
}

bool UIView::CanvasEnabled() const {
    return Controller.IsAlive() && Controller->canvas.IsAlive() && Controller->canvas->enabled();
}

void UIView::Close(bool immediately) {
    if (!IsInitialized) {
        if (ViewObject.IsAlive()) Vell::Object::Destroy(ViewObject);
        closedBeforeInit_ = true;
        Vell::Log::Error(Name + " 尚未初始化完成就被关闭了！");
        return;
    }
    if (_light.IsAlive() && _light->enabled()) _light->enabled(false);
    Ref<UIManager> manager = UIManager::Instance();
    const std::shared_ptr<UIView> self = shared_from_this();
    // With the object already gone there is nothing to animate or hide, so the manager just drops
    // the view.
    if (!ViewObject.IsAlive()) {
        manager->DestroyView(self);
        return;
    }
    // Refuses clicks from here on, so buttons cannot be pressed during the closing animation.
    Controller->canvasGroup->interactable = false;
    if (!CanvasEnabled() || !Controller->useCloseAnimation) {
        OnClose();
        manager->RemoveView(self, immediately);
        return;
    }
    const float d = OnCloseAnimation();
    // A second Close during the animation restarts the wait instead of running OnClose twice.
    _closeAnimationTimer.Cancel();
    // The timer holds the view weakly, so a pending close does not by itself keep it alive.
    std::weak_ptr<UIView> weak = self;
    _closeAnimationTimer = Vell::Timer::Start(
        d,
        [weak, immediately] {
            std::shared_ptr<UIView> v = weak.lock();
            if (!v) return;
            v->OnClose();
            UIManager::Instance()->RemoveView(v, immediately);
        },
        Vell::TimerSettings().On(Vell::TimeKind::Realtime).OwnedBy(OwnerOf(Controller)));
}

// Destroys now when asked to or when destroyDelay is zero or negative. A delay of 2 keeps the
// object for two real-time seconds, during which CancelDelayDestroy can save it.
void UIView::Dispose(bool immediately) {
    if (!Controller.IsAlive()) return;
    if (immediately) {
        ImmediateDestroy();
        return;
    }
    const float delay = Controller->destroyDelay;
    if (delay <= 0.0f) {
        ImmediateDestroy();
        return;
    }
    _destroyCoroutine = Controller->StartRoutine(DelayDestroy(shared_from_this(), delay));
}

Vell::Routine UIView::DelayDestroy(std::shared_ptr<UIView> self, float delay) {
    co_await Vell::DelayRealtime(delay);
    // Cleared first because ImmediateDestroy stops a routine it finds in this handle, and that
    // would be the one running now.
    self->_destroyCoroutine = {};
    self->ImmediateDestroy();
}

void UIView::ImmediateDestroy() {
    // DestroyView may release the last other reference, and ViewObject is still used after it.
    const std::shared_ptr<UIView> self = shared_from_this();
    _closeAnimationTimer.Cancel();
    if (_destroyCoroutine) {
        _destroyCoroutine.Stop();
        _destroyCoroutine = {};
    }
    if (Controller.IsAlive()) {
        const Ref<Vell::Transform> t = Controller->transform();
        // Tweens are keyed by the child's address, so they are stopped while the children still
        // exist.
        for (int i = 0; i < t->childCount(); ++i) Vell::Tween::KillAll(t->GetChild(i).get());
    }
    // Runs before the object is destroyed, so an override can still reach its widgets.
    OnDestroy();
    UIManager::Instance()->DestroyView(self);
    if (ViewObject.IsAlive()) Vell::Object::Destroy(ViewObject);
}

// Also drops a close whose animation is still playing, so its OnClose and RemoveView never run.
void UIView::CancelDelayDestroy() {
    _closeAnimationTimer.Cancel();
    if (_destroyCoroutine) {
        _destroyCoroutine.Stop();
        _destroyCoroutine = {};
    }
}

// The number is kept even without a live canvas; UpdateSortingLayerAndOrder applies it once Init
// has found the controller.
void UIView::SetSortingOrder(int order) {
    SortingOrder = order;
    if (Controller.IsAlive() && Controller->canvas.IsAlive()) Controller->canvas->sortingOrder = order;
}

// Needs Controller set. The layer is taken from the controller and overwrites SortingLayer, while
// the order comes from this view.
void UIView::UpdateSortingLayerAndOrder() {
    SortingLayer = static_cast<int>(Controller->sortingLayer);
    const Ref<Vell::Canvas> canvas = Controller->canvas;
    Ref<UIManager> manager = UIManager::Instance();
    canvas->worldCamera = manager->UICameraProjection();
    canvas->overrideSorting = true;
    canvas->sortingLayerID(SortingLayer);
    canvas->sortingOrder = SortingOrder;
}

// Moves the subview under the parent and records it once. A subview without a live controller is
// recorded but not moved.
void UIView::AddSubview(const std::shared_ptr<UIView>& subview, const Ref<Vell::Transform>& parent) {
    if (!parent.IsAlive() || !subview) return;
    if (subview->Controller.IsAlive()) {
        auto rt = subview->Controller->transform().As<Vell::RectTransform>();
        if (rt.IsSet()) {
            rt->SetParent(parent, true);
            MatchParentSize(rt, false);
        }
    }
    subviewListMade_ = true;
    // With A and B listed, adding C closes both and leaves the list as C alone, so the loop below
    // finds it and adds nothing.
    if (Controller.IsAlive() && Controller->onlyOneSubviewDisplayed) CloseSubviews(subview);
    for (const auto& s : _subviewList)
        if (s == subview) return;
    _subviewList.push_back(subview);
}

void UIView::CloseSubviews(const std::shared_ptr<UIView>& ignoreView) {
    if (!subviewListMade_) return;
    // Closing may reach back into this list (a subview's own close), so walk a copy.
    const std::vector<std::shared_ptr<UIView>> list = _subviewList;
    for (const auto& s : list)
        if (s && s != ignoreView) s->Close(false);
    _subviewList.clear();
    // The kept view goes back even if it was not listed before, which AddSubview relies on.
    if (ignoreView) _subviewList.push_back(ignoreView);
}

void UIView::UseLight(Vell::Vector3 rotation) {
    Ref<Vell::GameObject> go = Vell::GameObject::Create("DirectionalLight");
    go->AddComponent<Vell::Light>();
    go->transform()->SetParent(Controller->transform(), false);
    _light = Oru::Core::Extensions::GameObjectExtension::GetOrAddComponent<Vell::Light>(go);
    _light->type = Vell::LightType::Directional;
    _light->color = Vell::Color(1, 1, 1, 1);
    // A mask with the UI layer's bit alone, so the light leaves objects on other layers unlit.
    _light->cullingMask = 1 << kUILayerNumber;
    go->transform()->localEulerAngles(rotation);
}

}  // namespace Oru::Core::UI
