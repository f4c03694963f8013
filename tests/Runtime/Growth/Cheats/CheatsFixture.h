/*
 * Sets up small config tables, a model and a system for the cheats tests, with recorders in place
 * of the server and the platform hooks. A test loads books with Hold, fills the bag, calls the
 * system and reads the outgoing requests from one list; no reply comes until the test runs a
 * stored callback. Hooks and events write text lines to a second list in the order they happen, so
 * one comparison covers both what happened and when.
 */
#pragma once
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Growth/Cheats/CheatsEvents.h"
#include "App/Runtime/Growth/Cheats/CheatsModel.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Growth/GrowthReply.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Growth::Test {

using cfg::TypeQuality;

class CheatsArchitecture : public Oru::Core::Architecture::Architecture<CheatsArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<CheatsModel>());
        RegisterSystem(std::make_shared<CheatsSystem>());
    }
};

// One call made to the server: a text form to compare, and the callback, left unrun so that a test
// can reply late, with a failure or not at all.
struct CheatsRequest {
    std::string what;
    Oru::App::ReplyCallback callback;
};

class RecordingCheatsApi final : public CheatsApi {
public:
    // The list belongs to the fixture and is only pointed to, while the system owns this object,
    // so the system must send nothing once the fixture is gone.
    explicit RecordingCheatsApi(std::vector<CheatsRequest>* sent) : sent_(sent) {}
    void GetAllCheatsData(Oru::App::ReplyCallback cb) override {
        sent_->push_back({"GetAll", std::move(cb)});
    }
    void IntensifyCheats(std::int32_t id, Oru::App::ReplyCallback cb) override {
        sent_->push_back({fmt::format("Intensify {}", id), std::move(cb)});
    }
    void OneKeyIntensifyCheats(const std::vector<::App::CheatsIntensifyInfoData>& cheats,
                               Oru::App::ReplyCallback cb) override {
        std::string what = "OneKey";
        // Targets keep the order the system gave them: raising 304 to level 3 and then 303 to
        // level 2 reads "OneKey 304>3 303>2", so a changed order fails a comparison too.
        for (const auto& c : cheats) what += fmt::format(" {}>{}", c.id(), c.finallevel());
        sent_->push_back({what, std::move(cb)});
    }
    void GetAlreadyHaveCheats(Oru::App::ReplyCallback cb) override {
        sent_->push_back({"GetAlreadyHave", std::move(cb)});
    }

private:
    std::vector<CheatsRequest>* sent_;
};

// num counts spare copies, not the book itself: Book(303, 2, 1) is an owned book at level 2 with
// one copy to spend, enough for one step.
inline ::App::CheatsInfoData Book(std::int32_t id, std::int32_t level, std::int64_t num) {
    ::App::CheatsInfoData b;
    b.set_id(id);
    b.set_level(level);
    b.set_num(num);
    return b;
}

// Books 301 (N, "甲"), 302 (R, "乙"), 303 and 305 (SR, "丙", "戊") and 304 (UR, "丁"),
// each id its item id. Every quality gives [5, 10, 20] percent at stars 1 to 3
// and 10 percent more a level. Levels 1 to 4 (the top); the step from L costs
// one copy and 10 x L gold (item 1) per quality step: N 10 L, R 20 L, SR 30 L,
// SSR 40 L, UR 50 L. Fetters 1 (type 1: 301, 303) and 2 (type 2: 302, 303, 304, 305).
class CheatsTest : public Vell::Test::EngineTest {
protected:
    static constexpr std::int32_t kTop = 4;
    static constexpr std::int32_t kGold = 1;

    void SetUp() override {
        EngineTest::SetUp();
        // The tables go in before the architecture is made, so the model and system find them
        // however early they look.
        LoadTables();
        auto& a = CheatsArchitecture::Interface();
        CheatsArchitecture::MakeSureArchitecture();
        model = a.GetModel<CheatsModel>();
        system = a.GetSystem<CheatsSystem>();
        system->SetApi(std::make_unique<RecordingCheatsApi>(&sent));
        CheatsSystemHooks& h = system->Hooks;
        // contains comes first, so an item missing from the bag is not enough even for an amount
        // of 0, and the lookup adds no entry. The amount is only compared; no hook here takes gold
        // out after an upgrade.
        h.IsEnough = [this](std::int32_t id, std::int64_t num) { return bag.contains(id) && bag[id] >= num; };
        h.PlayUpgradeSound = [this] { log.push_back("sound"); };
        h.Track = [this](const std::string& name, const Oru::App::Stats::StatsProperties& props) {
            std::string line = "track " + name;
            for (const auto& [k, v] : props) line += " " + k + "=" + Oru::App::Stats::ToText(v);
            log.push_back(line);
        };
        h.OpenTips = [this](std::int32_t id, bool after) {
            log.push_back(fmt::format("tip {} {}", id, after));
        };
        Listen<CheatsIntensifySuccessEvent>([this](const auto&) { log.push_back("intensified"); });
        Listen<CheatsOneKeyIntensifySuccessEvent>([this](const CheatsOneKeyIntensifySuccessEvent& e) {
            std::string line = "one-key";
            for (const std::int32_t id : e.SuccessUpLevelCheats) line += fmt::format(" {}", id);
            log.push_back(line);
        });
        Listen<Common::CombatCapacityChangeEvent>([this](const auto&) { log.push_back("power"); });
    }

    void TearDown() override {
        // The listeners capture this fixture, so they are removed while it still exists; one left
        // registered could write to a destroyed log.
        for (auto& s : subs) s->Unregister();
        EngineTest::TearDown();
    }

    template <class E>
    void Listen(std::function<void(const E&)> f) {
        // The caller has to name E, since it cannot be deduced from a lambda. The handle is kept
        // for TearDown.
        subs.push_back(CheatsArchitecture::Interface().RegisterEvent<E>(std::move(f)));
    }

    void LoadTables() {
        const std::tuple<std::int32_t, TypeQuality, const char*> bookRows[] = {{301, TypeQuality::N, "甲"},
                                                                               {302, TypeQuality::R, "乙"},
                                                                               {303, TypeQuality::SR, "丙"},
                                                                               {304, TypeQuality::UR, "丁"},
                                                                               {305, TypeQuality::SR, "戊"}};
        std::vector<cfg::Items::ItemCfg> items;
        std::vector<cfg::Cheatsment::CheatsCfg> books;
        for (const auto& [id, quality, name] : bookRows) {
            auto& item = items.emplace_back();
            item.ID = id;
            item.Quality = quality;
            item.Name = name;
            item.Type = static_cast<std::int32_t>(cfg::ItemType::Cheats);
            auto& book = books.emplace_back();
            book.ID = id;
            book.ItemID = id;
            book.AddAttr = cfg::Role::AttrType::Attack;
            // Only 301 and 303 list fetter 1, and 303 lists it second, so a lookup by fetter has
            // to search the whole list. The next line overwrites the value for the other three
            // books.
            book.Fetter = id == 301 ? cfg::List<std::int32_t>{1, 2} : cfg::List<std::int32_t>{2, 1};
            if (id == 302 || id == 304 || id == 305) book.Fetter = cfg::List<std::int32_t>{2, 3};
        }
        items.emplace_back().ID = kGold;
        std::vector<cfg::Cheatsment::CheatsQualityCfg> qualities;
        for (const TypeQuality q :
             {TypeQuality::N, TypeQuality::R, TypeQuality::SR, TypeQuality::SSR, TypeQuality::UR}) {
            auto& row = qualities.emplace_back();
            row.Quality = q;
            row.StarAttrPer = cfg::List<std::int32_t>{5, 10, 20};
            row.IntensifyAddAttrPer = 10;
            row.StarRiseCost = cfg::List<std::int32_t>{1, 2, 3};
        }
        std::vector<cfg::Cheatsment::CheatsIntensifyCfg> levels(kTop);
        for (int l = 1; l <= kTop; ++l) {
            auto& row = levels[l - 1];
            row.Level = l;
            row.CostSelfNum = 1;
            // Columns and prices are paired by position, so both must stay in quality order; SR at
            // level 2 costs 30 x 2 = 60. The top level has a price too, so a book refused at level
            // 4 is stopped by the level limit and not by a missing cost.
            cfg::item::Simple* columns[] = {&row.NCost, &row.RCost, &row.SRCost, &row.SSRCost, &row.URCost};
            const std::int64_t per[] = {10, 20, 30, 40, 50};
            for (int q = 0; q < 5; ++q) {
                columns[q]->Id = kGold;
                columns[q]->Num = per[q] * l;
            }
        }
        std::vector<cfg::Cheatsment::CheatsFetterCfg> fetters(3);
        for (int i = 0; i < 3; ++i) {
            fetters[i].Id = i + 1;
            // Fetters 2 and 3 share type 2, so a query by type has more than one row to find.
            fetters[i].FetterType = i == 0 ? 1 : 2;
            fetters[i].FettersNum = cfg::List<std::int32_t>{2, 3};
        }
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(
            ConfigTest::LoaderOf({{cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
                                  {cfg::Cheatsment::Cheats::kBlockName, cfg::WriteTable(books)},
                                  {cfg::Cheatsment::CheatsQuality::kBlockName, cfg::WriteTable(qualities)},
                                  {cfg::Cheatsment::CheatsIntensify::kBlockName, cfg::WriteTable(levels)},
                                  {cfg::Cheatsment::CheatsFetter::kBlockName, cfg::WriteTable(fetters)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // Replaces the owned books as a full list from the server would, then clears the log so that a
    // test sees only what its own actions cause. Waiting requests and the bag are left as they
    // are.
    void Hold(std::vector<::App::CheatsInfoData> records) {
        ::Server::GetAllCheatsDataResponse r;
        for (auto& b : records) *r.add_cheatslist() = std::move(b);
        model->InitCheatsData(&r);
        log.clear();
    }

    // (id, level, num) of the owned books in model order.
    std::vector<std::string> Owned() const {
        std::vector<std::string> out;
        for (const auto* b : model->GetAlreadyHaveCheats())
            out.push_back(fmt::format("{} L{} x{}", b->id(), b->level(), b->num()));
        return out;
    }

    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.what);
        return out;
    }

    // Answers the only request sent so far and forgets it.
    void Answer(const Oru::App::ReplyPtr& reply) {
        ASSERT_EQ(sent.size(), 1u);
        // The callback is moved out and the list emptied before it runs, so a request made from
        // inside it is kept as the next one to answer. A failed ASSERT ends only this helper, and
        // the test goes on.
        auto cb = std::move(sent.front().callback);
        sent.clear();
        ASSERT_TRUE(cb);
        cb(reply);
    }

    CheatsModel* model = nullptr;
    CheatsSystem* system = nullptr;
    std::vector<CheatsRequest> sent;
    std::vector<std::string> log;
    std::map<std::int32_t, std::int64_t> bag;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

}  // namespace App::Runtime::Growth::Test
