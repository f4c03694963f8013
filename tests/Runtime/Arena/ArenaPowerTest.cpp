/*
 * Pins the arena power formula and what ArenaSystem does with its result. The first test feeds
 * CalcPower fixed inputs without any game state. The system tests run the real ArenaModel and
 * ArenaSystem in a small architecture, beside fakes for growth, cheats and artifacts whose values
 * keep the sums workable by hand. CalcPlayerPower reads those fakes and, when the power beats the
 * model's best, stores it, sends it through the api and sets a user property. The recording api
 * keeps such calls, and a pending reply callback, for the test to inspect or answer.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/ArenaPower.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Core/Log.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Arena::Test {
namespace {

using A = cfg::Role::AttrType;

TEST(ArenaPowerTest, GoldenValues) {
    PowerInputs bare;
    bare.Attack = 1000;
    bare.Hp = 3001;
    PowerInputs crit = bare;
    // Crit rate is counted in ten-thousandths: 5000 is 0.5, which lifts the attack factor from 5
    // to 5 x 1.5 = 7.5.
    crit.Vein = {{A::CritRate, 5000.0}};
    PowerInputs otherCheats = bare;
    // Attack is a different kind from AttackP. Neither line here is a kind that cheats contribute,
    // so the power stays at 5000 + 6002 = 11002.
    otherCheats.Cheats = {{A::Attack, 50.0f}, {A::CritRate, 9.0f}};
    PowerInputs veinTail = bare;
    veinTail.Vein = {{A::CritRate, 2.9}};
    PowerInputs veinWhole = bare;
    veinWhole.Vein = {{A::CritRate, 2.0}};

    // Every term at once; single precision gives 48386 where exact arithmetic gives 48387.
    PowerInputs full;
    full.Attack = 1000;
    full.Hp = 5000;
    // A kind may occur more than once in one source, as AttackP does here. Dodge is there as a
    // kind that adds nothing when it comes from a cheat.
    full.Cheats = {{A::AttackP, 2.0f}, {A::AttackP, 3.0f}, {A::HPP, 10.0f}, {A::Dodge, 99.0f}};
    full.Pet = {{A::CritHurtP, 5000.0f}};
    full.Hero = {{A::CritHurtP, 3000.0f}, {A::Heal, 1000.0f}};
    full.Artifact = {{A::CritHurtP, 2000}};
    // Vein values lose their fraction before they count: 3000.7 enters as 3000 and 1000.5 as 1000.
    full.Vein = {{A::CritRate, 3000.7},     {A::DamageReductionP, 1000.0},
                 {A::DissCritRate, 1000.0}, {A::DissDamageReductionP, 2000.0},
                 {A::DissDodge, 3000.0},    {A::NormalEnhance, 1000.5}};
    full.Decoration = {{A::CritRate, 2000.0f}, {A::Dodge, 500.0f}};
    full.ArtifactStars = {3, 4};

    PowerInputs overflow;
    // Five times the largest int64 cannot be represented. The expected result is the int64
    // minimum, not the maximum, so an overflowing power cannot pass for a new best.
    overflow.Attack = std::numeric_limits<std::int64_t>::max();
    overflow.Hp = std::numeric_limits<std::int64_t>::max();

    const struct {
        const char* what;
        // A reference, so the inputs declared above must outlive the table; a temporary placed in
        // a row would be risky to rely on.
        const PowerInputs& in;
        std::int64_t power;
    } cases[] = {
        {"5 x attack + 2 x HP", bare, 5 * 1000 + 2 * 3001},
        {"crit rate 0.5 gives 7.5 x attack", crit, 7500 + 2 * 3001},
        {"cheats of other kinds add nothing", otherCheats, 5 * 1000 + 2 * 3001},
        {"a vein value of 2.9 counts 2", veinTail, CalcPower(veinWhole)},
        {"every term", full, 48386},
        {"beyond int64 saturates", overflow, std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CalcPower(c.in), c.power);
    }
    // Without this check the 2.9 case would also hold if so small a crit rate were ignored
    // altogether.
    EXPECT_NE(CalcPower(veinWhole), CalcPower(bare));
}

// Supplies the base attributes, attack first and HP second; the rest of the interface keeps the
// behaviour of DefaultBattleGrowth. The word final is special only in certain positions, so it is
// also valid as the member's name.
struct FakeGrowth final : BattleModes::DefaultBattleGrowth {
    std::pair<std::int64_t, std::int64_t> GetFinalAttrValue() const override { return final; }
    std::pair<std::int64_t, std::int64_t> final{100, 50};
};

// One object answers both cheat interfaces, so a test sets the owned cheats and reads the recorded
// questions in the same place.
struct FakeCheats final : Common::ICheatsOwnedQueries, Common::ICheatsBattleQueries {
    std::vector<std::pair<std::int32_t, std::int32_t>> OwnedCheats() const override { return owned; }
    Vell::Task<std::vector<Common::BattleCheatState>> GetBattleCheats() const override {
        co_return std::vector<Common::BattleCheatState>{};
    }
    // Returns 10 whatever is asked, which keeps the arithmetic fixed; the arguments are recorded
    // so that the test can check them separately.
    float GetCheatsFinalAttr(std::int32_t id, std::int32_t level, std::int32_t star) const override {
        asked.push_back({id, level, star});
        return 10.0f;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> owned;
    // Mutable because the query that records into it is const.
    mutable std::vector<std::array<std::int32_t, 3>> asked;
};

// Reports no worn artifact and no attribute totals, so the stars are the one artifact input that
// can move the power.
struct FakeArtifacts final : Common::IArtifactBattleQueries, Common::IArtifactStarQueries {
    AttrTotals AllArtifactAttrTotals() const override { return {}; }
    std::optional<Common::BattleArtifactState> BattleArtifact() const override { return std::nullopt; }
    std::int32_t BattleArtifactTreasureId() const override { return 0; }
    std::vector<std::int32_t> ArtifactStars() const override { return stars; }
    std::vector<std::int32_t> stars;
};

// The static slots hand the fakes to Init, which takes no arguments. They must be filled before
// Init runs, since it registers whatever they hold at that moment.
class PowerArchitecture : public Oru::Core::Architecture::Architecture<PowerArchitecture> {
public:
    static inline std::shared_ptr<FakeGrowth> growth;
    static inline std::shared_ptr<FakeCheats> cheats;
    static inline std::shared_ptr<FakeArtifacts> artifacts;

protected:
    void Init() override {
        RegisterUtility<BattleModes::IBattleGrowth>(growth);
        RegisterUtility<Common::ICheatsOwnedQueries>(cheats);
        RegisterUtility<Common::ICheatsBattleQueries>(cheats);
        RegisterUtility<Common::IArtifactBattleQueries>(artifacts);
        RegisterUtility<Common::IArtifactStarQueries>(artifacts);
        RegisterModel(std::make_shared<ArenaModel>());
        RegisterSystem(std::make_shared<ArenaSystem>());
    }
};

class RecordingApi final : public ArenaApi {
public:
    void RecordPlayerHistoryHighPower(std::int64_t power) override { records.push_back(power); }
    // The callback is kept and not run, so the test decides when the reply comes and what it
    // contains.
    void TestPower(Oru::App::ReplyCallback cb) override { pending = std::move(cb); }
    std::vector<std::int64_t> records;
    Oru::App::ReplyCallback pending;
};

class ArenaPowerSystemTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cheat 1 adds attack, cheat 2 HP.
        std::vector<cfg::Cheatsment::CheatsCfg> rows(2);
        rows[0].ID = 1;
        rows[0].AddAttr = A::AttackP;
        rows[1].ID = 2;
        rows[1].AddAttr = A::HPP;
        auto tables = std::make_shared<cfg::Tables>();
        // The rows are written out and read back through the table loader, so the system finds
        // them by the same lookup as real configuration. No other cheat has a row.
        tables->Load(ConfigTest::LoaderOf({{cfg::Cheatsment::Cheats::kBlockName, cfg::WriteTable(rows)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        // New fakes for each test keep recorded questions and changed values from leaking into the
        // next one; they have to exist before the architecture is asked for.
        PowerArchitecture::growth = std::make_shared<FakeGrowth>();
        PowerArchitecture::cheats = std::make_shared<FakeCheats>();
        PowerArchitecture::artifacts = std::make_shared<FakeArtifacts>();
        PowerArchitecture::Interface();
        PowerArchitecture::MakeSureArchitecture();
        model = PowerArchitecture::Interface().GetModel<ArenaModel>();
        system = PowerArchitecture::Interface().GetSystem<ArenaSystem>();
        auto recording = std::make_unique<RecordingApi>();
        // The raw pointer is taken before ownership moves to the system, and it is valid only
        // while the system keeps this api.
        api = recording.get();
        system->SetApi(std::move(recording));
        system->Hooks.UserSet = [this](const Oru::App::Stats::StatsProperties& p) {
            const auto* power = p.Find("power");
            // A property set without a power is stored as -1, so it shows up in the comparison
            // instead of being lost.
            props.push_back(power ? std::get<std::int64_t>(*power) : -1);
        };
    }

    ArenaModel* model = nullptr;
    ArenaSystem* system = nullptr;
    RecordingApi* api = nullptr;
    std::vector<std::int64_t> props;
};

TEST_F(ArenaPowerSystemTest, ReadsTheOwnedCheatsAtStarOneByTheirTableKind) {
    // The pairs are id and level. Cheat 99 has no row in the loaded table, so it adds nothing and
    // leaves a warning.
    PowerArchitecture::cheats->owned = {{1, 4}, {2, 7}, {99, 1}};
    PowerArchitecture::artifacts->stars = {5, 5};
    // Attack (10/10 + 1) x 100 x 5 and HP (10/10 + 1) x 50 x 2, times 1 + 10 stars x 0.02; in single
    // precision 10 x 0.02 lands just below 0.2, so 1200 x 1.2 truncates to 1439.
    EXPECT_EQ(system->CalcPlayerPower(), 1439);
    // The third number is the star. OwnedCheats gives none, and the system passes 1. Cheat 99 is
    // missing because its attribute is not asked for without a row.
    EXPECT_EQ(PowerArchitecture::cheats->asked,
              (std::vector<std::array<std::int32_t, 3>>{{1, 4, 1}, {2, 7, 1}}));
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Warning, "owned cheat 99 has no row"));
}

TEST_F(ArenaPowerSystemTest, ANewBestIsRecordedOnce) {
    model->HistoryHighPower = 600;  // 5 x 100 + 2 x 50
    EXPECT_EQ(system->CalcPlayerPower(), 600);
    // A power equal to the best is not a new best, so nothing is sent.
    EXPECT_TRUE(api->records.empty());
    PowerArchitecture::growth->final = {200, 50};
    // 5 x 200 + 2 x 50 = 1100 beats 600 and is recorded. The repeat below finds it equal to the
    // stored best and records nothing more.
    EXPECT_EQ(system->CalcPlayerPower(), 1100);
    EXPECT_EQ(system->CalcPlayerPower(), 1100);
    EXPECT_EQ(api->records, std::vector<std::int64_t>{1100});
    EXPECT_EQ(props, std::vector<std::int64_t>{1100});
    EXPECT_EQ(model->HistoryHighPower, 1100);
    PowerArchitecture::growth->final = {10, 10};
    // 5 x 10 + 2 x 10 = 70. The current power may fall, but the stored best must not follow it
    // down.
    EXPECT_EQ(system->CalcPlayerPower(), 70);
    EXPECT_EQ(model->HistoryHighPower, 1100);
}

TEST_F(ArenaPowerSystemTest, TheOwnLoadoutCarriesTheCurrentPowerAndTheAccount) {
    system->Hooks.UserId = [] { return std::int64_t{42}; };
    PowerArchitecture::growth->final = {200, 50};
    const ArenaPlayerBattleData* own = system->UpdateSelfBattleData();
    // The result points at the model's own loadout, not at a copy, so later updates show through
    // it.
    ASSERT_EQ(own, &model->SelfBattleData);
    EXPECT_EQ(own->Power, 1100);
    EXPECT_EQ(own->Userid, 42);
    EXPECT_EQ(own->BattleAttr.at(cfg::Role::AttrType::Attack), 200);
    // Building the loadout runs the same power calculation, so it can also set a new best.
    EXPECT_EQ(model->HistoryHighPower, 1100);
}

TEST_F(ArenaPowerSystemTest, TestPowerLogsTheDifferenceOnlyForASuccessCarryingThePower) {
    // The best lies far above the local 600, so the comparison with the server is not mixed with
    // the recording of a new best.
    model->HistoryHighPower = 10'000;
    system->TestPower();
    ASSERT_TRUE(api->pending);
    auto refused = std::make_shared<::Server::ServerMessage>();
    refused->mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
    Vell::Log::ClearEntries();
    api->pending(refused);
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Info, "本地战力"));

    system->TestPower();
    // This message carries no error but no power response either. Success alone must not be logged
    // as a server power of 0.
    api->pending(std::make_shared<::Server::ServerMessage>());
    // The log has not been cleared since before the refused reply, so these checks cover both
    // replies.
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Info, "本地战力"));
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Info, "服务器战力"));

    system->TestPower();
    auto ok = std::make_shared<::Server::ServerMessage>();
    ok->mutable_testpowerresponse()->set_power(650);
    api->pending(ok);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Info, "本地战力：600"));
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Info, "服务器战力：650"));
    // The difference is the server's power minus the local one: 650 - 600 = 50.
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Info, "差：50"));
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
