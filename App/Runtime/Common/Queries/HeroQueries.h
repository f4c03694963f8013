#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Core/Ref.h"
#include "Vell/Lang/OrderedMap.h"

namespace Vell {
class Transform;
}  // namespace Vell

namespace App::Runtime::Heroes {
class Hero;
}  // namespace App::Runtime::Heroes

// What the other features and the shared services read of the heroes, their talents and decorations.
// The feature registers its system or model in the game architecture under
// these interfaces as well; while it is not registered an interface is
// missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

// One hero as its level and star dots see it.
struct HeroDotState {
    std::int32_t id = 0;
    std::int32_t Level = 0;
    std::int32_t MaxLevel = 0;
    bool UnLock = false;
    // The next level's consumables.
    std::span<const cfg::item::Simple> UpNextLevelExpend;
    // The next star's cost; null at the last star or without a row.
    const cfg::item::Simple* UpStarConsume = nullptr;
};

class IHeroQueries : public IUtility {
public:
    // In the hero dictionary's order.
    virtual std::size_t HeroCount() const = 0;
    virtual HeroDotState Hero(std::size_t index) const = 0;
};

class IDecorationQueries : public IUtility {
public:
    virtual std::int32_t SkinRedCount() const = 0;
    virtual std::int32_t WeaponRedCount() const = 0;
};

// Opens the decoration hub on a tab (1 weapons, 2 clothes) for screens outside the heroes.
class IDecorationOpener : public IUtility {
public:
    virtual void OpenDecoration(std::int32_t type) = 0;
};

// A hero model for screens outside the heroes, dressed as a loadout says
// (another player's card).
class IHeroModelDisplay : public IUtility {
public:
    // Loads the look onto `node` on the floating UI layer; false, leaving the
    // node as it was, when the design data gives the hero no look.
    virtual bool LoadHeroModel(const Vell::Ref<Vell::Transform>& node, std::int32_t heroId,
                               std::int32_t skinId, std::int32_t skinStar, std::int32_t weaponId,
                               std::int32_t weaponStar, std::int32_t wingId) = 0;
    // From no animation to the idle pose; nothing for a node without a model.
    virtual void SetIdle(const Vell::Ref<Vell::Transform>& node) = 0;
    // The player's battle hero as the heroes screen dresses it; false, leaving the node as it was, while
    // there is none.
    virtual bool LoadBattleHero(const Vell::Ref<Vell::Transform>& node) = 0;
    // Puts the wing on the model the node shows; nothing for a node without a model.
    virtual void ChangeWingModel(const Vell::Ref<Vell::Transform>& node, const cfg::WingCfg& wing) = 0;
};

// The battle hero's configured name for screens outside the heroes; empty while the model or the
// design data has none.
class IBattleHeroNameQueries : public IUtility {
public:
    // Of the hero that goes into battle: one battle-hero lookup, which may ask the server to mark the
    // default hero.
    virtual std::string GoIntoBattleHeroName() = 0;
    // Of the held hero whose id the battle-hero reply named.
    virtual std::string BattleHeroIdName() const = 0;
};

// The heroes' share of the fighter's attack and HP.
class IHeroAttrQueries : public IUtility {
public:
    // Every held hero's attack and HP with the battle hero's skill bonuses, in
    // whole points. Before a battle hero is held (or while its record has no
    // HP) the design data's hero stands in, so the fighter never fights on 0 HP.
    virtual std::pair<std::int64_t, std::int64_t> HeroAttackAndHp() const = 0;
};

class ITalentQueries : public IUtility {
public:
    // Idle gold bonus in ten-thousandths, summed in single precision.
    virtual float GetHangUpGoldEnhance() const = 0;
    // The talents' sum of one attribute (FinalAttkEnhance, FinalHPEnhance in ten-thousandths).
    virtual float GetAttrValueByAttrType(cfg::Role::AttrType attrType) const = 0;
    // Ten-thousandths the talents add to the main value of a part's piece.
    virtual float GetAddAttrToEquipMainValueTalent(cfg::item::EquipPartType part) const = 0;
};

// The crit damage the talents give for a pet's level.
class IPetTalentQueries : public IUtility {
public:
    virtual float GetPetUpLevelAddHeroCritAttr(std::int32_t petId) const = 0;
};

// The combat power may have changed; its popup re-evaluates it. Every growth feature sends it.
struct CombatCapacityChangeEvent {};

// Skill steps of a reply by their `curId`, in reply order.
using SkillUpDict = Vell::Lang::OrderedMap<std::int32_t, ::Server::SkillUpData>;

// What the heroes feature announces; the screens of other features that show
// the battle hero hear these names.
struct HeroRefreshUIEvent {
    std::shared_ptr<Heroes::Hero> Hero;
    SkillUpDict UpSkillDict;
};
struct HeroGoToBattleEvent {
    std::int32_t HeroId = 0;
};
// A hero's worn look changed.
struct RefreshModelEvent {};
struct RefreshUpStarDecorationEvent {
    std::int32_t DecorationId = 0;
};
// The lists of active talents changed.
struct TalentRefreshEvent {};

}  // namespace App::Runtime::Common
