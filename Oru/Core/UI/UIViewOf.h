#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Oru/Core/UI/UIController.h"
#include "Oru/Core/UI/UIView.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Exception.h"

// A screen is its prefab and three classes; each widget name is written once.
//
//   class ShopViewParam : public Core::UI::UIViewParam {       // only if it takes arguments
//   public:
//       int shopId = 0;
//   };
//   class ShopViewController : public Core::UI::UIControllerOf<ShopViewController> {
//   public:
//       ORU_WIDGET(Vell::Button, btnClose, "Panel/BtnClose");  // type, field, default path
//   };
//   class ShopView : public Core::UI::UIViewOf<ShopViewController, ShopViewParam> {
//   protected:
//       void OnShow() override;  // controller()->btnClose, param()->shopId
//   };
//
// and in its .cpp `ORU_REGISTER_VIEW(ShopView);`, which declares the controller
// to the component registry as "ShopViewController" (its settings and widgets,
// which the prefab loader and prefabgen read) and the view to the view
// registry (which the manager and the every-view test read). A screen of which
// several may be open at once passes UIViewInstances::Several third. The macro
// takes the unqualified class name, which is also the prefab's address; for
// another address call RegisterView<ShopView>(UIViewInfo("ShopView", "Address")).
// A prefab component with widgets derives from UIControllerOf<Part, Vell::Behaviour>
// and registers with `ORU_REGISTER_COMPONENT(Part);` (its other fields follow as a
// builder chain: `ORU_REGISTER_COMPONENT(Part, .Field("id", &Part::id));`). A list
// cell declares its widgets the same way (see UICellOf.h).

// A widget reference of a controller: the member, its prefab field of the same
// name, and the child path it takes when the prefab leaves the field out.
#define ORU_WIDGET(Type, name, path) \
    ::Vell::Ref<Type> name;          \
    static inline const bool oruWidget_##name = OruWidgets::Add(#name, &Self::name, path)

// A list of widget references, which the prefab names as a list of paths.
#define ORU_WIDGET_LIST(Type, name)        \
    std::vector<::Vell::Ref<Type>> name; \
    static inline const bool oruWidget_##name = OruWidgets::AddList(#name, &Self::name)

// Declares a component type to prefabs under its unqualified name, with its
// widgets; the optional rest is a chain on its builder.
#define ORU_REGISTER_COMPONENT(Type, ...)                                                       \
    namespace {                                                                                 \
    [[maybe_unused]] const bool oruRegistered_##Type =                                          \
        (static_cast<void>(::Oru::Core::UI::RegisterComponent<Type>(#Type) __VA_ARGS__), true); \
    }                                                                                           \
    static_assert(true)

#define ORU_REGISTER_VIEW(View)                                                  \
    namespace {                                                                  \
    [[maybe_unused]] const bool oruRegistered_##View =                           \
        ::Oru::Core::UI::RegisterView<View>(::Oru::Core::UI::UIViewInfo(#View)); \
    }                                                                            \
    static_assert(true)

namespace Oru::Core::UI {

// The widget fields a type declared with ORU_WIDGET, in declaration order. They
// are collected while the program starts: a header's inline members are set up
// before the registration in the .cpp that includes it.
template <class T>
class WidgetFields {
public:
    using Builder = Vell::ComponentRegistry::Builder<T>;

    template <class U>
    static bool Add(const char* name, Vell::Ref<U> T::*member, const char* path) {
        List().push_back(Vell::ComponentRegistry::ReferenceField<T>(name, member, path));
        return true;
    }
    template <class U>
    static bool AddList(const char* name, std::vector<Vell::Ref<U>> T::*member) {
        List().push_back(Vell::ComponentRegistry::ReferenceListField<T>(name, member));
        return true;
    }
    static void Declare(Builder& b) {
        for (const auto& field : List()) b.Add(field);
    }

private:
    static std::vector<Vell::ComponentRegistry::FieldInfo>& List() {
        static std::vector<Vell::ComponentRegistry::FieldInfo> list;
        return list;
    }
};

// The base of a component with widget fields, usually a screen's controller.
template <class T, class Base = UIController>
class UIControllerOf : public Vell::Cloneable<T, Base> {
public:
    using Self = T;
    using OruWidgets = WidgetFields<T>;
    using Vell::Cloneable<T, Base>::Cloneable;

    // A copy's references point into the copy.
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(*this, remap);
    }
};

// Declares a component type with its widget fields (and a controller's settings).
template <class T>
Vell::ComponentRegistry::Builder<T> RegisterComponent(std::string name) {
    auto b = Vell::ComponentRegistry::Register<T>(std::move(name));
    if constexpr (std::is_base_of_v<UIController, T>) UIController::DeclareSettings(b);
    WidgetFields<T>::Declare(b);
    return b;
}

enum class UIViewInstances { Single, Several };

template <class TController, class TParam = UIViewParam, UIViewInstances Instances = UIViewInstances::Single>
class UIViewOf : public UIView {
public:
    using ControllerType = TController;
    using ParamType = TParam;

    bool IsSingleton() const override { return Instances == UIViewInstances::Single; }
    void IsSingleton(bool) override {}

protected:
    // Init has checked the controller's class against the registration; empty
    // before Init has found it.
    const Vell::Ref<TController>& controller() const {
        if (typed_.get() != Controller.get()) typed_ = Controller.template As<TController>();
        return typed_;
    }
    // The open arguments. The manager opens a screen whatever it is given, so a
    // screen without them fails here, where it first needs them.
    std::shared_ptr<TParam> param() const {
        static_assert(!std::is_same_v<TParam, UIViewParam>, "the screen takes no arguments");
        const UIViewRegistry::Entry* entry = UIViewRegistry::Find(typeid(*this));
        const std::string name = entry ? entry->paramName : Name + "Param";
        auto p = ParamAs<TParam>(name);
        if (!p) throw Vell::Exception(name + " not found");
        return p;
    }

private:
    mutable Vell::Ref<TController> typed_;
};

// A handler that holds its view weakly and does nothing once the view is gone:
// BindWeak(this, &ShopView::OnBuy) or BindWeak(this, [](ShopView& v, int id) {...}).
template <class V, class F>
auto BindWeak(V* view, F f) {
    static_assert(std::is_base_of_v<UIView, V>);
    std::weak_ptr<UIView> weak = view->weak_from_this();
    return [weak = std::move(weak), f = std::move(f)](auto&&... args) {
        using R = std::invoke_result_t<const F&, V&, decltype(args)...>;
        // Held through the call, so the handler may close its own view.
        if (const std::shared_ptr<UIView> v = weak.lock())
            return std::invoke(f, static_cast<V&>(*v), std::forward<decltype(args)>(args)...);
        if constexpr (!std::is_void_v<R>) return R{};
    };
}

// Registers a screen: its controller (unless it is the plain one) under the
// registry's controller name, and the view.
template <class TView>
bool RegisterView(UIViewInfo info) {
    using C = typename TView::ControllerType;
    using P = typename TView::ParamType;
    const std::string controllerName = info.Name + "Controller";
    if constexpr (!std::is_same_v<C, UIController>) RegisterComponent<C>(controllerName);
    return UIViewRegistry::Register<TView, C, P>(std::move(info), controllerName);
}

}  // namespace Oru::Core::UI
