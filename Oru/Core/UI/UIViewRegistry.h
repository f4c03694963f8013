#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Oru/Core/UI/UIView.h"

namespace Oru::Core::UI {

// The view classes, filled by the code that declares them (no reflection):
// each class with its view info, its constructor and the controller and
// parameter classes it expects.
class UIViewRegistry {
public:
    struct Entry {
        std::type_index type = typeid(void);
        UIViewInfo info{""};
        std::function<std::shared_ptr<UIView>()> create;
        std::string controllerName;
        std::function<bool(const UIController&)> isController;
        // Empty when the screen takes no parameter of its own.
        std::string paramName;
        std::function<bool(const UIViewParam*)> isParam;
        // A parameter with its defaults, for tools that open every screen.
        std::function<std::shared_ptr<UIViewParam>()> makeParam;
    };

    // TParam = UIViewParam: the screen takes no parameter of its own.
    template <class TView, class TController = UIController, class TParam = UIViewParam>
    static bool Register(UIViewInfo info, std::string controllerName = {}, std::string paramName = {}) {
        static_assert(std::is_base_of_v<UIView, TView> && std::is_base_of_v<UIController, TController> &&
                      std::is_base_of_v<UIViewParam, TParam>);
        Entry e;
        e.type = typeid(TView);
        e.create = [] { return std::shared_ptr<UIView>(std::make_shared<TView>()); };
        e.controllerName = controllerName.empty() ? info.Name + "Controller" : std::move(controllerName);
        e.isController = [](const UIController& c) {
            // Every controller is a UIController: a cast to it would compare a reference's address to null.
            if constexpr (std::is_same_v<TController, UIController>) {
                return true;
            } else {
                return dynamic_cast<const TController*>(&c) != nullptr;
            }
        };
        if constexpr (!std::is_same_v<TParam, UIViewParam>) {
            e.paramName = paramName.empty() ? info.Name + "Param" : std::move(paramName);
            e.isParam = [](const UIViewParam* p) { return dynamic_cast<const TParam*>(p) != nullptr; };
            e.makeParam = [] { return std::shared_ptr<UIViewParam>(std::make_shared<TParam>()); };
        }
        e.info = std::move(info);
        Add(std::move(e));
        return true;
    }

    static const Entry* Find(std::type_index type);
    // By view name; null when no screen of that name is registered.
    static const Entry* FindByName(const std::string& name);
    // In registration order.
    static std::vector<const Entry*> All();

private:
    static void Add(Entry entry);
};

}  // namespace Oru::Core::UI
