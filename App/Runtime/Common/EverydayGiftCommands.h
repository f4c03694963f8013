#pragma once
#include "App/Runtime/Common/Queries/RebateQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"

// The everyday gift's day-check commands sit on the floor: the main screen sends one, and it cannot reach the
// gift's own folder. While the gift is not installed they do nothing.
namespace App::Runtime::Common {

class EnterEverydayGiftCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* gift = GetUtility<IEverydayGiftQueries>()) gift->SetTimerState(true);
    }
};

class ExitEverydayGiftCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* gift = GetUtility<IEverydayGiftQueries>()) gift->SetTimerState(false);
    }
};

}  // namespace App::Runtime::Common
