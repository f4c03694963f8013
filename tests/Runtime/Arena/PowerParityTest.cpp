// The power the client shows and the one the play server ranks by are one
// figure: the client composes it over its models, the server over the records
// it keeps, both through the shared power rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Common/AttributeComposer.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "Oru/App/Net/ApiManager.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/screentour/PlayerFixture.h"

namespace App::Runtime::Arena::Test {
namespace {

class PowerParityTest : public Progression::Test::ProgressionFixture {
protected:
    // The reply of one request sent as the logged-in player.
    template <class Request>
    Oru::App::ReplyPtr Ask(const char* path, const Request& request) {
        Oru::App::ReplyPtr got;
        Oru::App::ApiManager::Send(path, request, [&got](const Oru::App::ReplyPtr& r) { got = r; });
        EXPECT_TRUE(Until([&got] { return got != nullptr; }));
        return got;
    }
};

// The grown player of the screen tour (heroes, suit, jewels, veins, artifacts,
// pets, wings, decorations and the talents they open): the server's own
// loadout of the player and its power figure are the client's.
TEST_F(PowerParityTest, TheServersFighterAndPowerAreTheClientsForAGrownPlayer) {
    const char* root = std::getenv("ORU_ROOT");
    const ScreenTour::PlayerFixture fixture = ScreenTour::PlayerFixture::Load(
        (root ? std::filesystem::path(root) : std::filesystem::current_path()) /
        "tools/screentour/player.json");
    prepare = [&](PlayServer::PlayerStore& store, std::int64_t userId) {
        fixture.ApplyTo(store, userId, now);
    };
    Login();
    ASSERT_TRUE(Settled());
    GameArchitecture& game = GameArchitecture::Interface();
    const auto [attack, hp] = Common::AttributeComposer(game).FinalAttackAndHp();
    const std::int64_t power = game.GetSystem<ArenaSystem>()->CalcPlayerPower();
    // Not a bare starter: the growth features' shares are in it.
    const cfg::Rules::PowerInputs in = Common::AttributeComposer(game).PowerInputs({attack, hp});
    const Common::EquipAttrShare suit = game.GetUtility<Common::IEquipQueries>()->WornShare({});
    const auto pets = game.GetUtility<Common::IPetQueries>()->GetPetFinalAttackAndHp();
    const auto shares = {std::pair{"suit", suit.Attack > 0 && suit.Hp > 0},
                         std::pair{"pets", pets.first > 0 && pets.second > 0},
                         std::pair{"veins", !in.Vein.empty()},
                         std::pair{"artifacts", !in.Artifact.empty() && !in.ArtifactStars.empty()},
                         std::pair{"cheat books", !in.Cheats.empty()}};
    for (const auto& [share, present] : shares) EXPECT_TRUE(present) << share;

    ::Client::GetPlayerBattleDataRequest own;
    own.set_uid(account->userId);
    const Oru::App::ReplyPtr loadout = Ask("api/v1/Arena/GetPlayerBattleData", own);
    ASSERT_TRUE(loadout && loadout->result().errcode() == 0) << (loadout ? loadout->result().errmsg() : "");
    ASSERT_EQ(loadout->getareanplayerbattledataresponse().arenaplayerbattleinfodatas_size(), 1);
    const auto& kept = loadout->getareanplayerbattledataresponse().arenaplayerbattleinfodatas(0);
    EXPECT_EQ(kept.finalattack(), attack);
    EXPECT_EQ(kept.finalhp(), hp);
    EXPECT_EQ(kept.power(), power);

    const Oru::App::ReplyPtr figure = Ask("api/v1/Arena/TestPower", ::Client::TestPowerRequest());
    ASSERT_TRUE(figure && figure->result().errcode() == 0);
    EXPECT_EQ(figure->testpowerresponse().power(), power);
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
