#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Oru/Core/Architecture/AbstractBases.h"
#include "Oru/Core/Architecture/IOCContainer.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Lang/OrderedSet.h"

namespace Oru::Core::Architecture {

// The composition root: one instance per concrete type T (which derives from
// Architecture<T>), made on the first Interface() and never torn down.
//
//   class GameArchitecture : public Architecture<GameArchitecture> {
//   protected:
//       void Init() override { RegisterModel(std::make_shared<PlayerModel>()); ... }
//   };
//   GameArchitecture::Interface();
//   GameArchitecture::MakeSureArchitecture();  // once per process
template <class T>
class Architecture : public IArchitecture {
public:
    using Patch = std::function<void(T&)>;

    Architecture(const Architecture&) = delete;
    Architecture& operator=(const Architecture&) = delete;
    ~Architecture() override = default;

    // Makes the instance when there is none; runs no Init.
    static T& Interface() {
        std::unique_ptr<T>& instance = Statics().architecture;
        if (!instance) instance.reset(new T());
        return *instance;
    }

    // The initialisation pass: Init (every call), the patch (until a pass has
    // completed), then the pending models and then the pending systems, each in
    // registration order. A failure stops the pass and leaves the set being
    // walked as it was.
    static void MakeSureArchitecture() {
        T* instance = Statics().architecture.get();
        if (!instance) throw Vell::NullReferenceError();
        Architecture& self = *instance;
        self.Init();
        if (!self.hasInit_ && Statics().patch) Statics().patch(*instance);
        // The sets throw if an Init adds to the set being walked.
        for (const std::shared_ptr<IModel>& model : self.models_) model->Init();
        self.models_.Clear();
        for (const std::shared_ptr<ISystem>& system : self.systems_) system->Init();
        self.systems_.Clear();
        self.hasInit_ = true;
    }

    static const Patch& OnRegisterPatch() { return Statics().patch; }
    static void OnRegisterPatch(Patch patch) { Statics().patch = std::move(patch); }

protected:
    Architecture() = default;

    // The concrete architecture registers its utilities, models and systems.
    virtual void Init() = 0;

    void AddSystem(const void* type, std::shared_ptr<void> entry, std::shared_ptr<ISystem> system) override {
        system->SetArchitecture(this);
        container_.Register(type, std::move(entry));
        Own(system);
        systems_.Add(std::move(system));
    }
    void AddModel(const void* type, std::shared_ptr<void> entry, std::shared_ptr<IModel> model) override {
        model->SetArchitecture(this);
        container_.Register(type, std::move(entry));
        Own(model);
        models_.Add(std::move(model));
    }
    void AddUtility(const void* type, std::shared_ptr<void> entry) override {
        container_.Register(type, std::move(entry));
    }
    void* Find(const void* type) const override { return container_.Get(type); }
    EventSystems::TypeEventSystem& EventBus() override { return eventSystem_; }

private:
    struct State {
        std::unique_ptr<T> architecture;
        Patch patch;
    };
    static State& Statics() {
        static State state = [] {
            Vell::Engine::AddResetHook([] {
                State& s = Statics();
                s.architecture.reset();
                s.patch = nullptr;
            });
            return State{};
        }();
        return state;
    }

    // An object replaced in the container may still have callbacks out from
    // its OnInit, so every registered one lives as long as the architecture.
    void Own(std::shared_ptr<void> object) { owned_.push_back(std::move(object)); }

    bool hasInit_ = false;
    Vell::Lang::OrderedSet<std::shared_ptr<IModel>> models_;
    Vell::Lang::OrderedSet<std::shared_ptr<ISystem>> systems_;
    IOC::IOCContainer container_;
    EventSystems::TypeEventSystem eventSystem_;
    std::vector<std::shared_ptr<void>> owned_;
};

}  // namespace Oru::Core::Architecture
