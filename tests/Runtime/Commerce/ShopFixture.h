/*
 * Runs the shop's model and system against small config tables, a pinned clock and a recording
 * api, so a test drives the real logic without a server or a screen. SetUp puts these in place and
 * fills the system's hooks with lambdas that mostly read the fixture's fields, so a test changes
 * the bag, the level or a flag by assigning a field at any time. Requests gather in one list and
 * visible effects, as short text lines, in another. Answer then plays the server for a gathered
 * request.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/Endpoints.h"
#include "App/Runtime/Commerce/ShopApi.h"
#include "App/Runtime/Commerce/ShopEvents.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Commerce/RecordingApi.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScriptedReplies.h"

namespace App::Runtime::Commerce::Test {

using Oru::Test::Replies::Ok;
using Oru::Test::Replies::Refused;
using Oru::Test::Replies::Reply;

// Registers just the shop's model and system. What they ask about the bag, adverts and payment is
// answered by the hooks that ShopTest::SetUp installs.
class ShopArchitecture : public Oru::Core::Architecture::Architecture<ShopArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<ShopModel>());
        RegisterSystem(std::make_shared<ShopSystem>());
    }
};

using RecordingShopApi = RecordingApi<ShopApi>;

// Items; the bag holds what `owned` says.
inline constexpr std::int32_t kStick = 1;
inline constexpr std::int32_t kGold = 2;
inline constexpr std::int32_t kGemEssence = 3;
inline constexpr std::int32_t kIdleGold = 4;
inline constexpr std::int32_t kEquipTicket = 5;
inline constexpr std::int32_t kCheatsTicket = 6;
inline constexpr std::int32_t kBadge = 100003;
// Pools: level 0 (and 1) draws from 101/201/301; level 5 from 102/202/301.
inline constexpr std::int32_t kEquip0 = 101;
inline constexpr std::int32_t kEquip5 = 102;
inline constexpr std::int32_t kCheats0 = 201;
inline constexpr std::int32_t kCheats5 = 202;
inline constexpr std::int32_t kPet = 301;
// Monday 2023-11-13 12:00 UTC; the tests run in UTC.
inline constexpr std::int64_t kNoon = 1'699'876'800;
inline constexpr std::int64_t kHour = 3'600;
inline constexpr std::int64_t kDay = 86'400;

inline cfg::item::Simple Cost(std::int32_t id, std::int64_t num) {
    cfg::item::Simple s;
    s.Id = id;
    s.Num = num;
    return s;
}

// Writes each byte as two capital digits with a space between bytes: the bytes 8 and 1 give "08
// 01", and empty input gives an empty string. The loop variable is unsigned because a plain char
// may be signed, and a byte from 0x80 up would then give a negative index.
inline std::string Hex(const std::string& bytes) {
    std::string out;
    for (const unsigned char c : bytes) {
        static const char* digits = "0123456789ABCDEF";
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

class ShopTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tables and clock come before the architecture, so whatever the model and system read
        // while they are built is already the test's own.
        LoadTables();
        Now(kNoon);
        ShopArchitecture::Interface();
        ShopArchitecture::MakeSureArchitecture();
        auto& arch = ShopArchitecture::Interface();
        model = arch.GetModel<ShopModel>();
        system = arch.GetSystem<ShopSystem>();
        // The api keeps a pointer to this fixture's list, so it may be used only while the fixture
        // lives.
        system->SetApi(std::make_unique<RecordingShopApi>(&sent));
        ShopSystemHooks& h = system->Hooks;
        // An item missing from the map is added with zero, so it counts as not owned. With 100
        // sticks a cost of 100 passes and one of 150 does not.
        h.IsEnough = [this](std::int32_t id, std::int64_t num) { return owned[id] >= num; };
        h.ItemCfg = [](std::int32_t id) -> const cfg::Items::ItemCfg* {
            return Oru::App::Config::ConfigManager::Tables()->Item()->GetOrDefault(id);
        };
        h.PrivilegeLevel = [this] { return level; };
        // The level is read at each call, so a test can change it between draws without setting
        // the hook again.
        h.CurPrivilegeCfg = [this] {
            return Oru::App::Config::ConfigManager::Tables()->Privilege()->GetOrDefault(level);
        };
        h.ADIsCostItem = [this] { return adByItem; };
        // No ad plays. The callback is kept, and the test calls adDone with true or false to say
        // whether the reward was earned. A second ad replaces the callback of the first.
        h.WatchRewardAd = [this](const std::string& name, std::function<void(bool)> done) {
            log.push_back("ad " + name);
            adDone = std::move(done);
        };
        // Matches the Step of the single equipment cost row in LoadTables; the two must change
        // together.
        h.ShopEquipStep = [] { return 1; };
        h.PassingChapter = [this] { return chapter; };
        h.ChapterHangUpGoldGainAndAdd = [this] { return idleGold; };
        h.IsCanPay = [this] { return canPay; };
        h.IsAuditPassed = [this] { return auditPassed; };
        h.PayBuyProduct = [this](const std::string& id) { log.push_back("pay " + id); };
        // Flattens the record to "name key=value key=value", with the properties in the order the
        // container yields them, so a test can compare it as one string.
        h.Track = [this](const std::string& name, const Oru::App::Stats::StatsProperties& props) {
            std::string line = name;
            for (const auto& [key, value] : props) line += " " + key + "=" + Oru::App::Stats::ToText(value);
            log.push_back(line);
        };
        h.OpenView = [this](const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param) {
            log.push_back("open " + name);
            opened = std::move(param);
        };
    }

    // The subscriptions capture this fixture, so they are dropped while its fields still exist and
    // before the base class tears down. Empty handles are skipped.
    void TearDown() override {
        for (auto& s : subs)
            if (s) s->Unregister();
        EngineTest::TearDown();
    }

    // Sets the device clock, in milliseconds, and the server time, in seconds, to the same
    // instant. Moving only one of them would make code that reads the other see a different time.
    static void Now(std::int64_t unixSeconds) {
        Vell::DeviceClock::PinUnixMilliseconds(unixSeconds * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(unixSeconds));
    }

    // Logs only that the event came, under the given name, in sequence with the other log lines. A
    // test that needs the event's contents registers its own handler and must add the handle to
    // subs, so that TearDown drops it.
    template <class E>
    void Watch(std::string name) {
        subs.push_back(
            ShopArchitecture::Interface().RegisterEvent<E>([this, name](const E&) { log.push_back(name); }));
    }

    // Answers the oldest unanswered request (on `path` when given), as the transport would: the reply's shop
    // snapshot reaches the subscribers first.
    void Answer(const Reply& reply, const std::string& path = {}) {
        auto it = sent.begin();
        while (it != sent.end() && !path.empty() && it->path != path) ++it;
        // A failed ASSERT returns from this method only; the calling test carries on after it.
        ASSERT_NE(it, sent.end()) << "no request to answer on " << path;
        // The request leaves the list before its callback runs. The callback may send another
        // request, and that push_back could invalidate the iterator; the new request simply stays
        // in the list for a later Answer.
        Sent s = std::move(*it);
        sent.erase(it);
        if (reply->has_getshopdataresponse()) system->OnUpdateShopData(&reply->getshopdataresponse());
        s.callback(reply);
    }
    std::size_t Count(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& s : sent) n += s.path == path ? 1 : 0;
        return n;
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.path);
        return out;
    }

    static void LoadTables();

    ShopModel* model = nullptr;
    ShopSystem* system = nullptr;
    // Requests not answered yet, oldest first. Answer removes the one it takes, so the size is the
    // number still open unless a test clears the list.
    std::vector<Sent> sent;
    std::vector<std::string> log;
    std::map<std::int32_t, std::int64_t> owned;
    std::int32_t level = 0;
    bool adByItem = false;
    // Empty until the system asks for an ad, so a test has to check it before the first call.
    std::function<void(bool)> adDone;
    std::int32_t chapter = 3;
    std::int64_t idleGold = 120;
    bool canPay = true;
    bool auditPassed = true;
    std::shared_ptr<Oru::Core::UI::UIViewParam> opened;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

// Fills the rows in memory, turns each table into bytes with WriteTable and loads the bytes
// through cfg::Tables, so the records pass through table loading and are not handed over as
// objects. The values are picked to make the tests' cases differ, and several tests spell them out
// as numbers.
inline void ShopTest::LoadTables() {
    std::vector<cfg::Items::ItemCfg> items(7);
    const struct {
        std::int32_t id;
        const char* name;
        std::int32_t type;
    } itemRows[] = {{kStick, "钻石", 2},         {kGold, "金币", 98},         {kGemEssence, "宝石精华", 97},
                    {kIdleGold, "挂机金币", 89}, {kEquipTicket, "装备券", 2}, {kCheatsTicket, "心法券", 2},
                    {kBadge, "学院徽章", 2}};
    // The loop is bounded by items and indexes itemRows with the same i, so the size given to the
    // vector must equal the number of rows. The same holds for pools, privilege, stages and res
    // below.
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].ID = itemRows[i].id;
        items[i].Name = itemRows[i].name;
        items[i].Type = itemRows[i].type;
    }

    // Cheats pools: a draw costs tickets first, sticks otherwise; level 5's ten draw is cheaper.
    std::vector<cfg::Shop::CardPoolCfg> pools(5);
    const struct {
        std::int32_t id;
        cfg::CardPoolType type;
        std::int64_t tenSticks;
    } poolRows[] = {{kEquip0, cfg::CardPoolType::EquipPool, 0},
                    {kEquip5, cfg::CardPoolType::EquipPool, 0},
                    {kCheats0, cfg::CardPoolType::CheatsPool, 900},
                    {kCheats5, cfg::CardPoolType::CheatsPool, 500},
                    {kPet, cfg::CardPoolType::PetPool, 900}};
    for (std::size_t i = 0; i < pools.size(); ++i) {
        auto& p = pools[i];
        p.ID = poolRows[i].id;
        p.Type = poolRows[i].type;
        p.PrioritySingleCost = Cost(kCheatsTicket, 1);
        p.SingleCost = Cost(kStick, 100);
        p.PriorityTenCost = Cost(kCheatsTicket, 10);
        // The ten draw is the one price that differs between the two cheats pools, so it shows
        // which pool was consulted: 600 sticks cover the 500 of level 5 but not the 900 of level
        // 0.
        p.TenCost = Cost(kStick, poolRows[i].tenSticks);
        p.PriorityHundredCost = Cost(kCheatsTicket, 100);
        p.HundredCost = Cost(kStick, 9000);
    }

    std::vector<cfg::Shop::PrivilegeCfg> privilege(3);
    // Levels 0 and 1 share all their pools, which gives the listing of distinct pools a duplicate
    // to drop. Level 5 changes the equipment and cheats pools but keeps the pet pool.
    const std::int32_t levels[] = {0, 1, 5};
    for (std::size_t i = 0; i < privilege.size(); ++i) {
        auto& r = privilege[i];
        r.Level = levels[i];
        r.EquipBoxPool = levels[i] == 5 ? kEquip5 : kEquip0;
        r.CheatsBoxPool = levels[i] == 5 ? kCheats5 : kCheats0;
        r.PetBoxPool = kPet;
        r.EverydayBuyEnergyTimes = 2;
        r.BuyEnergyCost = Cost(kStick, 50);
    }

    // Equipment draws are priced from this row and not from the pool rows above. Each list names
    // the ticket first and the sticks second: with one equipment ticket held a single draw costs
    // that ticket, and without one it costs 150 sticks.
    std::vector<cfg::Shop::EquipLotteryCostCfg> equipCosts(1);
    equipCosts[0].Step = 1;
    std::vector<cfg::item::Simple> single, ten;
    single.push_back(Cost(kEquipTicket, 1));
    single.push_back(Cost(kStick, 150));
    ten.push_back(Cost(kEquipTicket, 10));
    ten.push_back(Cost(kStick, 1350));
    equipCosts[0].SingleCost = std::move(single);
    equipCosts[0].TenCost = std::move(ten);

    std::vector<cfg::Shop::EquipLotteryBaoDiCfg> stages(3);
    // The gap between 2 and 5 leaves counts without a row of their own: 4 used guarantees still
    // belong to the row of 2 and need 80 draws.
    const std::int32_t already[] = {1, 2, 5};
    const std::int32_t needed[] = {60, 80, 100};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        stages[i].AlreadyBaoDiCount = already[i];
        stages[i].LotteryCount = needed[i];
    }

    std::vector<cfg::VerticalDefine> vertical(1);
    auto& v = vertical[0];
    std::vector<cfg::RefreshTimeItem> times(2);
    // The pinned kNoon stands exactly on this first refresh hour.
    times[0].Hour = 12;
    times[1].Hour = 21;
    v.ShopXingShangRefreshTime = std::move(times);
    v.XingShangRefreshCost = Cost(kStick, 50);
    v.ShopSellStick = Cost(kStick, 20);
    v.ShopSellGold.ItemId = kGold;
    v.ShopSellGold.Time = 60;
    v.WatchAdGetCollegeBadge = Cost(kBadge, 3);
    v.ShopFreeLotteryEquipNum = 1;

    std::vector<cfg::ADInfoCfg> ads(1);
    ads[0].Id = 1;
    ads[0].ADType = cfg::ADInfoType::ADShopSingleDraw;
    // This name reaches the log as "ad shop_draw" when a single draw asks for its ad.
    ads[0].ADName = "shop_draw";

    std::vector<cfg::Shop::XingShangResCfg> merchant(1);
    merchant[0].Id = 1;
    std::vector<cfg::Shop::XinShangResItem> goods(1);
    goods[0].ResId = 11;
    goods[0].CostItem = Cost(kGold, 10);
    merchant[0].Res = std::move(goods);

    std::vector<cfg::Shop::HeiShiResCfg> market(1);
    market[0].Id = 7;
    market[0].CostItem = Cost(kBadge, 5);

    // Resource goods for the position filter: channel, position, by chapter, by advert item.
    std::vector<cfg::ShopResCfg> res(6);
    // Each row differs from the first in one of the filter columns, so a wrong result points to
    // the condition behind it.
    const struct {
        std::int32_t id;
        cfg::ChannelType channel;
        std::int32_t pos;
        bool byChapter;
        bool byAdItem;
    } resRows[] = {
        {1, cfg::ChannelType::Common, 1, false, false},    {2, cfg::ChannelType::IOSCheck, 1, false, false},
        {11010, cfg::ChannelType::Common, 1, true, false}, {4, cfg::ChannelType::Common, 1, true, false},
        {5, cfg::ChannelType::Common, 1, false, true},     {6, cfg::ChannelType::Common, 2, false, false}};
    for (std::size_t i = 0; i < res.size(); ++i) {
        res[i].Id = resRows[i].id;
        res[i].PackageId = "pack" + std::to_string(resRows[i].id);
        res[i].ShowChannel = resRows[i].channel;
        res[i].ShowPosition = resRows[i].pos;
        res[i].IsShowByChapter = resRows[i].byChapter;
        res[i].IsWatchADCostItem = resRows[i].byAdItem;
    }

    // Each chapter names one of the two goods shown by chapter, 11010 for chapter 3 and 4 for
    // chapter 4, so changing the chapter changes which one belongs to it.
    std::vector<cfg::Chapter::ChaptersCfg> chapters(2);
    chapters[0].ID = 3;
    chapters[0].TreasureTokenGiftId = 11010;
    chapters[0].BuyGemEssenceGetNum = 3;
    chapters[1].ID = 4;
    chapters[1].TreasureTokenGiftId = 4;
    chapters[1].BuyGemEssenceGetNum = 3;

    std::map<std::string, cfg::Bytes> blocks = {
        {cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
        {cfg::Shop::CardPool::kBlockName, cfg::WriteTable(pools)},
        {cfg::Shop::Privilege::kBlockName, cfg::WriteTable(privilege)},
        {cfg::Shop::EquipLotteryCost::kBlockName, cfg::WriteTable(equipCosts)},
        {cfg::Shop::EquipLotteryBaoDi::kBlockName, cfg::WriteTable(stages)},
        {cfg::Vertical::kBlockName, cfg::WriteTable(vertical)},
        {cfg::ADInfo::kBlockName, cfg::WriteTable(ads)},
        {cfg::Shop::XingShangRes::kBlockName, cfg::WriteTable(merchant)},
        {cfg::Shop::HeiShiRes::kBlockName, cfg::WriteTable(market)},
        {cfg::Shop::ShopRes::kBlockName, cfg::WriteTable(res)},
        {cfg::Chapter::Chapters::kBlockName, cfg::WriteTable(chapters)}};
    // The tables are loaded in full before they are installed. Every SetUp installs a new set, so
    // a record pointer taken in one test must not be kept for the next.
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
    Oru::App::Config::ConfigManager::SetTables(tables);
}

}  // namespace App::Runtime::Commerce::Test
