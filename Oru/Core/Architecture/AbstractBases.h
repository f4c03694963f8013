#pragma once
#include "Oru/Core/Architecture/Rules.h"

namespace Oru::Core::Architecture {

namespace Detail {
// The architecture a system, model, command or query belongs to.
template <class Interface>
class BelongsToArchitecture : public Interface {
public:
    IArchitecture* GetArchitecture() const override { return architecture_; }
    void SetArchitecture(IArchitecture* architecture) override { architecture_ = architecture; }

private:
    IArchitecture* architecture_ = nullptr;
};
}  // namespace Detail

// Init and Execute only forward to the hooks: they keep no flag of having run.
class AbstractSystem : public Detail::BelongsToArchitecture<ISystem> {
public:
    void Init() override { OnInit(); }

protected:
    virtual void OnInit() = 0;
};

class AbstractModel : public Detail::BelongsToArchitecture<IModel> {
public:
    void Init() override { OnInit(); }

protected:
    virtual void OnInit() = 0;
};

template <class TResult = void>
class AbstractCommand : public Detail::BelongsToArchitecture<ICommand<TResult>> {
public:
    TResult Execute() override { return OnExecute(); }

protected:
    virtual TResult OnExecute() = 0;
};

template <class TResult>
class AbstractQuery : public Detail::BelongsToArchitecture<IQuery<TResult>> {
public:
    TResult Execute() override { return OnExecute(); }

protected:
    virtual TResult OnExecute() = 0;
};

}  // namespace Oru::Core::Architecture
