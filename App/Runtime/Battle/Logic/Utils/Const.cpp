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

const ControlEffectSet& Unaffected() {
    static const ControlEffectSet s{
        CE::Inhibit,     CE::Disable,      CE::Static,   CE::Charm,    CE::MindControl,
        CE::MindEnhance, CE::Sleep,        CE::Imprison, CE::Solidify, CE::NormalAttackOnly,
        CE::Reflect,     CE::UseSkillDizz, CE::Banish,   CE::Stone};
    return s;
}

const ControlEffectSet& Immuted() {
    static const ControlEffectSet s{
        CE::Root,      CE::Inhibit,          CE::Disable,     CE::Static,       CE::Charm,  CE::Directed,
        CE::Incurable, CE::NoRecover,        CE::MindControl, CE::MindEnhance,  CE::Sleep,  CE::Imprison,
        CE::Solidify,  CE::NormalAttackOnly, CE::Reflect,     CE::UseSkillDizz, CE::Banish, CE::Stone};
    return s;
}

const ControlEffectSet& Vertigo() {
    static const ControlEffectSet s{CE::Root,     CE::Disable,  CE::Static, CE::Charm,  CE::Sleep,
                                    CE::Imprison, CE::Solidify, CE::Taunt,  CE::Banish, CE::Stone};
    return s;
}

}  // namespace

const std::vector<cfg::ControlEffect>& Const::NestedBuffs(cfg::ControlEffect effect) {
    static const std::vector<CE> none;
    static const std::vector<CE> solidify{CE::Sleep};
    static const std::vector<CE> sleep{CE::Root, CE::Inhibit, CE::Disable, CE::Static};
    static const std::vector<CE> imprison{CE::Sleep, CE::Hide, CE::Invincible};
    static const std::vector<CE> inhuman{CE::Immoblilize, CE::Directed};
    switch (effect) {
        case CE::Solidify:
            return solidify;
        case CE::Sleep:
            return sleep;
        case CE::Imprison:
            return imprison;
        case CE::Inhuman:
            return inhuman;
        default:
            return none;
    }
}

bool Const::IsUnaffectedBuff(cfg::ControlEffect effect) {
    return Unaffected().count(effect) != 0;
}
bool Const::IsImmutedBuff(cfg::ControlEffect effect) {
    return Immuted().count(effect) != 0;
}
bool Const::IsVertigoBuff(cfg::ControlEffect effect) {
    return Vertigo().count(effect) != 0;
}

}  // namespace App::Runtime::Battle
