// A chapter battle drawn through the game's battle scene and the shipped art
// runs tick for tick as the same battle headless: the views read the
// simulation and feed nothing back, a grab on a monster's bone included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleScene.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterBattleModel.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Random.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tests/Support/InChild.h"
#include "tools/battlesim/BattleHash.h"
#include "tools/configc/JsonEncoder.h"

namespace App::Runtime::Progression::Test {
namespace {

constexpr int kGrab = 901;
constexpr int kTicks = 1800;

// The shipped design data, with the bite of the tree imp and the wolf
// (skill 20001) carrying its target off on the biter's weapon bone for half
// a second.
cfg::ContainerWriter DesignDataWithGrabs() {
    auto source = [](const char* block) {
        return nlohmann::json::parse(std::ifstream(std::string("assets/config/") + block + ".json"));
    };
    nlohmann::json buffs = source("combat_ffbuff");
    buffs.push_back({{"ID", kGrab},
                     {"Name", "叼起"},
                     {"Time", 500},
                     {"TargetType", "Target"},
                     {"TargetSide", "Enemy"},
                     {"OverlayType", "Replace"},
                     {"MaxOverlayLayer", 1},
                     {"RemoveOnDeath", true},
                     {"GrabPoint", "RightWeapon"}});
    nlohmann::json skills = source("combat_ffskill");
    for (auto& s : skills)
        if (s["ID"] == 20001) s["BuffIDs"] = nlohmann::json::array({kGrab});
    const configc::JsonEncoder encoder;
    std::map<std::string, cfg::Bytes> blocks;
    for (const cfg::TableInfo& t : cfg::Tables::Infos()) {
        const std::string name = t.blockName;
        if (name == "combat_ffbuff") blocks[name] = encoder.EncodeTable(t.record, buffs, name);
        if (name == "combat_ffskill") blocks[name] = encoder.EncodeTable(t.record, skills, name);
    }
    return ConfigTest::ContainerWith(ORU_PLAYSERVER_DESIGN_DATA, blocks);
}

// What one run saw: the hash after each tick, how many ticks a role was held
// by a grab, and how many of them its drawn model hung on the carrier's bone.
struct Fight {
    std::vector<std::uint64_t> hashes;
    std::uint64_t grabbedTicks = 0;
    std::uint64_t carriedTicks = 0;
};

// Runs `run` in a process of its own (roles are numbered on across battles)
// and gives back what it saw.
Fight InChild(const std::function<Fight()>& run) {
    Oru::Test::ReadyToFork();
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const Fight f = run();
        std::vector<std::uint64_t> words{f.grabbedTicks, f.carriedTicks};
        words.insert(words.end(), f.hashes.begin(), f.hashes.end());
        const auto* bytes = reinterpret_cast<const char*>(words.data());
        std::size_t left = words.size() * sizeof(std::uint64_t);
        while (left > 0) {
            const ssize_t n = ::write(fds[1], bytes, left);
            if (n <= 0) break;
            bytes += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::vector<std::uint64_t> words;
    std::uint64_t w = 0;
    while (::read(fds[0], &w, sizeof w) == static_cast<ssize_t>(sizeof w)) words.push_back(w);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Fight f;
    if (words.size() < 2) return f;
    f.grabbedTicks = words[0];
    f.carriedTicks = words[1];
    f.hashes.assign(words.begin() + 2, words.end());
    return f;
}

class DrawnChapterBattleTest : public ProgressionFixture {
protected:
    // Chapter 1 with the same seed, the same picks at the same ticks and the
    // same frames, through the game's battle scene when `drawn`.
    Fight Run(bool drawn) {
        ConfigTest::ServeDesignData(DesignDataWithGrabs());
        Vell::PrefabLoader::RegisterAssetKind();
        Vell::Assets::UseDirectory("assets");
        fakeModes = false;
        BattleModes::Hooks().battleHero = [] {
            // Outlasts the chapter and kills nothing, so the monsters close in and bite.
            Battle::BattleRoleData hero;
            hero.heroTid = 1001;
            hero.heroLevel = 2;
            hero.extraAttr.roleAttrs = {{cfg::Role::AttrType::HP, 500000}, {cfg::Role::AttrType::Attack, 1}};
            return hero;
        };
        BattleModes::Hooks().showBossWarning = [](std::function<void()> shown) { shown(); };
        // Each pick is answered with the offer's first cheat, a few frames after the offer.
        std::deque<std::pair<int, std::function<void()>>> answers;
        BattleModes::Hooks().cheatPickResponder = [&answers](BattleModes::IBattleCheatsShopCtrl& shop,
                                                             std::function<void(int)> choose) {
            const int id = shop.GetShopCheats().empty() ? 0 : shop.GetShopCheats().front();
            answers.emplace_back(7, [choose, id] { choose(id); });
        };
        if (drawn) BattleModes::Hooks().makeBattleScene = &Battle::BattleScene::Create;
        Login();
        auto& game = GameArchitecture::Interface();
        auto* mode = game.GetSystem<System::ChapterBattleSystem>();
        std::int32_t admitted = 0;
        game.GetSystem<CombatPrepareSystem>()->ChapterChallenge(1, [&](std::int32_t id) { admitted = id; });
        if (!Until([&] { return admitted == 1; })) return {};
        // The offers draw on the engine's generator, which the battle does not seed.
        Vell::Random::InitState(5);
        const Vell::Task<bool> entry = mode->EnterBattle(admitted, false);
        if (!Until([&] { return entry.IsCompleted(); }) || !entry.Result()) return {};

        Fight f;
        Battle::Logic& logic = *mode->GetLogic();
        Vell::Time::fixedDeltaTime = 0.034f;
        for (int frame = 0; frame < 4 * kTicks && logic.LogicFrameCount < kTicks; ++frame) {
            const int before = logic.LogicFrameCount;
            Vell::Engine::Step(0.034f);
            for (auto& a : answers) --a.first;
            while (!answers.empty() && answers.front().first <= 0) {
                auto answer = std::move(answers.front().second);
                answers.pop_front();
                answer();
            }
            if (logic.LogicFrameCount == before) continue;
            f.hashes.push_back(Battle::BattleStateHash(logic));
            for (Battle::Role* r : logic.AllRoleList) {
                if (r->FindBuffCountWithId(kGrab) < 1) continue;
                ++f.grabbedTicks;
                auto* view = dynamic_cast<Battle::RoleController*>(r->Controller());
                if (view == nullptr) continue;
                const Vell::Ref<Vell::Transform> holder = view->transform()->parent();
                if (holder.IsAlive() && holder->parent().IsAlive() &&
                    holder->parent()->gameObject()->name() == "RightWeapon")
                    ++f.carriedTicks;
            }
            // Two run levels early on, so picks come: a hero that kills nothing earns none.
            if (logic.LogicFrameCount == 100 && mode->BattleModel()->HeroLevel() == 1)
                mode->OnBattleExpChange({120});
        }
        if (mode->BattleModel()->BuyCheatsCount < 2) return {};
        return f;
    }
};

TEST_F(DrawnChapterBattleTest, AChapterBattleWithGrabsHasTheHeadlessBattlesTickHashesWhenDrawn) {
    const Fight headless = InChild([this] { return Run(false); });
    const Fight drawn = InChild([this] { return Run(true); });
    ASSERT_EQ(headless.hashes.size(), static_cast<std::size_t>(kTicks));
    ASSERT_EQ(drawn.hashes.size(), headless.hashes.size());
    std::size_t firstDiff = 0;
    while (firstDiff < drawn.hashes.size() && drawn.hashes[firstDiff] == headless.hashes[firstDiff])
        ++firstDiff;
    EXPECT_EQ(firstDiff, headless.hashes.size()) << "the first tick that differs";
    // The monsters really grabbed, and the drawn models were carried on the bone meanwhile.
    EXPECT_GT(headless.grabbedTicks, 0u);
    EXPECT_EQ(drawn.grabbedTicks, headless.grabbedTicks);
    EXPECT_EQ(headless.carriedTicks, 0u);
    EXPECT_GT(drawn.carriedTicks, 0u);
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
