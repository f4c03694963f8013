/*
 * Runs the vein model and system on small tables written in memory, with requests, hook calls and
 * events turned into text that a test can compare. SetUp loads the tables, completes the
 * architecture, replaces the api with the recorder and then installs hooks and listeners. A test
 * usually calls Hold to set the state, acts through veins, reads Sent, log or asked, and plays the
 * server with Answer. The recorder, hooks and listeners point into the fixture, so they are of use
 * only while it lives.
 */
#pragma once
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <ctime>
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
#include "App/Runtime/Growth/Veins/VeinEvents.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Time.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Growth/Veins/RecordingVeinApi.h"
#include "tests/Runtime/Growth/Veins/VeinProgressQueries.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Growth::Test {

using cfg::AutoPunchHoleType;
using cfg::Role::AttrType;

// An architecture type of its own keeps the tests' model and system apart from those of the game's
// architecture.
class VeinArchitecture : public Oru::Core::Architecture::Architecture<VeinArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<VeinModel>());
        RegisterSystem(std::make_shared<VeinSystem>());
    }
};

inline ::App::VeinDataInfo VeinInfo(std::int64_t onlyId, std::int32_t id, bool dressed,
                                    std::vector<std::pair<std::int32_t, std::int64_t>> main = {},
                                    std::vector<std::pair<std::int32_t, std::int64_t>> secondary = {}) {
    ::App::VeinDataInfo v;
    // An onlyId of 0 leaves the field unset instead of writing a zero. The attribute pairs are
    // type first, then value, and are added in the order given.
    if (onlyId != 0) v.set_onlyid(onlyId);
    v.set_id(id);
    v.set_level(1);
    v.set_isdressed(dressed);
    for (const auto& [t, value] : main) {
        auto* a = v.add_mainattr();
        a->set_type(t);
        a->set_value(value);
    }
    for (const auto& [t, value] : secondary) {
        auto* a = v.add_secondaryattr();
        a->set_type(t);
        a->set_value(value);
    }
    return v;
}

// Veins 1 (任脉, slot 1, quality 1), 2 (灵·任脉, slot 1, quality 2) and 3 (督脉, slot 2); punch rates 1 (one
// 经脉丹 500) and 2 (three); dantian levels 1 (3 punches and 100 gold to start, 60 s), 2 (5 punches) and 3
// (the last); realms 1 (炼气: vein level 5 and elite chapter 2 to leave; attack 50, attack 70, HP 500) and 2
// (筑基); the free gift 10, the paid gift 11 (three a day); fund rows 100, 101 and 102 at dantian levels 1, 2
// and 4.
class VeinTest : public Vell::Test::EngineTest {
protected:
    static constexpr std::int32_t kMedicine = 500, kGold = 1, kPhoenix = 900;

    void SetUp() override {
        EngineTest::SetUp();
        // Fixes the local time zone, so that anything worked out from local time does not vary
        // with the machine; tzset makes the C library take up the new value.
        setenv("TZ", "UTC", 1);
        tzset();
        // Comes before the architecture is completed, so that the config is in place for whatever
        // its set-up reads.
        LoadTables();
        auto& a = VeinArchitecture::Interface();
        // Must be registered before MakeSureArchitecture, which is when the set-up happens. It
        // passes the addresses of the three numbers rather than their values, so a test can change
        // them later.
        VeinArchitecture::OnRegisterPatch(
            [this](VeinArchitecture& arch) { UseProgress(arch, &chapter, &elite, &privilege); });
        VeinArchitecture::MakeSureArchitecture();
        model = a.GetModel<VeinModel>();
        veins = a.GetSystem<VeinSystem>();
        // Replaces the api before any test acts, so that requests land in sent.
        veins->SetApi(std::make_unique<RecordingVeinApi>(&sent));
        VeinSystemHooks& h = veins->Hooks;
        h.Toast = [this](const std::string& t) { log.push_back("toast " + t); };
        // Notes each question before answering it from the bag, for example "500 x1". An item that
        // is not in the bag is inserted with 0 and so covers only amounts of 0 or less.
        h.IsEnough = [this](std::int32_t id, std::int64_t num) {
            asked.push_back(fmt::format("{} x{}", id, num));
            return bag[id] >= num;
        };
        h.ItemIdByFlag = [](const std::string& flag) -> std::optional<std::int32_t> {
            if (flag == "PhoenixFire") return kPhoenix;
            return std::nullopt;
        };
        h.ItemName = [](std::int32_t id) {
            return id == kMedicine ? std::string("经脉丹") : std::string("?");
        };
        h.PayBuyProduct = [this](const std::string& package) { log.push_back("pay " + package); };
        h.Track = [this](const std::string& name, const Oru::App::Stats::StatsProperties* props) {
            std::string line = "track " + name;
            // The properties may be null; the line is then just the name. Otherwise each one
            // follows as " key=value" in the container's order.
            if (props)
                for (const auto& [k, v] : *props) line += " " + k + "=" + Oru::App::Stats::ToText(v);
            log.push_back(line);
        };
        h.UserSet = [this](const Oru::App::Stats::StatsProperties& props) {
            std::string line = "user";
            for (const auto& [k, v] : props) line += " " + k + "=" + Oru::App::Stats::ToText(v);
            log.push_back(line);
        };
        Listen<SuccessPunchHoleEvent>([](const SuccessPunchHoleEvent& e) {
            return fmt::format("punched auto={} vein={} decomposed={}", e.IsAuto, e.NewVeinId, e.IsDecompose);
        });
        Listen<PunchHoleFailedEvent>([](const auto&) { return std::string("punch failed"); });
        // Either side may have no vein, which is written as 0: dressing vein 7 with nothing left
        // pending reads "dressed 7 0".
        Listen<DressVeinEvent>([](const DressVeinEvent& e) {
            return fmt::format("dressed {} {}", e.CurrVein ? e.CurrVein->OnlyId : 0,
                               e.AdditionalVein ? e.AdditionalVein->OnlyId : 0);
        });
        Listen<DecomposeVeinEvent>([](const auto&) { return std::string("decomposed"); });
        Listen<AutoPunchHoleOpenStateChangeEvent>([](const auto&) { return std::string("auto state"); });
        Listen<CombatCapacityChangeEvent>([](const auto&) { return std::string("power"); });
        Listen<CanUpPubicRegionRedDotEvent>([](const auto&) { return std::string("dantian dot"); });
        Listen<VeinGrowthFundRedDotEvent>([](const auto&) { return std::string("fund dot"); });
        Listen<VeinGiftUpdateEvent>([](const auto&) { return std::string("gift dot"); });
        // Drops what was logged during set-up, so a test starts with an empty log.
        log.clear();
    }

    void TearDown() override {
        // The listeners capture this fixture and must be gone before it is destroyed.
        for (auto& s : subs) s->Unregister();
        EngineTest::TearDown();
    }

    // E has to be named at the call, since it cannot be deduced from a lambda passed as
    // std::function. The text function is copied into the listener, so a temporary is fine.
    template <class E>
    void Listen(std::function<std::string(const E&)> text) {
        subs.push_back(VeinArchitecture::Interface().RegisterEvent<E>(
            [this, text](const E& e) { log.push_back(text(e)); }));
    }

    static cfg::item::Simple Cost(std::int32_t id, std::int64_t num) {
        cfg::item::Simple s;
        s.Id = id;
        s.Num = num;
        return s;
    }

    // Each table is written to bytes and read back through the loader, so the rows pass through
    // the real table reading instead of being placed in the objects directly. A later call
    // replaces the tables as a whole.
    void LoadTables() {
        std::vector<cfg::VeinCfg> rows(3);
        rows[0].Id = 1, rows[0].VeinName = "任脉", rows[0].VeinType = cfg::VeinType::Vein1;
        rows[1].Id = 2, rows[1].VeinName = "灵·任脉", rows[1].VeinType = cfg::VeinType::Vein1;
        rows[1].VeinQuality = cfg::VeinTypeQuality::VeinQuality2;
        rows[2].Id = 3, rows[2].VeinName = "督脉", rows[2].VeinType = cfg::VeinType::Vein2;
        std::vector<cfg::VeinPunchHoleRateCfg> rates(2);
        rates[0].Rate = 1, rates[0].Cost = Cost(kMedicine, 1);
        rates[1].Rate = 2, rates[1].Cost = Cost(kMedicine, 3);
        std::vector<cfg::PubicRegionLevelCfg> levels(3);
        // Gives levels 1, 2 and 3 with 3, 5 and 7 punches and 100, 200 and 300 gold.
        for (int i = 0; i < 3; ++i) {
            levels[i].Level = i + 1;
            levels[i].NeedPunchHoleNum = 3 + 2 * i;
            levels[i].UpLevelCost = Cost(kGold, 100 * (i + 1));
            levels[i].UpLevelNeedTime = 60;
        }
        std::vector<cfg::VeinRealmCfg> realms(2);
        realms[0].Level = 1, realms[0].Name = "炼气", realms[0].Condition1 = 5, realms[0].Condition3 = 2;
        // Attack appears twice on purpose of adding up: a sum by type gives 120, while keeping
        // only one entry would give 50 or 70.
        for (const auto& [t, v] :
             {std::pair{AttrType::Attack, 50}, {AttrType::Attack, 70}, {AttrType::HP, 500}}) {
            auto& e = realms[0].AddAttrEffect.emplace_back();
            e.Type = t;
            e.Value = v;
        }
        realms[1].Level = 2, realms[1].Name = "筑基";
        std::vector<cfg::VerticalDefine> vertical(1);
        vertical[0].UnlockPunchHoleUpSpeedVipLevel = 3;
        vertical[0].UnlockVeinChapter = 4;
        std::vector<cfg::VeinEveryDayGiftCfg> gifts(2);
        gifts[0].Id = 10, gifts[0].IsFree = true, gifts[0].EverdayLimitCount = 1;
        gifts[1].Id = 11, gifts[1].PackageId = "vein.gift.11", gifts[1].EverdayLimitCount = 3;
        std::vector<cfg::VeinGrowthFundRewardCfg> fund(3);
        // The last row asks for level 4 while the dantian table ends at 3, so one reward stays out
        // of reach at the highest level.
        const int fundLevels[] = {1, 2, 4};
        for (int i = 0; i < 3; ++i) fund[i].Id = 100 + i, fund[i].Level = fundLevels[i];
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Vein::kBlockName, cfg::WriteTable(rows)},
            {cfg::VeinPunchHoleRate::kBlockName, cfg::WriteTable(rates)},
            {cfg::PubicRegionLevel::kBlockName, cfg::WriteTable(levels)},
            {cfg::VeinRealm::kBlockName, cfg::WriteTable(realms)},
            {cfg::Vertical::kBlockName, cfg::WriteTable(vertical)},
            {cfg::VeinEveryDayGift::kBlockName, cfg::WriteTable(gifts)},
            {cfg::VeinGrowthFundReward::kBlockName, cfg::WriteTable(fund)}};
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // The model as a login reply with these veins and state leaves it.
    void Hold(std::vector<::App::VeinDataInfo> list,
              const std::function<void(::App::PlayerVeinDataInfo&)>& state = {}) {
        ::Server::GetPlayerVeinDataInfoResponse login;
        auto* p = login.mutable_playerveindata();
        // These defaults are written before the state callback runs, so the callback can override
        // any of them.
        p->set_pubicregionlevel(1);
        p->set_veinlevel(1);
        p->set_realmlevel(1);
        p->set_punchholerate(1);
        if (state) state(*p);
        for (auto& v : list) *login.add_haveveins() = std::move(v);
        model->LoadData(&login);
        // Removes the lines that loading itself caused. The lists sent and asked and the bag are
        // left as they were.
        log.clear();
    }

    // Answers the oldest request and forgets it.
    void Answer(const Oru::App::ReplyPtr& reply) {
        // A failed assertion leaves only this function; the calling test goes on unless it checks
        // for the failure.
        ASSERT_FALSE(sent.empty());
        // The callback is moved out and its entry erased before the call, because the callback may
        // make a new request, which changes sent.
        auto cb = std::move(sent.front().callback);
        sent.erase(sent.begin());
        ASSERT_TRUE(cb);
        cb(reply);
    }

    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.what);
        return out;
    }

    // Both pointers are borrowed from the architecture and are null until SetUp has run.
    VeinModel* model = nullptr;
    VeinSystem* veins = nullptr;
    std::vector<SentVeinRequest> sent;
    std::vector<std::string> log;
    // Filled by IsEnough, so it shows which costs were checked, whether or not the answer was yes.
    std::vector<std::string> asked;
    std::map<std::int32_t, std::int64_t> bag;
    std::int32_t privilege = 0, chapter = 0, elite = 0;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

}  // namespace App::Runtime::Growth::Test
