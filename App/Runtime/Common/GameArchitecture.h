#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/SwitchAccountManager.h"
#include "Oru/Core/Architecture/Architecture.h"

namespace App::Runtime {

namespace Common {
class FeatureInstall;
}

// The game's architecture. Its Init is the composition root's (App/Runtime/Game),
// which alone knows every feature. Every entry into the game scene runs Init
// again: fresh objects replace those of the same type, and the fresh ones
// that reset on an account switch are handed to the switch manager.
class GameArchitecture : public Oru::Core::Architecture::Architecture<GameArchitecture> {
public:
    // The registration order of every model and system; a feature's install
    // names its own, and they are registered at their places in these lists.
    static const std::vector<std::string_view>& ModelOrder();
    static const std::vector<std::string_view>& SystemOrder();
    // Every feature's install, in the order Init runs them.
    struct FeatureEntry {
        std::string_view name;
        void (*install)(Common::FeatureInstall&);
    };
    static const std::vector<FeatureEntry>& Features();
    // What the Init runs of this process registered, class names in order.
    static const std::vector<std::string>& Registered();
    // The unqualified class name the lists and Registered use.
    template <class T>
    static std::string NameOf() {
        return Demangled(typeid(T).name());
    }

    template <class TModel>
    void RegisterModel(std::shared_ptr<TModel> model) {
        Note(NameOf<TModel>());
        HandOver(model.get());
        IArchitecture::RegisterModel<TModel>(std::move(model));
    }
    template <class TSystem>
    void RegisterSystem(std::shared_ptr<TSystem> system) {
        Note(NameOf<TSystem>());
        HandOver(system.get());
        IArchitecture::RegisterSystem<TSystem>(std::move(system));
    }

protected:
    void Init() override;

private:
    friend class Oru::Core::Architecture::Architecture<GameArchitecture>;
    GameArchitecture() = default;

    template <class T>
    void HandOver(T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* clear = dynamic_cast<Common::IClearData*>(object)) {
                Common::SwitchAccountManager::Instance().AddClearData(clear);
                if (inInit_) pass_.push_back(clear);
            }
        }
    }
    // The objects an Init registered. Replaced ones stay alive (replies and
    // timers may still call them), so the next Init clears them first: they
    // leave their subscriptions and drop what they read from the design data.
    std::vector<Common::IClearData*> pass_;
    bool inInit_ = false;
    static std::string Demangled(const char* name);
    static void Note(std::string name);
};

}  // namespace App::Runtime
