/*
 * Gives the artifact tests a small world of their own: three artifacts with round design values, a
 * bag, and an architecture that holds just the artifact model and system. Requests end in a
 * recording api that keeps each callback until a test calls Answer, so a test decides when a reply
 * comes and what it says. Statistics, tips and events are written as lines to one shared log,
 * which makes their order visible. SetUp builds all this in a fixed order, and TearDown takes the
 * event handlers off again.
 */
#pragma once
#include <gtest/gtest.h>

#include <fmt/format.h>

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
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Growth/Artifacts/ArtifactEvents.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/ArtifactSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Growth::Artifacts::Test {

using cfg::TypeQuality;
using cfg::Role::AttrType;

// Registers nothing beyond what the tests need, so other systems of the game can't add events or
// requests.
class ArtifactsArchitecture : public Oru::Core::Architecture::Architecture<ArtifactsArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<ArtifactModel>());
        RegisterSystem(std::make_shared<ArtifactSystem>());
    }
};

inline constexpr std::int32_t kGold = 100001;
inline constexpr std::int32_t kDebris = 100030;
// Has no row in the item table and is never put in the bag, which makes it an item the bag knows
// nothing about.
inline constexpr std::int32_t kNeverHeld = 100099;
// A passive R artifact raising attack, an SSR one raising HP whose level-ups
// cost nothing, and a UR2 one, which has no star rules.
inline constexpr std::int32_t kSword = 1;
inline constexpr std::int32_t kShield = 2;
inline constexpr std::int32_t kCrown = 3;

// The requests as the artifact service would get them, each kept with its callback.
class RecordingArtifactApi final : public ArtifactApi {
public:
    // `what` is the request's word and artifact id, such as "level 1". The callback stays here
    // until Answer runs it, so a request is pending for as long as its entry exists.
    struct Call {
        std::string what;
        Oru::App::ReplyCallback callback;
    };
    void ArtifactUpLevel(std::int32_t id, Oru::App::ReplyCallback cb) override { Note("level", id, cb); }
    void ArtifactUpStar(std::int32_t id, Oru::App::ReplyCallback cb) override { Note("star", id, cb); }
    void ArtifactToBattle(std::int32_t id, Oru::App::ReplyCallback cb) override { Note("battle", id, cb); }
    // This request names no artifact, so it is noted as "enter 0".
    void EnterArtifact(Oru::App::ReplyCallback cb) override { Note("enter", 0, cb); }

    // New requests go in at the back and Answer takes from the front, so replies are given in the
    // order of the requests.
    std::deque<Call> calls;

private:
    void Note(const char* what, std::int32_t id, Oru::App::ReplyCallback cb) {
        calls.push_back({fmt::format("{} {}", what, id), std::move(cb)});
    }
};

inline cfg::item::Simple Cost(std::int32_t id, std::int64_t num) {
    cfg::item::Simple s;
    s.Id = id;
    s.Num = num;
    return s;
}

// The defaults describe a fresh artifact: level 0, star 1, no copies, skill level 0. Values are
// not checked, so tests can build records with negative levels or stars that have no row.
inline ::App::ArtifactDataInfo Record(std::int32_t id, std::int32_t level = 0, std::int32_t star = 1,
                                      std::int64_t num = 0, std::int32_t skillLevel = 0) {
    ::App::ArtifactDataInfo r;
    r.set_id(id);
    r.set_level(level);
    r.set_star(star);
    r.set_num(num);
    r.set_skilllevel(skillLevel);
    return r;
}

// Tests describe their state with Own and Bag, act through the system or Send, and finish requests
// with Answer. Bag can itself write "can up" to the log, so a test that compares the log clears it
// after the setup.
class ArtifactsTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tables have to come first, because Bag looks up each item's flag in them. The zero
        // balances are set before the handlers below exist, so they leave nothing in the log.
        LoadTables();
        Bag({{kGold, 0}, {kDebris, 0}});
        ArtifactsArchitecture::Interface();
        ArtifactsArchitecture::MakeSureArchitecture();
        auto& arch = ArtifactsArchitecture::Interface();
        model = arch.GetModel<ArtifactModel>();
        system = arch.GetSystem<ArtifactSystem>();
        auto api = std::make_unique<RecordingArtifactApi>();
        // The plain pointer is taken before the ownership moves to the system in the next line.
        // After the move the local `api` is empty, and the member is the way to reach the object.
        this->api = api.get();
        system->SetApi(std::move(api));
        // The hooks replace the real statistics and tips calls with log lines. A tracked event
        // becomes a line such as "track artifact_upgrade artifact=风之剑 level=1", with the
        // properties in the order they are held.
        system->Hooks.Track = [this](const std::string& name, const Oru::App::Stats::StatsProperties& p) {
            std::string line = "track " + name;
            for (const auto& [k, v] : p) line += " " + k + "=" + Oru::App::Stats::ToText(v);
            log.push_back(line);
        };
        system->Hooks.UserSet = [this](const Oru::App::Stats::StatsProperties& p) {
            for (const auto& [k, v] : p) log.push_back("user " + k + "=" + Oru::App::Stats::ToText(v));
        };
        system->Hooks.OpenTips = [this](std::int32_t id) { log.push_back(fmt::format("tips {}", id)); };
        // The handlers write to the same log as the hooks, so a test can check how events and
        // statistics are interleaved. Each handle is kept, since TearDown needs it to unregister.
        subs.push_back(
            arch.RegisterEvent<ArtifactUpLevelSuccessEvent>([this](const ArtifactUpLevelSuccessEvent& e) {
                log.push_back(fmt::format("levelled {} {} -> {}", e.Id, e.UpLevelPreAttrValue,
                                          e.UpLevelAfterAttrValue));
            }));
        subs.push_back(arch.RegisterEvent<ArtifactUpStarSuccessEvent>(
            [this](const ArtifactUpStarSuccessEvent& e) { log.push_back(fmt::format("starred {}", e.Id)); }));
        subs.push_back(
            arch.RegisterEvent<ArtifactToBattleEvent>([this](const auto&) { log.push_back("to battle"); }));
        subs.push_back(arch.RegisterEvent<ArtifactCanUpLevelOrStarEvent>(
            [this](const auto&) { log.push_back("can up"); }));
        subs.push_back(
            arch.RegisterEvent<GetNewArtifactEvent>([this](const auto&) { log.push_back("new"); }));
        subs.push_back(arch.RegisterEvent<Common::CombatCapacityChangeEvent>(
            [this](const auto&) { log.push_back("power"); }));
    }

    void TearDown() override {
        // The handlers capture this fixture, while the architecture is reached through a static
        // accessor and isn't owned by it. Left registered, they could be called after the fixture
        // is gone.
        for (auto& s : subs)
            if (s) s->Unregister();
        EngineTest::TearDown();
    }

    static void LoadTables() {
        std::vector<cfg::Items::ItemCfg> items(5);
        auto item = [&](std::size_t i, std::int32_t id, const char* name, const char* flag, std::int32_t type,
                        TypeQuality q) {
            items[i].ID = id;
            items[i].Name = name;
            items[i].Flag = flag;
            items[i].Type = type;
            items[i].Quality = q;
        };
        item(0, kGold, "金币", "Gold", 1, TypeQuality::N);
        item(1, kDebris, "神器碎片", "ArtifactDebris", 1, TypeQuality::N);
        item(2, 300001, "风之剑", "", 5, TypeQuality::R);
        item(3, 300002, "雷之盾", "", 5, TypeQuality::SSR);
        item(4, 300003, "炎之冠", "", 5, TypeQuality::UR2);

        std::vector<cfg::ArtifactCfg> artifacts(3);
        // For i = 1 this gives artifact 2 with item 300002, raising HP from 200 by 10 a level. The
        // sword alone gets type 2, the passive kind.
        for (std::size_t i = 0; i < 3; ++i) {
            cfg::ArtifactCfg& a = artifacts[i];
            a.Id = static_cast<std::int32_t>(i) + 1;
            a.ItemId = 300001 + static_cast<std::int32_t>(i);
            a.ArtifactType = i == 0 ? 2 : 1;
            a.AddAttrType = i == 1 ? AttrType::HP : AttrType::Attack;
            a.StartValue = 100 * (static_cast<std::int32_t>(i) + 1);
            a.UpLevelAddValue = 10;
            for (std::int32_t s = 1; s <= 3; ++s) {
                // The treasure id encodes artifact and star, so artifact 2 at star 2 gets 900 + 20
                // + 2 = 922. The skill level limit is 5, 10 or 15.
                cfg::ArtifactSkillItem& k = a.Skills.emplace_back();
                k.Star = s;
                k.TreasureId = 900 + 10 * a.Id + s;
                k.SkillLevelLimit = 5 * s;
            }
        }
        // Two entries of HP and one of crit damage at every star of the sword.
        for (auto& k : artifacts[0].Skills) {
            // HP is entered twice on purpose, to show that entries of one type add up: (50 + 50) x
            // 3 = 300 at skill level 3.
            k.Attrs.emplace_back(AttrType::HP, 50);
            k.Attrs.emplace_back(AttrType::HP, 50);
            k.Attrs.emplace_back(AttrType::CritHurtP, 7);
        }

        // Level l costs 10 x (l + 1) gold for R, nothing for SSR (but none of an item
        // the bag never holds at level 4), 1000 gold for UR.
        std::vector<cfg::ArtifactUpLevelCfg> levels(15);
        for (std::int32_t l = 0; l < 15; ++l) {
            auto& r = levels[static_cast<std::size_t>(l)];
            r.Level = l;
            r.RCost.push_back(Cost(kGold, 10 * (l + 1)));
            r.URCost.push_back(Cost(kGold, 1000));
        }
        // Asking for 0 of an unknown item differs from an empty cost list: the empty list is
        // payable, this one is not.
        levels[4].SSRCost.push_back(Cost(kNeverHeld, 0));
        // Star s caps R at level 3s, asks 2 copies and 5 debris to leave it.
        std::vector<cfg::ArtifactUpStarCfg> stars(3);
        for (std::int32_t s = 1; s <= 3; ++s) {
            // Stars start at 1 and rows at 0, hence the shift by one.
            auto& r = stars[static_cast<std::size_t>(s - 1)];
            r.Star = s;
            r.RCost.OriginNum = 2;
            r.RCost.Cost = Cost(kDebris, 5);
            r.RCost.UnlockLevelLimit = 3 * s;
            r.SSRCost.OriginNum = 1;
            r.SSRCost.Cost = Cost(kDebris, 1);
            r.SSRCost.UnlockLevelLimit = 5 * s;
            // These values don't apply to the crown, whose quality is UR2 and not UR.
            r.URCost.OriginNum = 1;
            r.URCost.Cost = Cost(kDebris, 1);
            r.URCost.UnlockLevelLimit = 5 * s;
        }
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
            {cfg::Artifact::kBlockName, cfg::WriteTable(artifacts)},
            {cfg::ArtifactUpLevel::kBlockName, cfg::WriteTable(levels)},
            {cfg::ArtifactUpStar::kBlockName, cfg::WriteTable(stars)}};
        // The rows are written to bytes and read back by the loader, so the tests use tables that
        // went through the real reading code.
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    static void Bag(std::vector<std::pair<std::int32_t, std::int64_t>> counts) {
        ::Server::GetItemInfoDataListResponse list;
        for (auto [id, n] : counts) {
            auto* r = list.add_iteminfodatalist();
            r->set_id(id);
            r->set_num(n);
            // An item without a row, such as kNeverHeld, is sent without a flag.
            if (const auto* c = Common::ItemManager::Instance()->GetItemCfg(id)) r->set_flag(c->Flag);
        }
        // Enters through the handler for the server's item list, so listeners are told of changed
        // balances as they would be in the game.
        Common::ItemManager::Instance()->OnItemInfoDataList(list);
    }

    // Owns the records given, with no battle artifact and no new one.
    void Own(std::vector<::App::ArtifactDataInfo> records) {
        ::Server::GetArtifactDataResponse login;
        for (auto& r : records) *login.add_artifacts() = r;
        // Without the reset, artifacts from an earlier call would stay owned, as loading merges
        // records by id.
        model->Reset();
        model->Load(&login);
    }
    // Goes through the architecture instead of calling the system, so the command classes are
    // tested as well.
    template <class Command>
    static void Send(Command&& command) {
        ArtifactsArchitecture::Interface().SendCommand(std::forward<Command>(command));
    }

    // Answers the oldest request with `reply`; null stands for no envelope.
    void Answer(std::shared_ptr<::Server::ServerMessage> reply) {
        // A failed assertion leaves this helper alone and not the calling test, but it keeps
        // front() from being used on an empty queue.
        ASSERT_FALSE(api->calls.empty());
        // The entry is moved out and removed before the callback runs, so a request sent from
        // within the callback joins a queue that no longer holds this one.
        auto call = std::move(api->calls.front());
        api->calls.pop_front();
        call.callback(reply);
    }
    // Nothing is set, so the error code reads as 0 and the reply is a success. The caller adds the
    // response message, and without one the reply changes nothing.
    static std::shared_ptr<::Server::ServerMessage> Ok() {
        return std::make_shared<::Server::ServerMessage>();
    }
    static std::shared_ptr<::Server::ServerMessage> Refused() {
        auto m = Ok();
        m->mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
        // The text is what the failure test expects to find in the error log.
        m->mutable_result()->set_errmsg("refused");
        return m;
    }

    // Lists the requests still waiting, oldest first. Answered ones are gone, so an empty result
    // can also mean that all have been answered.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& c : api->calls) out.push_back(c.what);
        return out;
    }

    // The model and the system belong to the architecture, and the api below belongs to the
    // system. These pointers just borrow them.
    ArtifactModel* model = nullptr;
    ArtifactSystem* system = nullptr;
    RecordingArtifactApi* api = nullptr;
    std::vector<std::string> log;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

}  // namespace App::Runtime::Growth::Artifacts::Test
