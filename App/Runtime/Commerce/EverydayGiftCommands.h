/*
 * Wraps the everyday gift purchases as commands that forward to EverydayGiftSystem, and brings the
 * shared enter and exit commands into this namespace. A purchase command does nothing when the
 * system is not found.
 */
#pragma once
#include <cstdint>

#include "App/Runtime/Commerce/EverydayGiftSystem.h"
#include "App/Runtime/Common/EverydayGiftCommands.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Commerce {

class BuyChildGiftCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    // Explicit, so a bare integer cannot turn into a purchase command by conversion.
    explicit BuyChildGiftCommand(std::int32_t id = 0) : childId(id) {}
    std::int32_t childId = 0;

protected:
    void OnExecute() override {
        if (auto* s = GetSystem<EverydayGiftSystem>()) s->BuyChildGift(childId);
    }
};

// Carries no data, because the system itself decides whether the whole bundle may still be bought.
class BuyAllGiftCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<EverydayGiftSystem>()) s->BuyAllGift();
    }
};

using Common::EnterEverydayGiftCommand;
using Common::ExitEverydayGiftCommand;

}  // namespace App::Runtime::Commerce
