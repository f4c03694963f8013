/*
 * Gives the tower and lava dungeon tests their tables, models and systems, with recorders in place
 * of the transports. SetUp loads small handwritten tables, resets both models and subscribes to
 * the dungeon events; a test then calls a system, reads the queued request with Sent and replies
 * through Answer. Events and toasts land in one log, in the order they happen, which TakeLog hands
 * over and empties. The models and systems belong to an architecture that outlives the test, so
 * the subscriptions are ended in TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Dungeons/GodWarDungeonEvents.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonEvents.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScriptedReplies.h"

namespace App::Runtime::Dungeons::Test {

// Holds both dungeons side by side, one instance for the process, so SetUp must reset the models
// before a test uses them.
class DungeonsArchitecture : public Oru::Core::Architecture::Architecture<DungeonsArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<GodWarDungeonModel>());
        RegisterModel(std::make_shared<LavaSecretDungeonModel>());
        RegisterSystem(std::make_shared<GodWarDungeonSystem>());
        RegisterSystem(std::make_shared<LavaSecretDungeonSystem>());
    }
};

// Takes the requests where the transport would, each as "path fields" with its callback.
template <class TApi>
class Recording final : public TApi {
public:
    // A request kept with its callback, so the reply can come later, in a chosen order, or not at
    // all.
    struct Call {
        std::string what;
        Oru::App::ReplyCallback callback;
    };
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message& msg,
              Oru::App::ReplyCallback callback) override {
        std::string what = endpoint.path;
        // A message without set fields adds nothing, not even a space, so such a request is
        // recorded as its bare path.
        if (const std::string fields = msg.ShortDebugString(); !fields.empty()) what += " " + fields;
        calls.push_back({std::move(what), std::move(callback)});
    }
    std::deque<Call> calls;
};

using Oru::Test::Replies::Ok;
using Oru::Test::Replies::Refused;
using Oru::Test::Replies::Reply;

// The tower: section 3 levels 34 (3-4) and 35 (3-5), section 4 levels 44 and
// 45, the top 51 (5-1); enhancements 1-3; fund rows 1-3 reached at 34, 44, 51.
// The lava dungeon: levels 101-103 on floors 1-3; floor rewards 1 (floor 1)
// and 2 (floor 3); fund rows 1-3 reached at 0, 102, 103.
class DungeonsTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tables are in place before the architecture is made, so models and systems find them
        // from the start.
        LoadTables();
        DungeonsArchitecture::Interface();
        DungeonsArchitecture::MakeSureArchitecture();
        auto& arch = DungeonsArchitecture::Interface();
        godWar = arch.GetModel<GodWarDungeonModel>();
        tower = arch.GetSystem<GodWarDungeonSystem>();
        lavaModel = arch.GetModel<LavaSecretDungeonModel>();
        lava = arch.GetSystem<LavaSecretDungeonSystem>();
        godWar->Reset();
        lavaModel->Reset();
        auto towerApi = std::make_unique<Recording<GodWarDungeonApi>>();
        // The local pointer hides the member of the same name, hence this->. The raw pointer is
        // taken before the move; afterwards the system owns the recorder.
        this->towerApi = towerApi.get();
        tower->SetApi(std::move(towerApi));
        auto lavaApi = std::make_unique<Recording<LavaSecretDungeonApi>>();
        this->lavaApi = lavaApi.get();
        lava->SetApi(std::move(lavaApi));
        tower->Hooks.Toast = [this](const std::string& t) { log.push_back("toast " + t); };
        lava->Hooks.Toast = [this](const std::string& t) { log.push_back("toast " + t); };
        Watch<GodWarDungeonTimeChangeEvent>("day");
        Watch<GodWarDungeonCanFastChallengeEvent>("can fast");
        Watch<GodWarDungeonFastChallengeEvent>("fast");
        Watch<ReceiveGodwarDungeonGrothFundRewardEvent>("fund claimed");
        Watch<BuyGodwarDungeonGrowthFundRewardEvent>("fund bought");
        Watch<GodWarDungeonGrowthFundRedDotEvent>("fund dot");
        Watch<ReceiveLavaSecretRewardEvent>("lava reward");
        Watch<HaveLavaSecretRewardCanReceiveEvent>("lava reward dot");
        Watch<ReceiveLavaSecretDungeonGrothFundRewardEvent>("lava fund claimed");
        Watch<BuyLavaSecretDungeonGrowthFundRewardEvent>("lava fund bought");
        Watch<LavaSecretGrowthFundRedDotEvent>("lava fund dot");
    }

    void TearDown() override {
        // The handlers write to this object's log, so they must be gone before the object is; the
        // architecture would otherwise go on calling them.
        subs.Clear();
        EngineTest::TearDown();
    }

    // Logs a plain name when an event of type E is raised, whatever its contents. The name is
    // copied into the handler, which runs long after this call has returned.
    template <class E>
    void Watch(std::string name) {
        subs.Add(DungeonsArchitecture::Interface().RegisterEvent<E>(
            [this, name](const E&) { log.push_back(name); }));
    }

    // Builds the tables from rows written here, independent of the shipped data, so ids and
    // thresholds in the tests can be checked against this function.
    static void LoadTables() {
        std::vector<cfg::GodWarDungeonCfg> floors;
        // The ids leave gaps on purpose of the tests' needs: 35 is followed by 44, so the next
        // floor cannot be found by adding one to an id.
        for (auto [id, section, level] : std::vector<std::tuple<int, int, int>>{
                 {34, 3, 4}, {35, 3, 5}, {44, 4, 4}, {45, 4, 5}, {51, 5, 1}}) {
            auto& f = floors.emplace_back();
            f.ID = id;
            f.DungeonID = section;
            f.Level = level;
            // Points and stars repeat the section and the level, so an expected value can be read
            // off a row's position.
            f.CheatsPoint = section;
            f.SkillStar = level;
        }
        std::vector<cfg::GodWarEnhanceCfg> enhances(3);
        for (int i = 0; i < 3; ++i) enhances[static_cast<std::size_t>(i)].Id = i + 1;
        std::vector<cfg::GodWarGrowthFundRewardCfg> towerFund(3);
        std::vector<cfg::LavaSecretGrowthFundRewardCfg> lavaFund(3);
        const int towerReach[] = {34, 44, 51};
        // A threshold of 0 makes the first lava row reached before any level is passed, unlike the
        // tower's first row, which needs 34.
        const int lavaReach[] = {0, 102, 103};
        for (int i = 0; i < 3; ++i) {
            towerFund[static_cast<std::size_t>(i)].Id = i + 1;
            towerFund[static_cast<std::size_t>(i)].Level = towerReach[i];
            lavaFund[static_cast<std::size_t>(i)].Id = i + 1;
            lavaFund[static_cast<std::size_t>(i)].Level = lavaReach[i];
        }
        std::vector<cfg::LavaSecretDungeonCfg> lavaFloors(3);
        for (int i = 0; i < 3; ++i) {
            lavaFloors[static_cast<std::size_t>(i)].ID = 101 + i;
            lavaFloors[static_cast<std::size_t>(i)].DungeonID = 1 + i;
        }
        std::vector<cfg::LavaSecretLevelRewardCfg> lavaRewards(2);
        lavaRewards[0].Id = 1;
        lavaRewards[0].Level = 1;
        lavaRewards[1].Id = 2;
        // No reward belongs to floor 2, so a reward's id and its floor differ from the second row
        // on.
        lavaRewards[1].Level = 3;
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::GodWarDungeon::kBlockName, cfg::WriteTable(floors)},
            {cfg::GodWarEnhance::kBlockName, cfg::WriteTable(enhances)},
            {cfg::GodWarGrowthFundReward::kBlockName, cfg::WriteTable(towerFund)},
            {cfg::LavaSecretDungeon::kBlockName, cfg::WriteTable(lavaFloors)},
            {cfg::LavaSecretLevelReward::kBlockName, cfg::WriteTable(lavaRewards)},
            {cfg::LavaSecretGrowthFundReward::kBlockName, cfg::WriteTable(lavaFund)}};
        auto tables = std::make_shared<cfg::Tables>();
        // The blocks are moved into the loader; the map is not used after this.
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // Shows the requests that have no reply yet, oldest first; answered ones have left the queue.
    template <class TApi>
    static std::vector<std::string> Sent(const Recording<TApi>* api) {
        std::vector<std::string> out;
        for (const auto& c : api->calls) out.push_back(c.what);
        return out;
    }
    // Answers the oldest request.
    template <class TApi>
    static void Answer(Recording<TApi>* api, const Reply& reply) {
        ASSERT_FALSE(api->calls.empty());
        auto call = std::move(api->calls.front());
        // Removed before the callback runs, so that a request sent by the callback is not mistaken
        // for the one being answered.
        api->calls.pop_front();
        call.callback(reply);
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // Owned by the architecture, as are the systems; the recorders below are owned by their
    // systems.
    GodWarDungeonModel* godWar = nullptr;
    GodWarDungeonSystem* tower = nullptr;
    LavaSecretDungeonModel* lavaModel = nullptr;
    LavaSecretDungeonSystem* lava = nullptr;
    Recording<GodWarDungeonApi>* towerApi = nullptr;
    Recording<LavaSecretDungeonApi>* lavaApi = nullptr;
    std::vector<std::string> log;
    Common::Subscriptions subs;
};

inline ::App::EnhanceDataInfo Enhance(std::int32_t id, std::int32_t level, std::int32_t slot) {
    ::App::EnhanceDataInfo e;
    e.set_id(id);
    e.set_level(level);
    e.set_slot(slot);
    return e;
}

// Appends without looking for the key, so a test can build a list with the same key twice and see
// which entry is kept.
inline void AddPair(google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>* list,
                    std::int32_t key, std::int32_t value) {
    auto* p = list->Add();
    p->set_key(key);
    p->set_value(value);
}

}  // namespace App::Runtime::Dungeons::Test
