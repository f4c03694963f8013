#pragma once
#include <functional>
#include <map>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Guard.h"
#include "Vell/Core/Ref.h"
#include "Vell/Core/Scene.h"

namespace Pinewick::Game {

// The one registry of an event enumeration, made on first use. An entry fires
// only while its owner is alive; dead owners' entries are dropped whenever a
// scene is unloaded, not at delivery, so a delivery never edits its own list.
// Param is empty (callbacks take the sender) or one argument type.
template <class Etype, class... Param>
class EventManager {
    static_assert(sizeof...(Param) <= 1, "at most one argument");

public:
    using Action = std::function<void(const Vell::Ref<Vell::Component>& sender, Param...)>;

    struct ListenerInfo {
        Vell::Ref<Vell::Component> owner;
        Action action;
    };

    static std::map<Etype, std::vector<ListenerInfo>>& Listeners() { return State().listeners; }

    static void AddListener(Etype type, const Vell::Ref<Vell::Component>& owner, Action action) {
        State().listeners[type].push_back({owner, std::move(action)});
    }

    static void RemoveListener(const Vell::Ref<Vell::Component>& owner) {
        for (auto& [type, list] : State().listeners)
            std::erase_if(list, [&](const ListenerInfo& l) { return l.owner == owner; });
    }

    static void RemoveCallback(Etype type, const Vell::Ref<Vell::Component>& owner) {
        auto& map = State().listeners;
        auto it = map.find(type);
        if (it == map.end()) return;
        std::erase_if(it->second, [&](const ListenerInfo& l) { return l.owner == owner; });
    }

    static void RemoveRedundancies() {
        std::map<Etype, std::vector<ListenerInfo>> kept;
        for (auto& [type, list] : State().listeners) {
            std::erase_if(list, [](const ListenerInfo& l) { return !l.owner.IsAlive(); });
            if (!list.empty()) kept.emplace(type, std::move(list));
        }
        State().listeners = std::move(kept);
    }

    static void PostNotification(Etype type, const Vell::Ref<Vell::Component>& sender, Param... arg) {
        auto& map = State().listeners;
        auto it = map.find(type);
        if (it == map.end()) return;
        // A copy: a callback may post again or register for another event.
        const std::vector<ListenerInfo> list = it->second;
        for (const ListenerInfo& l : list) {
            if (!l.owner.IsAlive() || !l.action) continue;
            Vell::Guard([&] { l.action(sender, arg...); });
        }
    }

private:
    struct Registry {
        std::map<Etype, std::vector<ListenerInfo>> listeners;
        bool subscribed = false;
    };

    static Registry& State() {
        static Registry r;
        static const bool hooked = [] {
            Vell::Engine::AddResetHook([] { r = Registry{}; });
            return true;
        }();
        (void)hooked;
        // Again after a test reset, which clears the engine's scene events.
        if (!r.subscribed) {
            r.subscribed = true;
            Vell::SceneManager::sceneUnloaded().Add([](Vell::Scene) { RemoveRedundancies(); });
        }
        return r;
    }
};

}  // namespace Pinewick::Game
