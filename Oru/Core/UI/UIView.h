#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Oru/Core/UI/UIController.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Routine.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Timer.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Render/Light.h"

namespace Oru::Core::UI {

// A screen's name and the address of its UI asset.
struct UIViewInfo {
    std::string Name;
    std::string Path;
    explicit UIViewInfo(std::string name) : Name(name), Path(std::move(name)) {}
    UIViewInfo(std::string name, std::string path) : Name(std::move(name)), Path(std::move(path)) {}
};

// The logic side of a screen. Views are shared: the manager's tables, a
// parent's subview list and running tasks hold them; a subview names its
// parent weakly.
class UIView : public std::enable_shared_from_this<UIView> {
public:
    UIView() = default;
    virtual ~UIView() = default;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    Vell::Ref<Vell::GameObject> ViewObject;
    std::string Name;
    Vell::Ref<UIController> Controller;
    int SortingOrder = 0;
    int SortingLayer = 0;
    std::shared_ptr<UIViewParam> Param;
    bool IsInitialized = false;

    virtual bool IsSingleton() const { return isSingleton_; }
    virtual void IsSingleton(bool value) { isSingleton_ = value; }

    std::shared_ptr<UIView> ParentView() const { return parentView_.lock(); }
    void ParentView(const std::shared_ptr<UIView>& parent) { parentView_ = parent; }
    bool HasSubview() const { return !_subviewList.empty(); }
    const std::vector<std::shared_ptr<UIView>>& Subviews() const { return _subviewList; }

    Vell::Task<void> Init(std::string name, std::string path);
    Vell::Task<void> Show();
    void Close() { Close(false); }
    void Close(bool immediately);
    void Dispose(bool immediately);
    void CancelDelayDestroy();
    void SetSortingOrder(int order);
    void SetParam(std::shared_ptr<UIViewParam> param) { Param = std::move(param); }
    void UpdateSortingLayerAndOrder();
    void AddSubview(const std::shared_ptr<UIView>& subview, const Vell::Ref<Vell::Transform>& parent);
    void CloseSubviews(const std::shared_ptr<UIView>& ignoreView);
    void ClearSubviews() { _subviewList.clear(); }
    void UseLight(Vell::Vector3 rotation);
    void ImmediateDestroy();

    // The parameter as the screen's own class; logs "<className> not found"
    // and gives none when it is missing or of another class.
    template <class P>
    std::shared_ptr<P> ParamAs(const std::string& className) const {
        auto p = std::dynamic_pointer_cast<P>(Param);
        if (!p) Vell::Log::Error(className + " not found");
        return p;
    }
    template <class C>
    Vell::Ref<C> ControllerAs(const std::string& className) const {
        Vell::Ref<C> c = Controller.As<C>();
        if (!c.IsSet()) Vell::Log::Error(className + " not found");
        return c;
    }

    virtual Vell::Task<void> OnPreload();
    virtual void OnCreate();
    virtual void OnShow() {}
    virtual float OnShowAnimation();
    virtual void OnFocus() {}
    virtual void OnBlur() {}
    virtual float OnCloseAnimation();
    virtual void OnClose();
    virtual void OnClickMaskArea() { Close(false); }
    virtual void OnDestroy() {}

    bool HasDelayDestroy() const { return _destroyCoroutine.IsRunning(); }
    // Close ran before Init had finished; Init then discards what it built.
    bool ClosedBeforeInit() const { return closedBeforeInit_; }

private:
    static Vell::Routine DelayDestroy(std::shared_ptr<UIView> self, float delay);
    // Whether a live canvas of the controller is enabled.
    bool CanvasEnabled() const;

    bool isSingleton_ = true;
    bool closedBeforeInit_ = false;
    std::weak_ptr<UIView> parentView_;
    std::vector<std::shared_ptr<UIView>> _subviewList;
    // A view that never had a subview has no list to close or to refill.
    bool subviewListMade_ = false;
    Vell::RoutineHandle _destroyCoroutine;
    Vell::Timer _closeAnimationTimer;
    Vell::Ref<Vell::Light> _light;
};

// A lighter view part bound to a component; nothing of the game derives from it.
class UISubController : public Vell::Cloneable<UISubController> {};
class UISubView {
public:
    // Runs the base Init only: a constructor cannot reach a subclass's override.
    explicit UISubView(Vell::Ref<UISubController> controller) : Controller(std::move(controller)) {
        UISubView::Init();
    }
    virtual ~UISubView() = default;
    Vell::Ref<UISubController> Controller;
    virtual void Init() {}
    virtual void Dispose() {}
};

}  // namespace Oru::Core::UI
