/*
 * Sets up the hero feature on its own for tests: an architecture that installs the hero models and
 * systems, over config tables written in memory. SetUp loads default tables first, then starts the
 * architecture and takes pointers to one model and two systems. Tests shape their input with the
 * record and row helpers, swap tables through LoadTables, and hand server replies straight to the
 * systems.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Heroes/DecorationSystem.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/TalentSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Heroes/HeroesRegistrations.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Heroes::Test {

namespace T = cfg::Talent;
using cfg::Role::AttrType;

// The hero feature alone, registered by its own install.
class HeroesArchitecture : public Oru::Core::Architecture::Architecture<HeroesArchitecture> {
public:
    HeroesArchitecture() = default;

protected:
    void Init() override {
        InstallHeroModels(*this);
        InstallHeroSystems(*this);
    }
};

// Matches no row that LoadTables writes by default; its heroes are 200001 and 200002.
constexpr std::int32_t kUnknownHero = 987654;

inline ::App::AttrData Attr(AttrType type, std::int64_t value) {
    ::App::AttrData a;
    a.set_attrtype(static_cast<std::int32_t>(type));
    a.set_value(value);
    return a;
}

// The cap lives in the record and is independent of the level table, which prices levels 1 to 10
// only. Attributes, skills and stars stay unset until the test adds them.
inline ::App::HeroInfoData Record(std::int32_t id, std::int32_t level = 1, std::int32_t maxLevel = 60) {
    ::App::HeroInfoData d;
    d.set_heroid(id);
    d.set_level(level);
    d.set_maxlevel(maxLevel);
    d.set_unlock(true);
    return d;
}

// A talent row of kind Bean, its parameters set by `fill`.
template <class Bean>
T::TalentSkillCfg Talent(std::int32_t id, const std::function<void(Bean&)>& fill,
                         std::int32_t battleEffect = 0) {
    T::TalentSkillCfg t;
    t.ID = id;
    t.IsBattleEffect = battleEffect;
    auto bean = std::make_unique<Bean>();
    // An empty `fill` leaves the bean at its defaults; calling an empty std::function would throw.
    if (fill) fill(*bean);
    t.TalentSkillType = std::move(bean);
    return t;
}

// Attack (BitKey AttackP), HP (BitKey HPP) and CGSY rows, heroes 200001 and
// 200002, levels 1..10 priced in items 100008 and 100009, and the talents
// each test gives.
class HeroesTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tables go in before the architecture is touched, so anything a model or system reads
        // while starting finds these rows.
        LoadTables({});
        HeroesArchitecture::Interface();
        HeroesArchitecture::MakeSureArchitecture();
        model = HeroesArchitecture::Interface().GetModel<HeroModel>();
        talents = HeroesArchitecture::Interface().GetSystem<TalentSystem>();
        heroes = HeroesArchitecture::Interface().GetSystem<HeroSystem>();
    }

    // Each call rebuilds the whole table set from the defaults below, so talents or extra blocks
    // given to an earlier call are gone unless passed again. `extra` maps a block name to its
    // already written bytes.
    void LoadTables(std::vector<T::TalentSkillCfg> talentRows, std::map<std::string, cfg::Bytes> extra = {}) {
        std::vector<cfg::Role::AttrCfg> attrs(3);
        attrs[0].ID = 1;
        attrs[0].Name = "攻击";
        attrs[0].Key = AttrType::Attack;
        attrs[0].BitKey = AttrType::AttackP;
        attrs[1].ID = 2;
        attrs[1].Name = "生命";
        attrs[1].Key = AttrType::HP;
        attrs[1].BitKey = AttrType::HPP;
        attrs[2].ID = 3;
        attrs[2].Name = "穿透";
        attrs[2].Key = AttrType::CGSY;
        std::vector<cfg::Hero::HeroBaseCfg> base(2);
        base[0].ID = 200001;
        base[0].HeroName = "风";
        base[0].IconRes = "Icon_1";
        base[0].DebrisId = 210001;
        base[0].BattleHeroId = 1001;
        base[1].ID = 200002;
        base[1].HeroName = "雷";
        base[1].IconRes = "Icon_2";
        // Hero 200002 gets no BattleHeroId, so 200001 is the one with a combat id.
        base[1].DebrisId = 210002;
        std::vector<cfg::Hero::HeroUpLevelCfg> levels(10);
        for (int i = 0; i < 10; ++i) {
            // Index 2, for example, is level 3 and costs 30 of item 100008 and 3 of item 100009.
            levels[i].Level = i + 1;
            cfg::item::Simple& a = levels[i].Consumable.emplace_back();
            a.Id = 100008;
            a.Num = 10 * (i + 1);
            // Adding this second entry may move the first in memory, so `a` must be filled in
            // completely before this point.
            cfg::item::Simple& b = levels[i].Consumable.emplace_back();
            b.Id = 100009;
            b.Num = i + 1;
        }
        // Hero 200001 pays 10, 20, 30 of its shards for stars 0 (the
        // unlock), 1 and 2; hero 200002 has no star record.
        std::vector<cfg::Hero::HeroUpStarCfg> stars(1);
        stars[0].ID = 200001;
        for (int s = 0; s < 3; ++s) {
            cfg::Hero::UpStarData& d = stars[0].UpStarData.emplace_back();
            // Star 2 costs 30 shards and carries addition 102 and halo skin 202; the two id ranges
            // do not overlap, so a mix-up between them shows.
            d.StarLevel = s;
            d.Consumables.Id = 210001;
            d.Consumables.Num = 10 * (s + 1);
            d.AdditionID = 100 + s;
            d.HaloSkinID = 200 + s;
        }
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Role::Attr::kBlockName, cfg::WriteTable(attrs)},
            {cfg::Hero::HeroBase::kBlockName, cfg::WriteTable(base)},
            {cfg::Hero::HeroUpLevel::kBlockName, cfg::WriteTable(levels)},
            {cfg::Hero::HeroUpStar::kBlockName, cfg::WriteTable(stars)},
            {T::TalentSkill::kBlockName, cfg::WriteTable(talentRows)}};
        // A test's own block takes the place of the default one.
        for (auto& [name, bytes] : extra) blocks[name] = std::move(bytes);
        // A new container is filled completely before SetTables publishes it, so a half-loaded one
        // is not handed out from here.
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // The two lists are filled separately: an id in `inBattle` is not added to `active`, so pass
    // it in both when a test needs both.
    void Activate(std::vector<std::int32_t> active, std::vector<std::int32_t> inBattle = {}) {
        ::Server::GetActivatedTalentResponse r;
        for (auto id : active) r.add_talentidlist(id);
        for (auto id : inBattle) r.add_talentidisbattlelist(id);
        talents->OnGetActivatedTalentResponse(r);
    }

    // Null until SetUp has run, and not owned here. A derived fixture that overrides SetUp has to
    // call this one before using them.
    HeroModel* model = nullptr;
    TalentSystem* talents = nullptr;
    HeroSystem* heroes = nullptr;
};

}  // namespace App::Runtime::Heroes::Test
