#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

using Vell::FP;

enum class BATTLE_RESULT : std::int32_t {
    BATTLE_RESULT_VICTORY = 0,
    BATTLE_RESULT_DEFEAT = 1,
    BATTLE_RESULT_CANCELED = 2,
    BATTLE_RESULT_TIMEOUT = 3,
    BATTLE_RESULT_ERROR = 4,
    BATTLE_RESULT_DEFAULT = 999,
};
const char* NameOf(BATTLE_RESULT v);

enum class EPivotType : std::int32_t { Center = 0, Edge = 1 };

struct ControlEffectHash {
    std::size_t operator()(cfg::ControlEffect e) const { return static_cast<std::size_t>(e); }
};
using ControlEffectSet = std::unordered_set<cfg::ControlEffect, ControlEffectHash>;

class Const {
public:
    static constexpr int PercentageRatio = 10000;
    // The double 0.034 times 2^32, truncated.
    static constexpr FP FixedDeltaTime = FP::FromRaw(146028888);
    static constexpr float FixedDeltaFloatTime = 0.034f;
    static constexpr int FixedDeltaTimeMS = 34;
    static constexpr int FixedLogicRate = 30;
    static constexpr float LogicWorldFactor = 100.0f;
    static constexpr float Epsilon = 0.001f;
    static constexpr float BigEpsilon = 0.05f;
    static constexpr float RepelGravity = 5000.0f;
    static constexpr const char* SymbolPlus = "+";
    static constexpr const char* SymbolMinus = "-";

    // Item ids shared with the rest of the game.
    static constexpr int Gold = 1, Diamond = 2, Smithy = 3, HeroExp = 4, Exp = 5, Guild = 6, Arena = 7,
                         Crusade = 8, FriendNum = 9, TaskPointDaily = 10, AltarExp = 11, ArenaPoint = 12,
                         VIP_Exp = 13, TaskPointWeek = 14, GuildExp = 15, soulpoint = 17, resonatepoint = 18,
                         AltarPoint = 19, BattlePassEXP = 20, ADPoint = 22, CrystalCavesDataStart = 10001,
                         NormalLuckyDraw = 20018, AdvancedDraw = 20019, SuperStone = 20024,
                         TurnCostItem = 20025, DrawCardSeerItem = 20026, ArenaItem = 20028,
                         BeOfUseDraw = 20029, autoDice = 20030, GodsRevivItem = 20031;

    enum class SHOP_TYPE : std::int32_t {
        COMMON = 1,
        GUILD = 2,
        SmithyShop = 3,
        Arena_Shop = 5,
        Hero_disband = 6,
        Gold_Toy = 7,
        VIP_shop = 8,
        GODS_TOY_BOSS = 9,
        ADShop = 10,
    };

    // Every effect listed maps to true, so a table is its keys; plain arrays,
    // so a first test in the middle of a battle builds nothing.
    static constexpr std::array UnaffectedBuffsDict{
        cfg::ControlEffect::Inhibit,     cfg::ControlEffect::Disable,
        cfg::ControlEffect::Static,      cfg::ControlEffect::Charm,
        cfg::ControlEffect::MindControl, cfg::ControlEffect::MindEnhance,
        cfg::ControlEffect::Sleep,       cfg::ControlEffect::Imprison,
        cfg::ControlEffect::Solidify,    cfg::ControlEffect::NormalAttackOnly,
        cfg::ControlEffect::Reflect,     cfg::ControlEffect::UseSkillDizz,
        cfg::ControlEffect::Banish,      cfg::ControlEffect::Stone};
    static constexpr std::array ImmutedBuffsDict{
        cfg::ControlEffect::Root,        cfg::ControlEffect::Inhibit,
        cfg::ControlEffect::Disable,     cfg::ControlEffect::Static,
        cfg::ControlEffect::Charm,       cfg::ControlEffect::Directed,
        cfg::ControlEffect::Incurable,   cfg::ControlEffect::NoRecover,
        cfg::ControlEffect::MindControl, cfg::ControlEffect::MindEnhance,
        cfg::ControlEffect::Sleep,       cfg::ControlEffect::Imprison,
        cfg::ControlEffect::Solidify,    cfg::ControlEffect::NormalAttackOnly,
        cfg::ControlEffect::Reflect,     cfg::ControlEffect::UseSkillDizz,
        cfg::ControlEffect::Banish,      cfg::ControlEffect::Stone};
    static constexpr std::array VertigoBuffSet{cfg::ControlEffect::Root,     cfg::ControlEffect::Disable,
                                               cfg::ControlEffect::Static,   cfg::ControlEffect::Charm,
                                               cfg::ControlEffect::Sleep,    cfg::ControlEffect::Imprison,
                                               cfg::ControlEffect::Solidify, cfg::ControlEffect::Taunt,
                                               cfg::ControlEffect::Banish,   cfg::ControlEffect::Stone};

    // Built once on first use, never changed.
    static const std::vector<cfg::ControlEffect>& NestedBuffs(cfg::ControlEffect effect);
    // Whether `effect` is a key of the table.
    static bool IsUnaffectedBuff(cfg::ControlEffect effect);
    static bool IsImmutedBuff(cfg::ControlEffect effect);
    static bool IsVertigoBuff(cfg::ControlEffect effect);
};

}  // namespace App::Runtime::Battle
