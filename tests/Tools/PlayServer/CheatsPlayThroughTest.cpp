// From login to a cheat book's intensify, the client's own cheats system
// against the play server: the login's books (copies from the bag, the
// default books granted once), a single and a one-key intensify with their
// replies applied, and the books a battle asks for.
#include <gtest/gtest.h>

#include "App/Runtime/Growth/Cheats/CheatsModel.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Test {
namespace {

// Book 30001 of the shipped data is quality N on its own item id; level L costs 100 L gold.
constexpr std::int32_t kGold = 100001, kBook = 30001, kBookItem = 30001;

class CheatsArchitecture : public Oru::Core::Architecture::Architecture<CheatsArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<Growth::CheatsModel>());
        RegisterSystem(std::make_shared<Growth::CheatsSystem>());
    }
};

class CheatsPlayThrough : public Progression::Test::ProgressionFixture {};

TEST_F(CheatsPlayThrough, APlayerRaisesABookOnceThenAsFarAsTheBagReaches) {
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        store.Grant(userId, {{kBookItem, 3}, {kGold, 1000}});
    };
    Login();
    ASSERT_TRUE(Answered());
    CheatsArchitecture::Interface();
    CheatsArchitecture::MakeSureArchitecture();
    auto& arch = CheatsArchitecture::Interface();
    auto* cheats = arch.GetSystem<Growth::CheatsSystem>();
    auto* model = arch.GetModel<Growth::CheatsModel>();
    // The six default books, and the three copies granted beside the default one.
    EXPECT_EQ(model->GetAlreadyHaveCheatsCount(), 6);
    ::App::CheatsInfoData* book = model->GetCheatsById(kBook);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->level(), 1);
    EXPECT_EQ(book->num(), 3);

    cheats->IntensifyCheats(kBook);
    ASSERT_TRUE(Until([&] { return book->level() == 2; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(book->num(), 2);
    EXPECT_EQ(Count(kGold), 900);

    // 200 and 300 gold take it to level 4; the step after asks a third copy.
    cheats->OneKeyIntensify();
    ASSERT_TRUE(Until([&] { return !cheats->IsUpdating(); }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(book->level(), 4);
    EXPECT_EQ(book->num(), 0);
    EXPECT_EQ(Count(kGold), 400);
    EXPECT_EQ(Count(kBookItem), 1);

    auto battle = cheats->GetBattleCheats();
    ASSERT_TRUE(Until([&] { return battle.IsCompleted(); }));
    const auto& books = battle.Result();
    ASSERT_EQ(books.size(), 6u);
    EXPECT_EQ(books[0].Id, kBook);
    EXPECT_EQ(books[0].Level, 4);
}

}  // namespace
}  // namespace App::Runtime::Test
