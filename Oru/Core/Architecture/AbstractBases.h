#pragma once
#include "Oru/Core/Architecture/Rules.h"

namespace Oru::Core::Architecture {

// Init and Execute only forward to the hooks: they keep no flag of having run.
class AbstractSystem : public ISystem {
public:
    void Init() override { OnInit(); }
    IArchitecture* GetArchitecture() const override { return architecture_; }
    void SetArchitecture(IArchitecture* architecture) override { architecture_ = architecture; }

protected:
    virtual void OnInit() = 0;

private:
    IArchitecture* architecture_ = nullptr;
};

class AbstractModel : public IModel {
public:
    void Init() override { OnInit(); }
    IArchitecture* GetArchitecture() const override { return architecture_; }
    void SetArchitecture(IArchitecture* architecture) override { architecture_ = architecture; }

protected:
    virtual void OnInit() = 0;

private:
    IArchitecture* architecture_ = nullptr;
};

template <class TResult = void>
class AbstractCommand : public ICommand<TResult> {
public:
    TResult Execute() override { return OnExecute(); }
    IArchitecture* GetArchitecture() const override { return architecture_; }
    void SetArchitecture(IArchitecture* architecture) override { architecture_ = architecture; }

protected:
    virtual TResult OnExecute() = 0;

private:
    IArchitecture* architecture_ = nullptr;
};

template <class TResult>
class AbstractQuery : public IQuery<TResult> {
public:
    TResult Execute() override { return OnExecute(); }
    IArchitecture* GetArchitecture() const override { return architecture_; }
    void SetArchitecture(IArchitecture* architecture) override { architecture_ = architecture; }

protected:
    virtual TResult OnExecute() = 0;

private:
    IArchitecture* architecture_ = nullptr;
};

}  // namespace Oru::Core::Architecture
