#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Oru/Core/UI/UISetting.h"
#include "Oru/Core/UI/UIToastParam.h"
#include "Oru/Core/UI/UIView.h"
#include "Vell/Async/Task.h"
#include "Vell/Lang/OrderedMap.h"
#include "Vell/Render/Camera.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/EventSystem.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/RenderCameraProjection.h"

namespace Oru::Core::UI {

using ViewPtr = std::shared_ptr<UIView>;

// A view class as a table key.
struct ViewType {
    std::type_index index;
    ViewType(const std::type_info& t) : index(t) {}  // NOLINT: written as typeid(T)
    ViewType(std::type_index t) : index(t) {}        // NOLINT
    operator std::type_index() const { return index; }
    bool operator==(const ViewType&) const = default;
    friend std::string ToString(const ViewType& t) { return t.index.name(); }
};

}  // namespace Oru::Core::UI

template <>
struct std::hash<Oru::Core::UI::ViewType> {
    std::size_t operator()(const Oru::Core::UI::ViewType& t) const noexcept { return t.index.hash_code(); }
};

namespace Oru::Core::UI {

using ViewTable = Vell::Lang::OrderedMap<ViewType, std::vector<ViewPtr>>;

struct ParentViewInfo {
    ViewPtr parentView;
    Vell::Ref<Vell::Transform> parentNode;
};

// Sent on the global type bus once for each newly created view.
struct OnViewCreatedEvent {
    ViewPtr view;
};

struct ScreenSize {
    int x = 0;
    int y = 0;
};

// Owns the screens: opens, reuses, stacks, hides, focuses, masks, caches and
// destroys views, and builds the UI scene on first use.
class UIManager : public Oru::Singleton::MonoSingleton<UIManager> {
public:
    // Process-wide tables, emptied with the engine for each test.
    static ViewTable& _openedViewsByType();
    static Vell::Lang::OrderedMap<ViewType, ViewPtr>& _openingSingletonViews();
    static ViewTable& _closedViewsByType();

    std::vector<ViewPtr> _sortedViews;
    Vell::Ref<Vell::GameObject> UIRoot;
    Vell::Ref<Vell::Canvas> UIRootCanvas;
    Vell::Ref<Vell::RectTransform> SafeAreaRT;
    Vell::Ref<Vell::EventSystem> UIEventSystem;
    int UIOrder = 0;
    Vell::Ref<Vell::Camera> UICamera;
    ScreenSize ScreenResolution;
    Vell::Ref<Vell::GameObject> _uiToastRoot;
    std::map<std::string, std::vector<Vell::Ref<Vell::CanvasGroup>>> _poolToast;
    std::map<std::string, std::size_t> _toastsMade;
    int _toastOrder = 0;

    Vell::Task<ViewPtr> OpenView(ViewType type, std::shared_ptr<UIViewParam> param = {},
                                 std::optional<ParentViewInfo> parentInfo = {});
    template <class T>
    Vell::Task<std::shared_ptr<T>> OpenView(std::shared_ptr<UIViewParam> param = {},
                                            std::optional<ParentViewInfo> parentInfo = {});
    // Opens a registered screen by its name; false, with nothing opened, when
    // this build has no screen of that name or no UI manager runs.
    static bool OpenByName(const std::string& name, std::shared_ptr<UIViewParam> param = {});
    bool CloseView(ViewType type);
    bool CloseView(ViewType type, const ViewPtr& view);
    void CloseAllView(const std::vector<ViewType>* typesWhitelist = nullptr, bool immediately = false);
    const std::vector<ViewPtr>* GetViews(ViewType type) const;
    ViewPtr GetSingletonView(ViewType type) const;
    template <class T>
    std::shared_ptr<T> GetSingletonView() const;
    ViewPtr GetTopView() const { return _sortedViews.empty() ? ViewPtr{} : _sortedViews.front(); }

    Vell::Task<void> AddView(ViewPtr view);
    void RemoveView(const ViewPtr& view, bool immediately);
    void DestroyView(const ViewPtr& view);
    void ProcessViewLogic(const ViewPtr& view);
    void ProcessViewSorting();
    void ProcessViewOnTop();
    Vell::Task<void> ShowMask(ViewPtr view);

    void ShowToast(std::string content);
    void ShowToast(UIToastParam param);
    void SetToast(const Vell::Ref<Vell::CanvasGroup>& group, const UIToastParam& param);
    void PlayToast(const Vell::Ref<Vell::CanvasGroup>& group, const UIToastParam& param,
                   std::function<void()> callback);

    void SwitchCanvasRenderMode(Vell::RenderMode mode);
    // The UI camera as the canvases see it.
    const Vell::ICameraProjection* UICameraProjection() const { return cameraProjection_.get(); }

    void OnSingletonInit() override;
    void InitUICamera();
    void InitUIEventSystem();
    void InitUIRoot();
    void InitUIToast();

private:
    static Vell::Task<ViewPtr> OpenViewTask(Vell::Ref<UIManager> self, ViewType type,
                                            std::shared_ptr<UIViewParam> param,
                                            std::optional<ParentViewInfo> parentInfo);
    static Vell::Task<void> AddViewTask(Vell::Ref<UIManager> self, ViewPtr view);
    static Vell::Task<void> ShowMaskTask(Vell::Ref<UIManager> self, ViewPtr view);
    // Takes a view out of the open tables as RemoveView would, and re-sorts.
    void Unregister(const ViewPtr& view);
    std::unique_ptr<Vell::RenderCameraProjection> cameraProjection_;
};

template <class T>
Vell::Task<std::shared_ptr<T>> UIManager::OpenView(std::shared_ptr<UIViewParam> param,
                                                   std::optional<ParentViewInfo> parentInfo) {
    ViewPtr v = co_await OpenView(typeid(T), std::move(param), std::move(parentInfo));
    co_return std::dynamic_pointer_cast<T>(v);
}

template <class T>
std::shared_ptr<T> UIManager::GetSingletonView() const {
    ViewPtr v = GetSingletonView(typeid(T));
    if (!v) return {};
    auto typed = std::dynamic_pointer_cast<T>(v);
    if (!typed) throw Vell::InvalidOperationError("The singleton view under this class is of another class");
    return typed;
}

}  // namespace Oru::Core::UI
