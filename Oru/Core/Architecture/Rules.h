/*
 * Gives each role its set of architecture operations by inheritance. The ICan rules for reading
 * and sending keep no state and forward to whatever GetArchitecture returns. A command or query
 * with a result travels inside a TypedExecution, which hides the result type so that it can pass
 * through a virtual hook, and hands the result back afterwards. The IArchitecture templates are
 * defined down here because they need the complete ICommand and IQuery types.
 */
#pragma once
#include <optional>
#include <utility>

#include "Oru/Core/Architecture/IArchitecture.h"
#include "Vell/Core/Exception.h"

// The rule interfaces: an object gains the architecture operations its role
// allows by implementing GetArchitecture and taking the matching rules.
namespace Oru::Core::Architecture::Rule {

class IBelongToArchitecture {
public:
    virtual ~IBelongToArchitecture() = default;
    virtual IArchitecture* GetArchitecture() const = 0;
};

class ICanSetArchitecture {
public:
    virtual ~ICanSetArchitecture() = default;
    virtual void SetArchitecture(IArchitecture* architecture) = 0;
};

// Each rule inherits the base virtually, so a class that takes several of them has one
// GetArchitecture to implement and no ambiguity. The rules do not test the pointer: the
// architecture has to be set before any of them is used.
class ICanGetModel : public virtual IBelongToArchitecture {
public:
    template <class T>
    T* GetModel() const {
        return GetArchitecture()->template GetModel<T>();
    }
};

class ICanGetSystem : public virtual IBelongToArchitecture {
public:
    template <class T>
    T* GetSystem() const {
        return GetArchitecture()->template GetSystem<T>();
    }
};

class ICanGetUtility : public virtual IBelongToArchitecture {
public:
    template <class T>
    T* GetUtility() const {
        return GetArchitecture()->template GetUtility<T>();
    }
};

class ICanRegisterEvent : public virtual IBelongToArchitecture {
public:
    template <class T>
    UnregisterHandle RegisterEvent(Action<const T&> onEvent) const {
        return GetArchitecture()->template RegisterEvent<T>(std::move(onEvent));
    }
    template <class T>
    void UnregisterEvent(const Action<const T&>& onEvent) const {
        GetArchitecture()->template UnregisterEvent<T>(onEvent);
    }
};

class ICanSendEvent : public virtual IBelongToArchitecture {
public:
    template <class T>
    void SendEvent() const {
        GetArchitecture()->template SendEvent<T>();
    }
    template <class T>
    void SendEvent(const T& e) const {
        GetArchitecture()->template SendEvent<T>(e);
    }
};

// A result command sent from here runs, but its result is dropped.
class ICanSendCommand : public virtual IBelongToArchitecture {
public:
    // A new T each time.
    template <class T>
    void SendCommand() const {
        // T must be constructible without arguments. The command lives on this stack frame, so
        // nothing it starts may refer to it after Execute has returned.
        T command{};
        GetArchitecture()->SendCommand(command);
    }
    template <class TResult>
    void SendCommand(ICommand<TResult>& command) const {
        GetArchitecture()->SendCommand(command);
    }
    template <class TResult>
    void SendCommand(ICommand<TResult>&& command) const {
        GetArchitecture()->SendCommand(command);
    }
};

class ICanSendQuery : public virtual IBelongToArchitecture {
public:
    template <class TResult>
    TResult SendQuery(IQuery<TResult>& query) const {
        return GetArchitecture()->SendQuery(query);
    }
    template <class TResult>
    TResult SendQuery(IQuery<TResult>&& query) const {
        return GetArchitecture()->SendQuery(query);
    }
};

}  // namespace Oru::Core::Architecture::Rule

namespace Oru::Core::Architecture {

using namespace Rule;

// A system reads models, utilities and other systems and both sends and hears events, but it has
// no rule for sending commands or queries.
class ISystem : public virtual IBelongToArchitecture,
                public ICanSetArchitecture,
                public ICanGetModel,
                public ICanGetUtility,
                public ICanRegisterEvent,
                public ICanSendEvent,
                public ICanGetSystem {
public:
    virtual void Init() = 0;
};

// A model reaches utilities and sends events; it reads no model or system.
class IModel : public virtual IBelongToArchitecture,
               public ICanSetArchitecture,
               public ICanGetUtility,
               public ICanSendEvent {
public:
    virtual void Init() = 0;
};

// A utility takes no rule and is not told its architecture, so it cannot reach models or systems
// through this interface.
class IUtility {
public:
    virtual ~IUtility() = default;
};

// A command takes every sending and reading rule but cannot register for events.
template <class TResult>
class ICommand : public virtual IBelongToArchitecture,
                 public ICanSetArchitecture,
                 public ICanGetSystem,
                 public ICanGetModel,
                 public ICanGetUtility,
                 public ICanSendEvent,
                 public ICanSendCommand,
                 public ICanSendQuery {
public:
    virtual TResult Execute() = 0;
};

// A query reads models and systems and runs queries; it sends nothing else.
template <class TResult>
class IQuery : public virtual IBelongToArchitecture,
               public ICanSetArchitecture,
               public ICanGetModel,
               public ICanGetSystem,
               public ICanSendQuery {
public:
    virtual TResult Execute() = 0;
};

// Screens, components and managers: everything but sending events directly.
class IController : public virtual IBelongToArchitecture,
                    public ICanSendCommand,
                    public ICanGetSystem,
                    public ICanGetModel,
                    public ICanRegisterEvent,
                    public ICanSendQuery,
                    public ICanGetUtility {};

// The architecture is set right before each run, so one command object can be sent again, even
// through another architecture. With no result to keep, this form needs no TypedExecution.
inline void IArchitecture::ExecuteCommand(ICommand<>& command) {
    command.SetArchitecture(this);
    command.Execute();
}
namespace Detail {

// Holds only a reference to the command or query and itself lives on the sender's stack, so a hook
// has to run it before returning and must not store it.
template <class TTarget, class TResult>
class TypedExecution final : public IArchitecture::ITypedExecution {
public:
    explicit TypedExecution(TTarget& target) : target_(target) {}
    void Run(IArchitecture* architecture) override {
        target_.SetArchitecture(architecture);
        // Building the result in place spares TResult a default constructor. If a hook runs the
        // target twice, the later result replaces the earlier one.
        result_.emplace(target_.Execute());
    }
    // A wrapper that did not run the command leaves the sender nothing to return.
    TResult Take() {
        if (!result_) throw Vell::InvalidOperationError("The command or query was not executed");
        // The result is moved out, so Take is meant for a single call.
        return std::move(*result_);
    }

private:
    TTarget& target_;
    std::optional<TResult> result_;
};

}  // namespace Detail

template <class TResult>
TResult IArchitecture::ExecuteCommand(ICommand<TResult>& command) {
    Detail::TypedExecution<ICommand<TResult>, TResult> run(command);
    // The cast selects the virtual overload, which is where a subclass can wrap the call. For a
    // command returning int the path is SendCommand, this template, the hook, Run, then Take with
    // the int.
    ExecuteCommand(static_cast<ITypedExecution&>(run));
    return run.Take();
}
template <class TResult>
TResult IArchitecture::ExecuteQuery(IQuery<TResult>& query) {
    Detail::TypedExecution<IQuery<TResult>, TResult> run(query);
    ExecuteQuery(static_cast<ITypedExecution&>(run));
    return run.Take();
}

}  // namespace Oru::Core::Architecture
