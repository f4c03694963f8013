// From login to a hero's level-up, the client's own hero system against the
// play server: the login's records, the tutorial's grant of the next level's
// cost, the level-up request and its reply applied to the hero and the bag.
#include <gtest/gtest.h>

#include "App/Protobuf/Client.pb.h"
#include "App/Runtime/Heroes/Hero.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Runtime/Heroes/HeroesRegistrations.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Test {
namespace {

using cfg::Role::AttrType;
constexpr std::int32_t kXuanYuan = 100008, kBook = 101;

// The hero feature's models and systems, started from the stored login reply.
class HeroesArchitecture : public Oru::Core::Architecture::Architecture<HeroesArchitecture> {
protected:
    void Init() override {
        Heroes::InstallHeroModels(*this);
        Heroes::InstallHeroSystems(*this);
    }
};

class HeroesPlayThrough : public Progression::Test::ProgressionFixture {};

TEST_F(HeroesPlayThrough, ANewPlayerLevelsItsBattleHeroWithTheTutorialsGrant) {
    // The tutorial's level-up comes once the first chapter is passed.
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::ChapterDataResponse chapters;
        chapters.set_passhighestchapter(1);
        store.Save(userId, PlayServer::Records::kChapters, chapters);
    };
    Login();
    ASSERT_TRUE(Answered());
    HeroesArchitecture::Interface();
    HeroesArchitecture::MakeSureArchitecture();
    auto* heroes = HeroesArchitecture::Interface().GetSystem<Heroes::HeroSystem>();
    ASSERT_NE(heroes, nullptr);
    Heroes::Hero* hero = heroes->GetIsGoIntoBattle();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->HeroId(), 1);
    EXPECT_EQ(hero->Data.level(), 1);
    EXPECT_EQ(hero->Data.maxlevel(), 10);
    ASSERT_FALSE(hero->GetUpNextLevelExpend().empty());

    // The tutorial's step hands out what the next level costs.
    ::Client::UpdateGuideDataRequest guide;
    guide.set_completedgroupids("[7]");
    Oru::App::ApiManager::Send("api/v1/Guide/UpdateGuideData", guide, nullptr);
    ASSERT_TRUE(Answered());
    const std::int64_t xuanYuan = Count(kXuanYuan), books = Count(kBook);
    ASSERT_GE(xuanYuan, 200);
    ASSERT_GE(books, 2);

    heroes->UpHeroLevel(hero->HeroId());
    ASSERT_TRUE(Until([&] { return hero->Data.level() == 2; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kXuanYuan), xuanYuan - 200);
    EXPECT_EQ(Count(kBook), books - 2);
    EXPECT_EQ(hero->GetCurAttrByAttrType(AttrType::Attack), 112);
    EXPECT_EQ(hero->GetNextAttrByAttrType(AttrType::Attack), 124);
}

}  // namespace
}  // namespace App::Runtime::Test
