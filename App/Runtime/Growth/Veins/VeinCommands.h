/*
 * Lets vein screens trigger operations without holding the system. A command stores its arguments
 * when built; on execution it looks up VeinSystem and forwards them to a single call. Nothing is
 * returned, so a screen learns the outcome from events or the model. When the lookup yields null,
 * the command does nothing.
 */
#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Growth {

// What the vein screens send; each calls one VeinSystem operation.
class PunchHoleCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    // Explicit, so a bare bool cannot turn into a command by accident.
    explicit PunchHoleCommand(bool isAuto) : IsAuto(isAuto) {}
    bool IsAuto;

protected:
    void OnExecute() override {
        // Looked up on execution, not in the constructor, so building a command does not depend on
        // the system being there.
        if (auto* system = GetSystem<VeinSystem>()) system->PunchHole(IsAuto);
    }
};

// State is the value wanted after the change, not a request to flip the current one.
class ChangeDecomposeStateCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit ChangeDecomposeStateCommand(bool state) : State(state) {}
    bool State;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->ChangeDecomposeState(State);
    }
};

class DressVeinCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->DressVein();
    }
};

// Takes no id: the call goes to DecomposeAdditionalVein, so a screen cannot pick which vein is
// broken down.
class DecomposeVeinCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->DecomposeAdditionalVein();
    }
};

// Carries only the type. VeinApi's call of the same name also needs a bool, so the new state has
// to be worked out beyond this command.
class ChangeAutoPunchHoleStateCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit ChangeAutoPunchHoleStateCommand(cfg::AutoPunchHoleType type) : Type(type) {}
    cfg::AutoPunchHoleType Type;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->ChangeAutoPunchHoleState(Type);
    }
};

class ReserveAttrConditionChangeCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->ReserveAttrConditionChange();
    }
};

class SelectAutoPunchHoleOptionCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    SelectAutoPunchHoleOptionCommand(cfg::AutoPunchHoleType type, std::int32_t option)
        : AutoPunchHoleType(type), Option(option) {}
    // The member bears the name of its own type, so inside this class the plain name means the
    // member. Keep the cfg:: prefix wherever the type is meant.
    cfg::AutoPunchHoleType AutoPunchHoleType;
    std::int32_t Option;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->SetAutoPunchHoleOption(AutoPunchHoleType, Option);
    }
};

// Easily confused with ChangeAutoPunchHoleStateCommand: this one takes a state and no type, that
// one a type and no state.
class SetOpenAutoPunchHoleStateCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit SetOpenAutoPunchHoleStateCommand(bool state) : State(state) {}
    bool State;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->SetOpenAutoPunchHoleState(State);
    }
};

// The scale is a whole number: a 1.5 passed in would be stored as 1. No range is checked here.
class SetTimeScaleCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit SetTimeScaleCommand(std::int32_t timeScale) : TimeScale(timeScale) {}
    std::int32_t TimeScale;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->SetTimeScale(TimeScale);
    }
};

class PubicRegionStartUpLevelCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->PubicRegionStartUpLevel();
    }
};

// Despite Speed in the name, it calls ReducePubicRegionUpLevelTime. CostNum is 64-bit, as in
// VeinApi's request, so a large cost is not narrowed on the way.
class ReducePubicRegionUpLevelSpeedCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit ReducePubicRegionUpLevelSpeedCommand(std::int64_t costNum) : CostNum(costNum) {}
    std::int64_t CostNum;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->ReducePubicRegionUpLevelTime(CostNum);
    }
};

class PromoteRealmCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->PromoteRealm();
    }
};

// Id is forwarded as given; whether the gift exists or can still be bought is not decided here.
class BuyVeinGiftCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit BuyVeinGiftCommand(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<VeinSystem>()) system->BuyGift(Id);
    }
};

}  // namespace App::Runtime::Growth
