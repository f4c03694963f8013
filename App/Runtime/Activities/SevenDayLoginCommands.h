/*
 * Three commands without data that forward to the login system: one claims today's reward, the
 * other two resume and pause the periodic day check as the popup opens and closes. Each does
 * nothing when the system is not found.
 */
#pragma once
#include "App/Runtime/Activities/SevenDayLoginSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Activities {

class ReceiveSevenDayLoginRewardCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<SevenDayLoginSystem>()) s->ReceiveReward();
    }
};

class EnterSevenDayLoginCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<SevenDayLoginSystem>()) s->SetTimeKeepStatus(true);
    }
};

class ExitSevenDayLoginCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<SevenDayLoginSystem>()) s->SetTimeKeepStatus(false);
    }
};

}  // namespace App::Runtime::Activities
