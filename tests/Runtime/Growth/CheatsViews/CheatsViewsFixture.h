/*
 * Puts the cheats screens on small hand-made tables inside the real game architecture, with the
 * network, the bag, the sound and the statistics replaced. SetUp loads the tables, starts the
 * architecture and then swaps in the recorder and the hooks. A test gives owned books through
 * Hold, drives the system or a screen, reads the requests with Sent and runs the waiting callback
 * with Answer. TearDown fails the test on errors left in the log.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Growth/Cheats/CheatsApi.h"
#include "App/Runtime/Growth/Cheats/CheatsModel.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Activities/SevenDayLoginDayOfToday.h"
#include "tests/Runtime/Commerce/ShopDayOfToday.h"
#include "tests/Runtime/Dungeons/GodWarDayOfToday.h"
#include "tests/Runtime/Growth/Veins/VeinDayOfToday.h"
#include "tests/Runtime/Profile/ProfileOfToday.h"
#include "tests/Runtime/Tasks/TaskDayOfToday.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"

namespace App::Runtime::Growth::Test {

using cfg::TypeQuality;
using cfg::Role::AttrType;

// The requests the cheats system sent, and their callbacks.
class RecordingCheatsApi final : public CheatsApi {
public:
    // The list is borrowed, so it must outlive each call made through this object.
    explicit RecordingCheatsApi(std::vector<std::pair<std::string, Oru::App::ReplyCallback>>* sent)
        : sent_(sent) {}
    // Nothing is answered here: the callback waits in the list, so a test can look at the state
    // between request and reply.
    void GetAllCheatsData(Oru::App::ReplyCallback cb) override {
        sent_->emplace_back("GetAllCheatsData", std::move(cb));
    }
    void IntensifyCheats(std::int32_t id, Oru::App::ReplyCallback cb) override {
        sent_->emplace_back("IntensifyCheats " + std::to_string(id), std::move(cb));
    }
    void OneKeyIntensifyCheats(const std::vector<::App::CheatsIntensifyInfoData>& cheats,
                               Oru::App::ReplyCallback cb) override {
        // Each book adds its id and target level in the given order: book 1 to level 3 and book 2
        // to level 2 give "OneKeyIntensifyCheats 1>3 2>2". An empty list leaves the bare name.
        std::string what = "OneKeyIntensifyCheats";
        for (const auto& c : cheats)
            what += " " + std::to_string(c.id()) + ">" + std::to_string(c.finallevel());
        sent_->emplace_back(what, std::move(cb));
    }
    void GetAlreadyHaveCheats(Oru::App::ReplyCallback cb) override {
        sent_->emplace_back("GetAlreadyHaveCheats", std::move(cb));
    }

private:
    std::vector<std::pair<std::string, Oru::App::ReplyCallback>>* sent_;
};

// Nothing is checked against the tables, so a test can also build a record with an id or level
// they do not have.
inline ::App::CheatsInfoData Book(std::int32_t id, std::int32_t level, std::int64_t num) {
    ::App::CheatsInfoData b;
    b.set_id(id);
    b.set_level(level);
    b.set_num(num);
    return b;
}

// Books 1 青锋诀 (R, attack), 2 金钟罩 (SR, HP), 3 天罡剑 (SSR, attack) and 4 铁布衫 (R, HP);
// fetters 1 刚猛 and 2 坚韧 (type 1; 2 has three steps) and 3 奇巧 (type 2, one step).
// Levels 1 to 3; the step from level L costs L copies and 100 x L gold times the quality (R 1).
class CheatsViewsTest : public Vell::Test::EngineTest {
protected:
    // Shares the item table with the books, so it must stay clear of their ids 1 to 4. The cost
    // rows name it, and a test puts gold into `bag` under it.
    static constexpr std::int32_t kGold = 100001;

    // The tables come before the architecture, because features read them as they start. The log
    // is cleared last, so TearDown judges only what came after the setup.
    void SetUp() override {
        EngineTest::SetUp();
        LoadTables();
        Oru::Test::UseShippedScreens();
        Oru::App::AppDialogs::Set(dialogs);
        auto& game = GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        Profile::Test::HoldProfileOfToday();
        Dungeons::Test::HoldGodWarDayOfToday();
        Activities::Test::HoldSevenDayLoginDayOfToday();
        Commerce::Test::HoldShopDayOfToday();
        Tasks::Test::HoldTaskDayOfToday();
        Growth::Test::HoldVeinDayOfToday();
        model = game.GetModel<CheatsModel>();
        system = game.GetSystem<CheatsSystem>();
        // A fatal failure here leaves SetUp before the null pointers are used. gtest then skips
        // the test body but still runs TearDown.
        ASSERT_TRUE(model && system);
        system->SetApi(std::make_unique<RecordingCheatsApi>(&sent));
        // An item missing from the bag is never enough, even for 0. With 200 gold held, 200 is
        // enough and 201 is not. The bag is read at each call, so a test may change it at any
        // time.
        system->Hooks.IsEnough = [this](std::int32_t id, std::int64_t num) {
            const auto it = bag.find(id);
            return it != bag.end() && it->second >= num;
        };
        system->Hooks.PlayUpgradeSound = [] {};
        system->Hooks.Track = [](const std::string&, const Oru::App::Stats::StatsProperties&) {};
        // What the other features log of these few tables at their start is not the screens'.
        Vell::Log::ClearEntries();
    }

    // A text with "not found" fails the test whatever its level, which catches missing assets
    // logged as mere warnings. ADD_FAILURE does not stop the loop, so each such entry is reported.
    void TearDown() override {
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
                ADD_FAILURE() << e.text;
        Oru::App::AppDialogs::Set(nullptr);
        EngineTest::TearDown();
    }

    // The rows are written to bytes and loaded back through cfg::Tables, so the code under test
    // reads them by way of the table reader and not as hand-filled objects.
    void LoadTables() {
        // One row here feeds both the item table and the cheats table.
        struct BookRow {
            std::int32_t id;
            const char* name;
            TypeQuality quality;
            AttrType attr;
            std::vector<std::int32_t> fetters;
        };
        const BookRow books[] = {{1, "青锋诀", TypeQuality::R, AttrType::AttackP, {1, 2}},
                                 {2, "金钟罩", TypeQuality::SR, AttrType::HPP, {1, 2}},
                                 {3, "天罡剑", TypeQuality::SSR, AttrType::AttackP, {2, 1}},
                                 {4, "铁布衫", TypeQuality::R, AttrType::HP, {2, 3}}};
        std::vector<cfg::Items::ItemCfg> items;
        std::vector<cfg::Cheatsment::CheatsCfg> cheats;
        for (const BookRow& b : books) {
            // The reference is used only until `items` grows again, as growth may move the rows.
            // Adding to `cheats` below does not touch it.
            auto& item = items.emplace_back();
            item.ID = b.id;
            item.Name = b.name;
            item.Quality = b.quality;
            item.Type = 1;
            auto& row = cheats.emplace_back();
            row.ID = b.id;
            row.ItemID = b.id;
            row.AddAttr = b.attr;
            row.Fetter = cfg::List<std::int32_t>(b.fetters);
        }
        auto& gold = items.emplace_back();
        gold.ID = kGold;
        gold.Name = "金币";
        std::vector<cfg::Cheatsment::CheatsQualityCfg> qualities(3);
        const std::pair<TypeQuality, std::vector<std::int32_t>> per[] = {
            {TypeQuality::R, {5, 10, 20}}, {TypeQuality::SR, {8, 16, 30}}, {TypeQuality::SSR, {10, 20, 40}}};
        // Rows pair by index, so `qualities` and `per` must keep the same length.
        for (std::size_t i = 0; i < qualities.size(); ++i) {
            qualities[i].Quality = per[i].first;
            qualities[i].StarAttrPer = cfg::List<std::int32_t>(per[i].second);
            qualities[i].IntensifyAddAttrPer = 10;
        }
        std::vector<cfg::Cheatsment::CheatsIntensifyCfg> levels(3);
        // Levels count from 1 and the vector from 0. The row of level 2 asks 2 copies and 200, 400
        // or 600 gold for R, SR or SSR.
        for (int l = 1; l <= 3; ++l) {
            auto& r = levels[static_cast<std::size_t>(l - 1)];
            r.Level = l;
            r.CostSelfNum = l;
            r.RCost.Id = kGold, r.RCost.Num = 100 * l;
            r.SRCost.Id = kGold, r.SRCost.Num = 200 * l;
            r.SSRCost.Id = kGold, r.SSRCost.Num = 300 * l;
        }
        std::vector<cfg::Cheatsment::CheatsFetterCfg> fetters(3);
        const char* names[] = {"刚猛", "坚韧", "奇巧"};
        for (int i = 0; i < 3; ++i) {
            auto& f = fetters[static_cast<std::size_t>(i)];
            f.Id = i + 1;
            f.FetterType = i < 2 ? 1 : 2;
            f.Name = names[i];
        }
        // Steps and texts pair by position and need equal lengths. Three books list fetter 1,
        // whose last step is 3, and four list fetter 2, whose last step is 4. Only book 4 lists
        // fetter 3, whose one step is 2.
        fetters[0].FettersNum = {2, 3};
        fetters[0].FetterSkillDescs = {"攻击提升", "攻击大幅提升"};
        fetters[1].FettersNum = {2, 3, 4};
        fetters[1].FetterSkillDescs = {"血量提升", "血量大幅提升", "受伤减免"};
        fetters[2].FettersNum = {2};
        fetters[2].FetterSkillDescs = {"闪避提升"};
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
            {cfg::Cheatsment::Cheats::kBlockName, cfg::WriteTable(cheats)},
            {cfg::Cheatsment::CheatsQuality::kBlockName, cfg::WriteTable(qualities)},
            {cfg::Cheatsment::CheatsIntensify::kBlockName, cfg::WriteTable(levels)},
            {cfg::Cheatsment::CheatsFetter::kBlockName, cfg::WriteTable(fetters)}};
        auto tables = std::make_shared<cfg::Tables>();
        // Filled before SetTables, so nobody reaches a half-loaded set through the manager.
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // Feeds the model directly with a reply, so no request is recorded. An empty list stands for a
    // player without books.
    void Hold(std::vector<::App::CheatsInfoData> records) {
        ::Server::GetAllCheatsDataResponse r;
        for (auto& b : records) *r.add_cheatslist() = std::move(b);
        model->InitCheatsData(&r);
    }

    // Answers the only request sent so far with result `code`, filled by `fill`.
    void Answer(int code, const std::function<void(::Server::ServerMessage&)>& fill = {}) {
        // With none or several requests waiting, this fails and returns from Answer only; the test
        // goes on and no callback runs.
        ASSERT_EQ(sent.size(), 1u);
        auto cb = std::move(sent.front().second);
        // Emptied before the callback runs, since the callback may send a new request. Clearing
        // afterwards would lose that one.
        sent.clear();
        auto m = std::make_shared<::Server::ServerMessage>();
        // Set before `fill`, so `fill` may still replace the result.
        m->mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(code));
        if (fill) fill(*m);
        cb(m);
    }

    // Texts only, in the order sent. Reading them does not take them off the list.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.first);
        return out;
    }

    std::shared_ptr<Oru::App::RecordingAppDialogs> dialogs =
        std::make_shared<Oru::App::RecordingAppDialogs>();
    // Both are borrowed from the architecture and null until SetUp has run.
    CheatsModel* model = nullptr;
    CheatsSystem* system = nullptr;
    std::vector<std::pair<std::string, Oru::App::ReplyCallback>> sent;
    // Item id to count held, as the IsEnough hook reads it.
    std::map<std::int32_t, std::int64_t> bag;
};

}  // namespace App::Runtime::Growth::Test
