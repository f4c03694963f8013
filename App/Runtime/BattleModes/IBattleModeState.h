#pragma once
#include <cstdint>

#include "Oru/Core/Architecture/Rules.h"

namespace App::Runtime::BattleModes {

// A running chapter or elite battle as the battle requests read it.
class IBattleModeState {
public:
    virtual ~IBattleModeState() = default;
    virtual bool IsRunning() const = 0;
    // The battle scene is up (entered and not yet left).
    virtual bool IsBattle() const = 0;
    virtual bool IsBattleReady() const = 0;
    virtual std::int32_t ChapterId() const = 0;
    virtual bool IsQuickBattle() const = 0;
    // Battle seconds of the simulation's clock.
    virtual double TotalTime() const = 0;
    // 0 for a won battle, 999 for a lost one.
    virtual std::int32_t BattleResult() const = 0;
    // The hero's chapter income bonus (attribute CGSYP).
    virtual std::int64_t GoldGain() const = 0;
};

// The chapter and the elite chapter modes register under these.
class IChapterBattleMode : public IBattleModeState, public Oru::Core::Architecture::IUtility {};
class IEliteChapterBattleMode : public IBattleModeState, public Oru::Core::Architecture::IUtility {};

}  // namespace App::Runtime::BattleModes
