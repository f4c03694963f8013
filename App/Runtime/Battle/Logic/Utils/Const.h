/*
 * Holds the fixed values the battle code shares: result codes, the logic step in several forms,
 * item and shop ids, and tables that group control effects. The tables are const, so they are read
 * with find, count or at, since operator[] does not compile on a const map. NestedBuffs lists
 * direct entries only: Solidify names Sleep but not the four effects Sleep names, so the full
 * chain takes repeated lookups.
 */
#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

using Vell::FP;

// Zero is a victory, so a zero-initialised result reads as a win; set BATTLE_RESULT_DEFAULT
// explicitly where no result exists yet. A new enumerator also needs a case in NameOf.
enum class BATTLE_RESULT : std::int32_t {
    BATTLE_RESULT_VICTORY = 0,
    BATTLE_RESULT_DEFEAT = 1,
    BATTLE_RESULT_CANCELED = 2,
    BATTLE_RESULT_TIMEOUT = 3,
    BATTLE_RESULT_ERROR = 4,
    BATTLE_RESULT_DEFAULT = 999,
};
const char* NameOf(BATTLE_RESULT v);

// Where a rectangle's origin lies along its length. With length 10, Center accepts positions from
// -5 to 5 along the direction, while Edge accepts those in front of the origin up to 10.
enum class EPivotType : std::int32_t { Center = 0, Edge = 1 };

// Uses the effect's own number as its hash, so two different effects never share a hash value.
struct ControlEffectHash {
    std::size_t operator()(cfg::ControlEffect e) const { return static_cast<std::size_t>(e); }
};
using ControlEffectSet = std::unordered_set<cfg::ControlEffect, ControlEffectHash>;
using ControlEffectDict = std::unordered_map<cfg::ControlEffect, bool, ControlEffectHash>;

class Const {
public:
    static constexpr int PercentageRatio = 10000;
    // The double 0.034 times 2^32, truncated.
    static constexpr FP FixedDeltaTime = FP::FromRaw(146028888);
    // The step of FixedDeltaTime again, as a float here and in milliseconds below. The three must
    // change together, or code using different forms will disagree on the length of a tick.
    static constexpr float FixedDeltaFloatTime = 0.034f;
    static constexpr int FixedDeltaTimeMS = 34;
    // A whole number close to 1 / 0.034, which is about 29.4. Thirty ticks therefore cover 1.02
    // seconds, not exactly one.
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

    // The numbering has a gap at 4, so these values cannot serve as a dense array index.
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

    // Made with the program: a battle's first control effect builds nothing,
    // and a lookup allocates nothing.
    static inline const std::unordered_map<cfg::ControlEffect, std::vector<cfg::ControlEffect>,
                                           ControlEffectHash>
        NestedBuffs{
            {cfg::ControlEffect::Solidify, {cfg::ControlEffect::Sleep}},
            {cfg::ControlEffect::Sleep,
             {cfg::ControlEffect::Root, cfg::ControlEffect::Inhibit, cfg::ControlEffect::Disable,
              cfg::ControlEffect::Static}},
            {cfg::ControlEffect::Imprison,
             {cfg::ControlEffect::Sleep, cfg::ControlEffect::Hide, cfg::ControlEffect::Invincible}},
            {cfg::ControlEffect::Inhuman, {cfg::ControlEffect::Immoblilize, cfg::ControlEffect::Directed}},
        };
    // Each stored value is true, so being present and being true mean the same here; an effect
    // that is left out is simply not found.
    static inline const ControlEffectDict UnaffectedBuffsDict{
        {cfg::ControlEffect::Inhibit, true},     {cfg::ControlEffect::Disable, true},
        {cfg::ControlEffect::Static, true},      {cfg::ControlEffect::Charm, true},
        {cfg::ControlEffect::MindControl, true}, {cfg::ControlEffect::MindEnhance, true},
        {cfg::ControlEffect::Sleep, true},       {cfg::ControlEffect::Imprison, true},
        {cfg::ControlEffect::Solidify, true},    {cfg::ControlEffect::NormalAttackOnly, true},
        {cfg::ControlEffect::Reflect, true},     {cfg::ControlEffect::UseSkillDizz, true},
        {cfg::ControlEffect::Banish, true},      {cfg::ControlEffect::Stone, true}};
    // Contains everything in UnaffectedBuffsDict plus Root, Directed, Incurable and NoRecover. An
    // effect added to the other table has to be added here too if that relation is to hold.
    static inline const ControlEffectDict ImmutedBuffsDict{
        {cfg::ControlEffect::Root, true},        {cfg::ControlEffect::Inhibit, true},
        {cfg::ControlEffect::Disable, true},     {cfg::ControlEffect::Static, true},
        {cfg::ControlEffect::Charm, true},       {cfg::ControlEffect::Directed, true},
        {cfg::ControlEffect::Incurable, true},   {cfg::ControlEffect::NoRecover, true},
        {cfg::ControlEffect::MindControl, true}, {cfg::ControlEffect::MindEnhance, true},
        {cfg::ControlEffect::Sleep, true},       {cfg::ControlEffect::Imprison, true},
        {cfg::ControlEffect::Solidify, true},    {cfg::ControlEffect::NormalAttackOnly, true},
        {cfg::ControlEffect::Reflect, true},     {cfg::ControlEffect::UseSkillDizz, true},
        {cfg::ControlEffect::Banish, true},      {cfg::ControlEffect::Stone, true}};
    // Not a subset of the tables above: Taunt appears in neither of them, and Inhibit is in both
    // but not here.
    static inline const ControlEffectSet VertigoBuffSet{
        cfg::ControlEffect::Root,     cfg::ControlEffect::Disable, cfg::ControlEffect::Static,
        cfg::ControlEffect::Charm,    cfg::ControlEffect::Sleep,   cfg::ControlEffect::Imprison,
        cfg::ControlEffect::Solidify, cfg::ControlEffect::Taunt,   cfg::ControlEffect::Banish,
        cfg::ControlEffect::Stone};
};

}  // namespace App::Runtime::Battle
