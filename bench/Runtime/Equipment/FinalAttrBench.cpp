// The composed attack and HP over a full loadout: six pieces worn with four
// lines each, strength and star levels and two jewels on every part, two suit
// sets, a resonance level, and every other feature's share registered.
// Reports the time per call and the heap allocations per call once warm (the
// growth features' share lists come by value).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/AttributeComposer.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"
#include "tests/Config/TableLoaders.h"

namespace {

using App::Runtime::GameArchitecture;
using namespace App::Runtime::Equipment;
namespace Common = App::Runtime::Common;
using cfg::item::EquipPartType;
using cfg::Role::AttrType;

// One object implements all six query interfaces, so a single instance can be registered under
// each of them. The answers are constants, which leaves little work in the sources themselves, but
// the lists returned by value are still built on every query and so count towards the allocations
// per call.
struct Sources final : Common::IHeroAttrQueries,
                       Common::ITalentQueries,
                       Common::IPetQueries,
                       Common::IVeinAttrQueries,
                       Common::IArtifactBattleQueries,
                       Common::IWingQueries {
    std::pair<std::int64_t, std::int64_t> HeroAttackAndHp() const override { return {12345, 98765}; }
    float GetHangUpGoldEnhance() const override { return 0.0f; }
    // Scales with the part's number, so the six parts get different shares: part 0 gets 0, part 3
    // gets 300 and part 5 gets 500.
    float GetAddAttrToEquipMainValueTalent(EquipPartType p) const override {
        return 100.0f * static_cast<float>(p);
    }
    float GetAttrValueByAttrType(AttrType) const override { return 500.0f; }
    bool IsContentLevelUpPet() const override { return false; }
    std::pair<std::int64_t, std::int64_t> GetPetFinalAttackAndHp() const override { return {3210, 45678}; }
    std::vector<std::pair<AttrType, float>> GetAllPetFinalAttr() const override { return {}; }
    // The values carry a fraction, unlike the whole numbers of the artifact and spirit shares, so
    // this source hands over doubles that are not already integral.
    std::vector<std::pair<AttrType, double>> GetAllVeinAttrValue() const override {
        return {{AttrType::Attack, 777.9}, {AttrType::HP, 777.9}};
    }
    AttrTotals AllArtifactAttrTotals() const override {
        return {{AttrType::Attack, 1500},
                {AttrType::HP, 1500},
                {AttrType::FinalAttkEnhance, 200},
                {AttrType::FinalHPEnhance, 200}};
    }
    std::optional<Common::BattleArtifactState> BattleArtifact() const override { return std::nullopt; }
    std::int32_t BattleArtifactTreasureId() const override { return 0; }
    bool IsWingRedDot() const override { return false; }
    bool SpiritRedDot() const override { return false; }
    std::vector<std::pair<AttrType, std::int64_t>> GetAllSpiritAttr() const override {
        return {{AttrType::Attack, 250}, {AttrType::HP, 250}};
    }
    // No wing is worn, so the wing source contributes only through the spirit attributes above.
    const cfg::WingCfg* GetWearWingCfg() const override { return nullptr; }
};

// Builds the rows in memory, serialises them and loads them back through the normal table loader.
// The keys must agree with Loadout: pieces use 1000 to 1005, jewels 501 and 502, and the resonance
// level is 1. Change both functions together.
std::shared_ptr<cfg::Tables> DesignData() {
    std::vector<cfg::VerticalDefine> vertical(1);
    vertical[0].EquipEnhanceQualityCount = 5;
    vertical[0].EquipStrengthBaseValueRatio = 0.03f;
    std::vector<cfg::Equip::EquipItemCfg> rows(6);
    for (int p = 0; p < 6; ++p) {
        rows[p].ID = 1000 + p;
        rows[p].PartType = static_cast<EquipPartType>(p);
        // Parts 0 to 3 are step 3 and parts 4 and 5 are step 4, so both rows of each per-step
        // table below have pieces that match them.
        rows[p].Step = p < 4 ? 3 : 4;
        // Five qualities over six parts: parts 0 to 4 take 0 to 4, and part 5 wraps round to 0.
        rows[p].Quality = static_cast<cfg::TypeQuality>(p % 5);
        // Even parts have attack as main attribute and odd parts HP, three pieces of each.
        rows[p].MainAttrType = p % 2 == 0 ? AttrType::Attack : AttrType::HP;
        rows[p].WearJewelCount = 2;
    }
    std::vector<cfg::Equip::EquipBaseValueCfg> base(2);
    std::vector<cfg::Equip::EquipSecondaryRatioCfg> ratio(2);
    std::vector<cfg::Equip::EquipSuitEnhanceStepAttrCfg> stepRatio(2);
    for (int s = 0; s < 2; ++s) {
        // The three per-step tables share one key, 3 for the first row and 4 for the second. A
        // step used in the piece rows needs a row in each of them.
        base[s].EquipStep = ratio[s].EquipStep = stepRatio[s].Step = 3 + s;
        base[s].GreenBaseAttackValue = 1000;
        base[s].BlueBaseAttackValue = 1500;
        base[s].PurpleBaseAttackValue = 2300;
        base[s].OrangeBaseAttackValue = 3400;
        base[s].RedBaseAttackValue = 5100;
        base[s].GreenBaseHPValue = 10000;
        base[s].BlueBaseHPValue = 15000;
        base[s].PurpleBaseHPValue = 23000;
        base[s].OrangeBaseHPValue = 34000;
        base[s].RedBaseHPValue = 51000;
        ratio[s].GreenSecondaryRatio = 1.0f;
        ratio[s].BlueSecondaryRatio = 1.2f;
        ratio[s].PurpleSecondaryRatio = 1.5f;
        ratio[s].OrangeSecondaryRatio = 1.8f;
        ratio[s].RedSecondaryRatio = 2.2f;
        stepRatio[s].EnhanceRatio = 1.15f;
    }
    // One row for each attribute type that Loadout puts on a secondary line. A new type there
    // needs a row here.
    std::vector<cfg::Equip::EquipSecondaryValueCfg> secondary(3);
    secondary[0].AttrType = AttrType::Attack;
    secondary[0].AttrValue = 300;
    secondary[1].AttrType = AttrType::HP;
    secondary[1].AttrValue = 3000;
    secondary[2].AttrType = AttrType::EquipMainAttrP;
    secondary[2].AttrValue = 500;
    std::vector<cfg::Equip::EquipLevelStarCfg> stars(3);
    // Levels 1, 2 and 3 enhance by 10, 20 and 30. Level 0 has no row, although Loadout gives it to
    // parts 0 and 4, so the case of a part without stars is covered too.
    for (int i = 0; i < 3; ++i) {
        stars[i].AwakeLevel = i + 1;
        stars[i].BaseValueEnhance = 10 * (i + 1);
    }
    std::vector<cfg::Equip::EquipJewelCfg> jewels(2);
    jewels[0].ID = 501;
    jewels[0].AttrType = AttrType::Attack;
    jewels[0].AttrValue = 120;
    jewels[1].ID = 502;
    jewels[1].AttrType = AttrType::HP;
    jewels[1].AttrValue = 1300;
    std::vector<cfg::Equip::EquipSuitEnhanceAttrCfg> bonus(3);
    // Thresholds of 2, 4 and 6 pieces, with attack 400, 800 and 1200 and HP 5000, 10000 and 15000.
    // Loadout wears four pieces of one suit and two of the other, so neither suit has the six
    // pieces of the last row.
    for (int i = 0; i < 3; ++i) {
        bonus[i].SuitCount = 2 * (i + 1);
        bonus[i].AttackSuit.Type = AttrType::Attack;
        bonus[i].AttackSuit.Value = 400 * (i + 1);
        bonus[i].HpSuit.Type = AttrType::HP;
        bonus[i].HpSuit.Value = 5000 * (i + 1);
    }
    std::vector<cfg::Equip::EquipResonanceCfg> resonance(1);
    resonance[0].Level = 1;
    resonance[0].FinalAttr = 3.0f;
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(
        ConfigTest::LoaderOf({{cfg::Vertical::kBlockName, cfg::WriteTable(vertical)},
                              {cfg::Equip::Equips::kBlockName, cfg::WriteTable(rows)},
                              {cfg::Equip::EquipBaseValue::kBlockName, cfg::WriteTable(base)},
                              {cfg::Equip::EquipSecondaryRatio::kBlockName, cfg::WriteTable(ratio)},
                              {cfg::Equip::EquipSecondaryValue::kBlockName, cfg::WriteTable(secondary)},
                              {cfg::Equip::EquipLevelStar::kBlockName, cfg::WriteTable(stars)},
                              {cfg::Equip::EquipJewel::kBlockName, cfg::WriteTable(jewels)},
                              {cfg::Equip::EquipSuitEnhanceAttr::kBlockName, cfg::WriteTable(bonus)},
                              {cfg::Equip::EquipSuitEnhanceStepAttr::kBlockName, cfg::WriteTable(stepRatio)},
                              {cfg::Equip::EquipResonance::kBlockName, cfg::WriteTable(resonance)}}));
    return tables;
}

::Server::GetPlayerEquipDataResponse Loadout() {
    ::Server::GetPlayerEquipDataResponse d;
    d.set_resonancelevel(1);
    // Each pass adds one piece, the record that wears it, the state of its part and two jewels.
    // The worn record names the piece by uid, while the part and the jewels are tied to it by part
    // type, so all of them must derive from the same p.
    for (int p = 0; p < 6; ++p) {
        ::App::EquipInfoData* piece = d.add_equipdatas();
        piece->set_uid(100 + p);
        piece->set_cid(1000 + p);
        piece->set_level(3 * p + 1);
        // Suit 1 covers parts 0 to 3 and suit 2 parts 4 and 5, the same split as the steps in
        // DesignData.
        piece->set_suittype(p < 4 ? 1 : 2);
        // Attack is listed twice, so every piece also carries a repeated attribute type.
        for (const AttrType t :
             {AttrType::Attack, AttrType::HP, AttrType::EquipMainAttrP, AttrType::Attack}) {
            ::App::EquipSecondaryAttrInfoData* line = piece->add_secondattrs();
            line->set_attrtype(static_cast<std::int32_t>(t));
        }
        ::App::EquipSuitInfoData* worn = d.add_equipsuitdata();
        worn->set_equipuid(100 + p);
        ::App::EquipPartInfoData* part = d.add_equippartinfodatas();
        part->set_parttype(p);
        part->set_strengthlevel(10 + p);
        // Gives star levels 0, 1, 2, 3, 0, 1 over the six parts.
        part->set_awakelevel(p % 4);
        for (int j = 0; j < 2; ++j) {
            ::App::EquipJewelInfoData* jewel = d.add_equipjewelinfodatas();
            // Keeps the jewel uids distinct: part 0 has 900 and 901, part 5 has 910 and 911. The
            // two per part match WearJewelCount in the design rows, one for attack and one for HP.
            jewel->set_uid(900 + 2 * p + j);
            jewel->set_cid(501 + j);
            jewel->set_parttype(p);
            jewel->set_index(j);
            jewel->set_iswear(true);
        }
    }
    return d;
}

void GetFinalAttrValueFullLoadout(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count, so
    // each call resets the engine and builds its whole setup again.
    Vell::Engine::ResetForTest();
    Oru::App::Config::ConfigManager::SetTables(DesignData());
    GameArchitecture& game = GameArchitecture::Interface();
    auto model = std::make_shared<EquipModel>();
    game.RegisterModel(model);
    model->Init();
    model->InitPlayerEquipData(Loadout());
    auto sources = std::make_shared<Sources>();
    // The same object is registered once per interface, because each registration names the
    // interface it is to be found under.
    game.RegisterUtility<Common::IHeroAttrQueries>(sources);
    game.RegisterUtility<Common::ITalentQueries>(sources);
    game.RegisterUtility<Common::IPetQueries>(sources);
    game.RegisterUtility<Common::IVeinAttrQueries>(sources);
    game.RegisterUtility<Common::IArtifactBattleQueries>(sources);
    game.RegisterUtility<Common::IWingQueries>(sources);
    auto system = std::make_shared<EquipSystem>();
    system->Hooks = {};
    game.RegisterSystem(system);
    system->Init();
    const Common::AttributeComposer composer(game);
    // This call stands before the allocation count is read, so whatever only the first composition
    // allocates stays out of the result.
    benchmark::DoNotOptimize(composer.FinalAttackAndHp());  // warm
    const std::size_t before = Vell::Bench::AllocationCount();
    // DoNotOptimize keeps the compiler from dropping a result that nothing else reads.
    for (auto _ : state) benchmark::DoNotOptimize(composer.FinalAttackAndHp());
    // An average over the timed calls: 7000 allocations in 1000 iterations give 7. The count is
    // process-wide, so allocations made on other threads meanwhile would be included.
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    // Drops the local handle first, so that it does not keep the system alive past the engine
    // reset.
    system.reset();
    Vell::Engine::ResetForTest();
}
BENCHMARK(GetFinalAttrValueFullLoadout);

}  // namespace

BENCHMARK_MAIN();
