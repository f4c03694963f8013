#include "App/Runtime/Battle/Logic/Utils/Const.h"

namespace App::Runtime::Battle {

using CE = cfg::ControlEffect;

const char* NameOf(BATTLE_RESULT v) {
    switch (v) {
        case BATTLE_RESULT::BATTLE_RESULT_VICTORY:
            return "BATTLE_RESULT_VICTORY";
        case BATTLE_RESULT::BATTLE_RESULT_DEFEAT:
            return "BATTLE_RESULT_DEFEAT";
        case BATTLE_RESULT::BATTLE_RESULT_CANCELED:
            return "BATTLE_RESULT_CANCELED";
        case BATTLE_RESULT::BATTLE_RESULT_TIMEOUT:
            return "BATTLE_RESULT_TIMEOUT";
        case BATTLE_RESULT::BATTLE_RESULT_ERROR:
            return "BATTLE_RESULT_ERROR";
        case BATTLE_RESULT::BATTLE_RESULT_DEFAULT:
            return "BATTLE_RESULT_DEFAULT";
    }
    return "";
}

namespace {

template <std::size_t N>
constexpr bool In(const std::array<CE, N>& set, CE e) {
    for (CE c : set)
        if (c == e) return true;
    return false;
}

// Made with the program, not on a battle's first nested control effect.
const std::vector<CE> kNoNested;
const std::vector<CE> kSolidifyNested{CE::Sleep};
const std::vector<CE> kSleepNested{CE::Root, CE::Inhibit, CE::Disable, CE::Static};
const std::vector<CE> kImprisonNested{CE::Sleep, CE::Hide, CE::Invincible};
const std::vector<CE> kInhumanNested{CE::Immoblilize, CE::Directed};

}  // namespace

const std::vector<cfg::ControlEffect>& Const::NestedBuffs(cfg::ControlEffect effect) {
    switch (effect) {
        case CE::Solidify:
            return kSolidifyNested;
        case CE::Sleep:
            return kSleepNested;
        case CE::Imprison:
            return kImprisonNested;
        case CE::Inhuman:
            return kInhumanNested;
        default:
            return kNoNested;
    }
}

bool Const::IsUnaffectedBuff(cfg::ControlEffect effect) {
    return In(UnaffectedBuffsDict, effect);
}
bool Const::IsImmutedBuff(cfg::ControlEffect effect) {
    return In(ImmutedBuffsDict, effect);
}
bool Const::IsVertigoBuff(cfg::ControlEffect effect) {
    return In(VertigoBuffSet, effect);
}

}  // namespace App::Runtime::Battle
