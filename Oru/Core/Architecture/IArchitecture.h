#pragma once
#include <concepts>
#include <memory>
#include <type_traits>

#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Types/TypeIdentity.h"

namespace Oru::Core::Architecture {

using EventSystems::UnregisterHandle;

class ISystem;
class IModel;
class IUtility;
template <class TResult = void>
class ICommand;
template <class TResult>
class IQuery;

// What every model, system, command, query and controller reaches. Objects
// are registered under the type they are asked for by; models and systems
// are owned by the architecture for the rest of the process.
class IArchitecture {
public:
    virtual ~IArchitecture() = default;

    // A command or query with a result, seen without its result type: Run sets
    // the architecture, executes it and keeps the result for the sender.
    class ITypedExecution {
    public:
        virtual void Run(IArchitecture* architecture) = 0;

    protected:
        ~ITypedExecution() = default;
    };

    template <class TSystem>
    void RegisterSystem(std::shared_ptr<TSystem> system) {
        static_assert(std::derived_from<TSystem, ISystem>);
        std::shared_ptr<ISystem> asSystem = system;
        AddSystem(TypeKey<TSystem>(), std::move(system), std::move(asSystem));
    }
    template <class TModel>
    void RegisterModel(std::shared_ptr<TModel> model) {
        static_assert(std::derived_from<TModel, IModel>);
        std::shared_ptr<IModel> asModel = model;
        AddModel(TypeKey<TModel>(), std::move(model), std::move(asModel));
    }
    template <class TUtility>
    void RegisterUtility(std::shared_ptr<TUtility> utility) {
        AddUtility(TypeKey<TUtility>(), std::move(utility));
    }

    // Null when nothing was registered under the type.
    template <class TSystem>
    TSystem* GetSystem() const {
        return static_cast<TSystem*>(Find(TypeKey<TSystem>()));
    }
    template <class TModel>
    TModel* GetModel() const {
        return static_cast<TModel*>(Find(TypeKey<TModel>()));
    }
    template <class TUtility>
    TUtility* GetUtility() const {
        return static_cast<TUtility*>(Find(TypeKey<TUtility>()));
    }

    // Runs the command now, through ExecuteCommand.
    template <class TResult>
    TResult SendCommand(ICommand<TResult>& command) {
        if constexpr (std::is_void_v<TResult>)
            ExecuteCommand(command);
        else
            return ExecuteCommand<TResult>(command);
    }
    template <class TResult>
    TResult SendCommand(ICommand<TResult>&& command) {
        return SendCommand<TResult>(command);
    }
    template <class TResult>
    TResult SendQuery(IQuery<TResult>& query) {
        return ExecuteQuery<TResult>(query);
    }
    template <class TResult>
    TResult SendQuery(IQuery<TResult>&& query) {
        return ExecuteQuery<TResult>(query);
    }

    // This architecture's own bus, not the global one.
    template <class TEvent>
    void SendEvent() {
        EventBus().Send<TEvent>();
    }
    template <class TEvent>
    void SendEvent(const TEvent& e) {
        EventBus().Send<TEvent>(e);
    }
    template <class TEvent>
    UnregisterHandle RegisterEvent(Action<const TEvent&> onEvent) {
        return EventBus().Register<TEvent>(std::move(onEvent));
    }
    template <class TEvent>
    void UnregisterEvent(const Action<const TEvent&>& onEvent) {
        EventBus().Unregister<TEvent>(onEvent);
    }

protected:
    // A subclass may wrap every command or query by overriding these three;
    // the typed forms below pass through the last two.
    virtual void ExecuteCommand(ICommand<>& command);
    virtual void ExecuteCommand(ITypedExecution& command) { command.Run(this); }
    virtual void ExecuteQuery(ITypedExecution& query) { query.Run(this); }
    template <class TResult>
    TResult ExecuteCommand(ICommand<TResult>& command);
    template <class TResult>
    TResult ExecuteQuery(IQuery<TResult>& query);

    virtual void AddSystem(const void* type, std::shared_ptr<void> entry,
                           std::shared_ptr<ISystem> system) = 0;
    virtual void AddModel(const void* type, std::shared_ptr<void> entry, std::shared_ptr<IModel> model) = 0;
    virtual void AddUtility(const void* type, std::shared_ptr<void> entry) = 0;
    virtual void* Find(const void* type) const = 0;
    virtual EventSystems::TypeEventSystem& EventBus() = 0;
};

}  // namespace Oru::Core::Architecture
