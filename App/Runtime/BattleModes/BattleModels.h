#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {
class Skill;
}

namespace App::Runtime::Model {

// One skill slot of a battle run; an Id below 1 is an empty slot.
struct BattleSkillInfo {
    int Id = 0;
    int GroupId = 0;
    int Level = 0;
    bool IsMax = false;
    // Battle milliseconds since the slot last cast on its own.
    Vell::FP LastTrigerTime{};
    const cfg::Combat::FFHeroSkillsCfg* Cfg = nullptr;
    // Borrowed from the simulation: valid only while the battle scene is loaded.
    Battle::Skill* LinkSkill = nullptr;
    std::vector<std::pair<int, int>> SkillInfos;
    std::vector<Battle::Skill*> LinkSkills;
};

// One cheat the player takes into a battle, with its stars of this run.
struct BattleCheats {
    int id = 0;
    int level = 0;
    int star = 0;
    int num = 0;
    // Copies for the next star; 0 when no star is left.
    int max = 0;
    Vell::FP value{};
    const cfg::Cheatsment::CheatsCfg* cfg = nullptr;

    bool IsMax() const { return max == 0; }
    // Learned in this run: one copy gathered or a star gained.
    bool IsLearned() const { return num >= 1 || star > 0; }
};

// The run's skill slots: three common slots in each of two rows and the
// hero's exclusive slot. AllSkills holds the same objects.
class BattleHeroSkills {
public:
    BattleHeroSkills();
    // Fresh empty slots; AllSkills lists row 1, the hero slot, then row 2.
    void ResetData();

    const std::vector<BattleSkillInfo*>& CommonSkill1() const { return _commonSkill1; }
    const std::vector<BattleSkillInfo*>& CommonSkill2() const { return _commonSkill2; }
    BattleSkillInfo* HeroSkill() const { return _heroSkill; }
    const std::vector<BattleSkillInfo*>& AllSkills() const { return _allSkills; }

private:
    std::vector<std::unique_ptr<BattleSkillInfo>> owned_;
    std::vector<std::unique_ptr<BattleSkillInfo>> previous_;
    std::vector<BattleSkillInfo*> _commonSkill1;
    std::vector<BattleSkillInfo*> _commonSkill2;
    BattleSkillInfo* _heroSkill = nullptr;
    std::vector<BattleSkillInfo*> _allSkills;
};

// The attribute sums of the run's starred cheats, summed once per Reset.
class BattleCheatAttrCache {
public:
    using AttrMap = std::vector<std::pair<cfg::Role::AttrType, std::int64_t>>;

    void SetBattleCheats(std::vector<BattleCheats>* list);
    void Reset();
    void Clear();
    const AttrMap& Attrs();
    const std::vector<BattleCheats>& Cheats() const { return *_Cheatss; }

private:
    void ReCalc();

    // In first-insertion order, like the dictionary the sums are read from.
    AttrMap attrCache;
    bool isCache = false;
    std::vector<BattleCheats> own_;
    std::vector<BattleCheats>* _Cheatss = &own_;
};

// What every battle mode's model holds: the run's cheats, skill slots and
// cheat sums.
class BaseBattleModel : public Oru::Core::Architecture::AbstractModel {
public:
    BaseBattleModel();

    std::vector<BattleCheats>& Cheats() { return _Cheatss; }
    const std::vector<BattleCheats>& Cheats() const { return _Cheatss; }
    Model::BattleHeroSkills& BattleHeroSkills() { return _battleHeroSkills; }
    Model::BattleCheatAttrCache& BattleCheatAttrCache() { return _battleCheatAttrCache; }
    // Empties the run, keeping the cheats list object the screens hold.
    void ResetData();

private:
    std::vector<BattleCheats> _Cheatss;
    Model::BattleHeroSkills _battleHeroSkills;
    Model::BattleCheatAttrCache _battleCheatAttrCache;
};

}  // namespace App::Runtime::Model

// The battle-mode layer names them as its own.
namespace App::Runtime::BattleModes {
using Model::BaseBattleModel;
using Model::BattleCheatAttrCache;
using Model::BattleCheats;
using Model::BattleHeroSkills;
using Model::BattleSkillInfo;
}  // namespace App::Runtime::BattleModes
