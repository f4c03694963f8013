#include "Oru/Core/UI/UIManager.h"

#include <algorithm>

#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Oru/Core/Extensions/Services/RectTransformExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/Components/RectTransformSizeFitter.h"
#include "Oru/Core/UI/Components/SafeAreaAdapter.h"
#include "Oru/Core/UI/EngineAssetKinds.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/PositionConverter.h"
#include "Vell/Async/TransformTweens.h"
#include "Vell/Async/Tween.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/CanvasScaler.h"
#include "Vell/UI/GraphicRaycaster.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace Oru::Core::UI {

using Oru::Core::Extensions::GameObjectExtension::GetOrAddComponent;
using Oru::Core::Extensions::GameObjectExtension::SetLayerRecursively;
using Oru::Core::Manager::ResManager;
using Vell::Ref;

namespace {

template <class T>
T& ResetWithEngine() {
    static T value = [] {
        Vell::Engine::AddResetHook([] { ResetWithEngine<T>() = T{}; });
        return T{};
    }();
    return value;
}

struct OpenedTable : ViewTable {};
struct ClosedTable : ViewTable {};

ViewType TypeOf(const ViewPtr& v) {
    return typeid(*v);
}

bool Contains(const std::vector<ViewPtr>& list, const ViewPtr& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

bool CanvasEnabled(const UIView& v) {
    return v.Controller.IsAlive() && v.Controller->canvas.IsAlive() && v.Controller->canvas->enabled();
}

void SetCanvasEnabled(const UIView& v, bool on) {
    if (v.Controller.IsAlive() && v.Controller->canvas.IsAlive()) v.Controller->canvas->enabled(on);
}

}  // namespace

ViewTable& UIManager::_openedViewsByType() {
    return ResetWithEngine<OpenedTable>();
}
ViewTable& UIManager::_closedViewsByType() {
    return ResetWithEngine<ClosedTable>();
}
Vell::Lang::OrderedMap<ViewType, ViewPtr>& UIManager::_openingSingletonViews() {
    return ResetWithEngine<Vell::Lang::OrderedMap<ViewType, ViewPtr>>();
}

// ---- start-up ---------------------------------------------------------------

void UIManager::OnSingletonInit() {
    MonoSingleton<UIManager>::OnSingletonInit();
    RegisterEngineAssetKinds();
    ScreenResolution = {Vell::Screen::width(), Vell::Screen::height()};
    InitUICamera();
    InitUIEventSystem();
    InitUIRoot();
    InitUIToast();
}

void UIManager::InitUICamera() {
    Ref<Vell::GameObject> go = Vell::GameObject::Create("UICamera");
    go->transform()->SetParent(transform(), false);
    UICamera = GetOrAddComponent<Vell::Camera>(go);
    UICamera->clearFlags = Vell::CameraClearFlags::Depth;
    UICamera->cullingMask = 1 << kUILayerNumber;
    UICamera->orthographic = true;
    UICamera->depth = 100.0f;
    cameraProjection_ = std::make_unique<Vell::RenderCameraProjection>(UICamera);
}

void UIManager::InitUIEventSystem() {
    Ref<Vell::GameObject> go = Vell::GameObject::Create("EventSystem");
    go->transform()->SetParent(transform(), false);
    UIEventSystem = GetOrAddComponent<Vell::EventSystem>(go);
}

void UIManager::InitUIRoot() {
    UIRoot = Vell::GameObject::Create<Vell::RectTransform>("UIRoot");
    UIRoot->transform()->SetParent(transform(), false);
    SetLayerRecursively(UIRoot, kUILayerNumber);
    UIRootCanvas = GetOrAddComponent<Vell::Canvas>(UIRoot);
    UIRootCanvas->renderMode = Vell::RenderMode::ScreenSpaceCamera;
    UIRootCanvas->worldCamera = cameraProjection_.get();
    UIRootCanvas->sortingLayerID(static_cast<int>(UILayer::UIDefault));
    Ref<Vell::CanvasScaler> scaler = GetOrAddComponent<Vell::CanvasScaler>(UIRoot);
    scaler->uiScaleMode = Vell::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = Vell::CanvasScaler::ScreenMatchMode::Expand;
    if (Ref<UISetting> setting = UISetting::Instance(); setting.IsSet()) {
        scaler->referenceResolution = setting->referenceResolution;
        scaler->referencePixelsPerUnit = setting->referencePixelsPerUnit;
        UICamera->orthographicSize = setting->referenceOrthographicSize;
    } else {
        Vell::Log::Error("UISetting not found: the root canvas keeps the scaler's and camera's own sizes");
    }
    UIRoot->AddComponent<Vell::GraphicRaycaster>();

    Ref<Vell::GameObject> safe = Vell::GameObject::Create<Vell::RectTransform>("SafeArea");
    SafeAreaRT = safe->transform().As<Vell::RectTransform>();
    SafeAreaRT->SetParent(UIRoot->transform(), false);
    SafeAreaRT->localPosition(Vell::Vector3(0, 0, 0));
    SafeAreaRT->localRotation(Vell::Quaternion::identity());
    SafeAreaRT->localScale(Vell::Vector3(1, 1, 1));
    Oru::Core::Extensions::RectTransformExtension::MatchParentSize(SafeAreaRT, false);
    safe->AddComponent<Components::SafeAreaAdapter>();
}

void UIManager::InitUIToast() {
    _uiToastRoot = Vell::GameObject::Create<Vell::RectTransform>("UIToast");
    auto rt = _uiToastRoot->transform().As<Vell::RectTransform>();
    rt->SetParent(SafeAreaRT, false);
    rt->localPosition(Vell::Vector3(0, 0, 0));
    rt->localScale(Vell::Vector3(1, 1, 1));
    SetLayerRecursively(_uiToastRoot, kUILayerNumber);
    rt->anchorMin(Vell::Vector2(0, 0));
    rt->anchorMax(Vell::Vector2(1, 1));
    rt->offsetMin(Vell::Vector2(0, 0));
    rt->offsetMax(Vell::Vector2(0, 0));
}

void UIManager::SwitchCanvasRenderMode(Vell::RenderMode mode) {
    if (UIRootCanvas.IsAlive()) UIRootCanvas->renderMode = mode;
}

// ---- opening ----------------------------------------------------------------

bool UIManager::OpenByName(const std::string& name, std::shared_ptr<UIViewParam> param) {
    const UIViewRegistry::Entry* entry = UIViewRegistry::FindByName(name);
    auto ui = Instance();
    if (entry == nullptr || !ui.IsAlive()) return false;
    ui->OpenView(entry->type, std::move(param)).Forget();
    return true;
}

Vell::Task<ViewPtr> UIManager::OpenView(ViewType type, std::shared_ptr<UIViewParam> param,
                                        std::optional<ParentViewInfo> parentInfo) {
    return OpenViewTask(SelfAs<UIManager>(), type, std::move(param), std::move(parentInfo));
}

Vell::Task<ViewPtr> UIManager::OpenViewTask(Ref<UIManager> self, ViewType type,
                                            std::shared_ptr<UIViewParam> param,
                                            std::optional<ParentViewInfo> parentInfo) {
    auto& opening = _openingSingletonViews();
    if (ViewPtr* pending = opening.Find(type)) {
        ViewPtr v = *pending;
        const ViewPtr parent = v->ParentView();
        if (parent && !parent->ViewObject.IsSet()) {
            v->Close(true);
            opening.Remove(type);
            co_return nullptr;
        }
        co_return v;
    }
    ViewPtr v = self->GetSingletonView(type);
    if (!v) {
        if (auto* closed = _closedViewsByType().Find(type); closed && !closed->empty()) {
            v = closed->front();
            self->DestroyView(v);
        }
    }
    if (v && v->ViewObject.IsAlive() && v->Controller.IsAlive() && v->Controller->canvas.IsAlive()) {
        v->Controller->canvas->enabled(true);
        v->SetSortingOrder(self->UIOrder);
        ++self->UIOrder;
        v->Param = param;
        if (parentInfo && parentInfo->parentView)
            parentInfo->parentView->AddSubview(v, parentInfo->parentNode);
        v->CancelDelayDestroy();
        co_await self->AddView(v);
        co_return v;
    }
    // An open view whose object is gone would keep its class from registering the new one.
    if (v) self->Unregister(v);

    const UIViewRegistry::Entry* entry = UIViewRegistry::Find(type);
    if (!entry) {
        Vell::Log::Error("The view is not marked with UIViewInfoAttribute");
        co_return nullptr;
    }
    v = entry->create();
    if (v->IsSingleton()) opening[type] = v;
    v->SetSortingOrder(self->UIOrder);
    ++self->UIOrder;
    v->Param = param;
    v->ParentView(parentInfo ? parentInfo->parentView : nullptr);
    try {
        co_await v->Init(entry->info.Name, entry->info.Path);
    } catch (...) {
        // A failed Init must not be handed out to every later open of the class.
        if (ViewPtr* p = opening.Find(type); p && *p == v) opening.Remove(type);
        throw;
    }
    if (parentInfo && parentInfo->parentView) parentInfo->parentView->AddSubview(v, parentInfo->parentNode);
    v->IsInitialized = true;
    if (ViewPtr* p = opening.Find(type); p && *p == v) opening.Remove(type);
    if (v->ClosedBeforeInit()) co_return nullptr;
    if (v->ParentView() && !(parentInfo && parentInfo->parentNode.IsAlive())) {
        v->Close(true);
        co_return nullptr;
    }
    co_await self->AddView(v);
    co_return v;
}

Vell::Task<void> UIManager::AddView(ViewPtr view) {
    return AddViewTask(SelfAs<UIManager>(), std::move(view));
}

Vell::Task<void> UIManager::AddViewTask(Ref<UIManager> self, ViewPtr v) {
    auto& opened = _openedViewsByType();
    const ViewType type = TypeOf(v);
    if (!v->IsSingleton()) {
        opened[type].push_back(v);
    } else if (!opened.ContainsKey(type)) {
        opened.Add(type, {v});
    }
    const ViewPtr oldTop = self->GetTopView();
    self->ProcessViewLogic(v);
    co_await Vell::NextFrameStart();
    if (!v->ViewObject.IsAlive()) {
        self->DestroyView(v);
        self->Unregister(v);
        co_return;
    }
    co_await v->Show();
    if (self->GetTopView() == v && v != oldTop) {
        v->OnFocus();
        if (oldTop) oldTop->OnBlur();
    }
}

void UIManager::Unregister(const ViewPtr& v) {
    auto& opened = _openedViewsByType();
    if (auto* list = opened.Find(TypeOf(v))) {
        list->erase(std::remove(list->begin(), list->end(), v), list->end());
        if (list->empty() && v->IsSingleton()) opened.Remove(TypeOf(v));
    }
    ProcessViewSorting();
}

// ---- stacking ---------------------------------------------------------------

void UIManager::ProcessViewLogic(const ViewPtr& v) {
    ProcessViewSorting();
    if (v->Controller.IsAlive() && v->Controller->hideOtherViewWhenThisOnTop) ProcessViewOnTop();
    if (v->Controller.IsAlive()) {
        if (const ViewPtr parent = v->ParentView()) {
            const bool on = parent->Controller.IsSet() && CanvasEnabled(*parent);
            SetCanvasEnabled(*v, on);
        }
    }
}

void UIManager::ProcessViewSorting() {
    _sortedViews.clear();
    for (const auto& [type, list] : _openedViewsByType())
        for (const ViewPtr& v : list)
            if (!v->Controller.IsSet() || !v->Controller.get()->ignoreThisView) _sortedViews.push_back(v);
    std::sort(_sortedViews.begin(), _sortedViews.end(), [](const ViewPtr& a, const ViewPtr& b) {
        if (a->SortingLayer != b->SortingLayer) return a->SortingLayer > b->SortingLayer;
        return a->SortingOrder > b->SortingOrder;
    });
}

void UIManager::ProcessViewOnTop() {
    std::size_t cut = _sortedViews.size();
    for (std::size_t i = 0; i < _sortedViews.size(); ++i) {
        const ViewPtr v = _sortedViews[i];
        if (!v->Controller.IsAlive()) continue;
        if (!CanvasEnabled(*v)) {
            SetCanvasEnabled(*v, true);
            v->OnFocus();
        }
        cut = i;
        if (v->Controller->hideOtherViewWhenThisOnTop) break;
    }
    for (std::size_t j = cut + 1; j < _sortedViews.size(); ++j) {
        const ViewPtr v = _sortedViews[j];
        if (!v->Controller.IsAlive() || v->Controller->alwaysShow || !CanvasEnabled(*v)) continue;
        SetCanvasEnabled(*v, false);
        v->OnBlur();
    }
}

// ---- closing ----------------------------------------------------------------

void UIManager::RemoveView(const ViewPtr& v, bool immediately) {
    const ViewType type = TypeOf(v);
    auto& opened = _openedViewsByType();
    if (auto* list = opened.Find(type)) {
        if (v->IsSingleton())
            opened.Remove(type);
        else
            list->erase(std::remove(list->begin(), list->end(), v), list->end());
    }
    auto& closed = _closedViewsByType();
    if (auto* list = closed.Find(type)) {
        if (v->IsSingleton()) {
            const std::vector<ViewPtr> others = *list;
            for (const ViewPtr& o : others)
                if (o != v) o->Dispose(true);
        } else if (!Contains(*list, v)) {
            list->push_back(v);
        }
    } else {
        closed.Add(type, {v});
    }
    SetCanvasEnabled(*v, false);
    const bool wasTop = GetTopView() == v;
    if (wasTop) v->OnBlur();
    if (immediately)
        v->Dispose(true);
    else if (v->Controller.IsSet() && !v->Controller.get()->cacheWhenClosed)
        v->Dispose(false);
    ProcessViewLogic(v);
    if (wasTop)
        if (const ViewPtr top = GetTopView()) top->OnFocus();
}

void UIManager::DestroyView(const ViewPtr& v) {
    const ViewType type = TypeOf(v);
    auto& closed = _closedViewsByType();
    auto* list = closed.Find(type);
    if (!list) return;
    if (v->IsSingleton()) {
        closed.Remove(type);
        return;
    }
    list->erase(std::remove(list->begin(), list->end(), v), list->end());
    if (list->empty()) closed.Remove(type);
}

bool UIManager::CloseView(ViewType type) {
    if (type == typeid(UIView)) return false;
    const auto* list = _openedViewsByType().Find(type);
    if (!list) return false;
    const std::vector<ViewPtr> views = *list;
    for (auto it = views.rbegin(); it != views.rend(); ++it) (*it)->Close(false);
    return true;
}

bool UIManager::CloseView(ViewType type, const ViewPtr& view) {
    if (type == typeid(UIView)) return false;
    const auto* list = _openedViewsByType().Find(type);
    if (!list || !Contains(*list, view)) return false;
    view->Close(false);
    return true;
}

void UIManager::CloseAllView(const std::vector<ViewType>* typesWhitelist, bool immediately) {
    std::vector<ViewType> types = _openedViewsByType().Keys();
    if (immediately)
        for (const ViewType& t : _closedViewsByType().Keys()) types.push_back(t);
    auto closeList = [](const std::vector<ViewPtr>* list, bool now) {
        if (!list) return;
        const std::vector<ViewPtr> views = *list;
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            if ((*it)->HasSubview()) (*it)->ClearSubviews();
            (*it)->Close(now);
        }
    };
    for (const ViewType& type : types) {
        if (type == typeid(UIView)) continue;
        if (typesWhitelist &&
            std::find(typesWhitelist->begin(), typesWhitelist->end(), type) != typesWhitelist->end())
            continue;
        closeList(_openedViewsByType().Find(type), immediately);
        if (immediately) closeList(_closedViewsByType().Find(type), true);
    }
}

const std::vector<ViewPtr>* UIManager::GetViews(ViewType type) const {
    if (type != typeid(UIView) && !UIViewRegistry::Find(type)) return nullptr;
    return _openedViewsByType().Find(type);
}

ViewPtr UIManager::GetSingletonView(ViewType type) const {
    const auto* list = GetViews(type);
    if (!list || list->empty() || !list->front()->IsSingleton()) return nullptr;
    return list->front();
}

// ---- mask -------------------------------------------------------------------

Vell::Task<void> UIManager::ShowMask(ViewPtr view) {
    return ShowMaskTask(SelfAs<UIManager>(), std::move(view));
}

Vell::Task<void> UIManager::ShowMaskTask(Ref<UIManager> self, ViewPtr v) {
    if (!v || !v->Controller.IsSet()) co_return;
    Ref<Vell::GameObject> asset = co_await ResManager::LoadAssetAsync<Vell::GameObject>("UIMask");
    if (!asset.IsAlive()) throw Vell::Exception("The mask asset \"UIMask\" cannot be loaded");
    if (!v->ViewObject.IsAlive()) co_return;
    // Moved under the view after it is made, so that its rectangle is laid out there.
    Ref<Vell::GameObject> mask = Vell::GameObject::Instantiate(asset);
    mask->transform()->SetParent(v->ViewObject->transform(), false);
    mask->transform()->SetAsFirstSibling();
    mask->name("UIMask");
    Ref<Components::RectTransformSizeFitter> fitter =
        GetOrAddComponent<Components::RectTransformSizeFitter>(mask);
    fitter->target = self->UIRoot->transform().As<Vell::RectTransform>();
    Ref<Vell::Button> button = GetOrAddComponent<Vell::Button>(mask);
    button->onClick.RemoveAllListeners();
    std::weak_ptr<UIView> weak = v;
    button->onClick.AddListener([weak] {
        if (auto target = weak.lock()) target->OnClickMaskArea();
    });
    const UIMask mode = v->Controller->mask;
    const bool interactable = mode == UIMask::TransparencyInteractable || mode == UIMask::CustomInteractable;
    Vell::Color color(0, 0, 0, 0);
    if (mode == UIMask::Custom || mode == UIMask::CustomInteractable) {
        Ref<UISetting> setting = UISetting::Instance();
        color = setting.IsSet() ? setting->maskColor : UISetting().maskColor;
    }
    button->interactable(interactable);
    if (Ref<Vell::Image> image = mask->GetComponent<Vell::Image>(); image.IsSet()) image->color(color);
}

// ---- toasts -----------------------------------------------------------------

void UIManager::ShowToast(std::string content) {
    UIToastParam param;
    param.content = std::move(content);
    ShowToast(std::move(param));
}

void UIManager::ShowToast(UIToastParam param) {
    auto& pool = _poolToast[param.assetName];
    if (!pool.empty()) {
        const Ref<Vell::CanvasGroup> group = pool.front();
        pool.erase(pool.begin());
        SetToast(group, param);
        return;
    }
    Ref<UIManager> self = SelfAs<UIManager>();
    const std::string address = param.assetName;
    ResManager::LoadAssetAsync<Vell::GameObject>(address, [self, param](Ref<Vell::GameObject> asset) {
        if (!self.IsAlive()) return;
        if (!asset.IsAlive()) {
            Vell::Log::Error("The toast asset \"" + param.assetName + "\" cannot be loaded");
            return;
        }
        Ref<Vell::GameObject> toast = Vell::GameObject::Instantiate(asset);
        // The pool has room for every toast made, so one coming back never allocates.
        self->_poolToast[param.assetName].reserve(++self->_toastsMade[param.assetName]);
        toast->transform()->SetParent(self->_uiToastRoot->transform(), false);
        Ref<Vell::CanvasGroup> group = GetOrAddComponent<Vell::CanvasGroup>(toast);
        group->interactable = false;
        group->blocksRaycasts = false;
        if (toast->layer() != kUILayerNumber) SetLayerRecursively(toast, kUILayerNumber);
        self->SetToast(group, param);
    });
}

void UIManager::SetToast(const Ref<Vell::CanvasGroup>& group, const UIToastParam& param) {
    const Ref<Vell::GameObject> go = group->gameObject();
    Ref<Vell::Canvas> canvas = GetOrAddComponent<Vell::Canvas>(go);
    canvas->overrideSorting = true;
    canvas->sortingLayerID(static_cast<int>(param.sortingLayer));
    ++_toastOrder;
    canvas->sortingOrder = param.sortingOrder + _toastOrder;
    if (Ref<Vell::UI::Text> text = go->GetComponentInChildren<Vell::UI::Text>(); text.IsSet()) {
        text->text(param.content);
        text->color(param.color);
    }
    if (Ref<Vell::Image> image = go->GetComponentInChildren<Vell::Image>(); image.IsSet()) {
        image->enabled(param.bgShow);
        image->color(param.bgColor);
        if (param.bgSprite.IsAlive()) image->sprite(param.bgSprite);
    }
    group->alpha = 0.0f;
    go->transform()->SetAsLastSibling();
    Ref<UIManager> self = SelfAs<UIManager>();
    const std::string address = param.assetName;
    PlayToast(group, param, [self, group, address] {
        if (self.IsAlive()) self->_poolToast[address].push_back(group);
    });
}

void UIManager::PlayToast(const Ref<Vell::CanvasGroup>& group, const UIToastParam& param,
                          std::function<void()> callback) {
    const Ref<Vell::Transform> t = group->transform();
    const Vell::Vector2 local = Oru::Utils::Converter::PositionConverter::ScreenToUILocalPoint(
        UICamera, t->parent().As<Vell::RectTransform>(), param.screenPoint);
    t->localPosition(Vell::Vector3(local.x, local.y, 0.0f));
    const float y0 = local.y;
    auto alpha = [group](float end, float duration) {
        return Vell::Tween::To<float>([group] { return group->alpha; },
                                      [group](float a) { group->alpha = a; }, end, duration);
    };
    Vell::Sequence seq = Vell::Sequence::Create();
    seq.Append(Vell::TweenLocalMoveAxis(t, Vell::Axis::Y, y0 + param.fadeinOffset, param.fadeinDuration))
        .Join(alpha(1.0f, param.fadeinDuration))
        .AppendInterval(param.stay)
        .Append(Vell::TweenLocalMoveAxis(t, Vell::Axis::Y, y0 + param.fadeoutOffset, param.fadeoutDuration))
        .Join(alpha(0.0f, param.fadeoutDuration))
        .Append(Vell::TweenLocalMoveAxis(t, Vell::Axis::Y, y0, 0.0f));
    seq.SetUpdate(Vell::TimeKind::Realtime).OnComplete(std::move(callback));
}

}  // namespace Oru::Core::UI
