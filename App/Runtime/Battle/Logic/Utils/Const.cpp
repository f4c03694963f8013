/*
 * Turns a battle result code into the spelling of its enumerator, as a string literal the caller
 * must not free.
 */
#include "App/Runtime/Battle/Logic/Utils/Const.h"

namespace App::Runtime::Battle {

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
    // Reached by a value outside the enumerators, such as 7; the caller gets an empty string, not
    // null.
    return "";
}

}  // namespace App::Runtime::Battle
