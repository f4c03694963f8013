#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "App/Runtime/BattleModes/AutoTouchEvents.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/EventSystems/Delegate.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Types/TypeIdentity.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::BattleModes {

// One step of auto-play: what it does when it fires.
struct AutoTouchNode {
    std::function<void()> Execute;
    std::function<void()> CallBack;
};

// The step engine under auto-play. A step waits one second of real time, then
// until its screen is the top pause screen, and acts only when nobody pressed
// a button of that screen meanwhile. Installed through AutoTouchManager; a
// step keeps it alive until it has fired, even past the end of the battle.
class AutoTouchBase : public std::enable_shared_from_this<AutoTouchBase> {
public:
    virtual ~AutoTouchBase() = default;

    virtual void Init();
    virtual void Disable();

    template <class T>
    void AddNode(AutoTouchNode node) {
        if (_autoTouchNodes) (*_autoTouchNodes)[typeid(T)] = std::move(node);
    }
    // `PauseView` is the battle's live pause list; it must outlive the step.
    template <class T>
    void ExecuteNode(const std::vector<std::type_index>& PauseView, std::type_index viewType) {
        ExecuteNode(typeid(T), Oru::Core::ShortTypeName<T>(), PauseView, viewType);
    }

    std::int32_t GetTouchIndex(std::type_index type);
    void AddTouchIndex(std::type_index type);

    template <class T>
    void RegisterEvent(Oru::Core::Action<const T&> act) {
        events_.Add(Oru::Core::EventSystems::TypeEventSystem::Global().Register<T>(std::move(act)));
    }
    template <class T>
    void UnRegisterEvent(const Oru::Core::Action<const T&>& act) {
        Oru::Core::EventSystems::TypeEventSystem::Global().Unregister<T>(act);
    }

    // Presses as a player's tap would: every click listener runs.
    static void ExecuteBtnOnclick(const ButtonRef& btn);

protected:
    // Dropped by Disable: a disabled auto-play answers nothing.
    std::unique_ptr<std::unordered_map<std::type_index, AutoTouchNode>> _autoTouchNodes;
    std::unordered_map<std::type_index, std::int32_t> _touchIndex;

private:
    void ExecuteNode(std::type_index event, std::string eventName,
                     const std::vector<std::type_index>& PauseView, std::type_index viewType);
    static Vell::Task<void> RunNode(std::shared_ptr<AutoTouchBase> self, AutoTouchNode node,
                                    std::string eventName, const std::vector<std::type_index>* pauseView,
                                    std::type_index viewType);
    // Kept out of the coroutine: no owning local lives across its suspensions.
    static void Fire(const std::shared_ptr<AutoTouchBase>& base, const AutoTouchNode& node,
                     const std::string& eventName, std::int32_t index, std::type_index viewType);

    Common::Subscriptions events_;
};

}  // namespace App::Runtime::BattleModes
