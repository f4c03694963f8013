/*
 * Runs the privilege model and system on their own, over four small hand-made table rows, and
 * checks levels, caps, events, analytics and gift purchases. Start puts the experience in the item
 * manager, subscribes, and then starts a private architecture whose hooks and transport are
 * replaced. Balances arrive through Hold or a direct call, outgoing requests collect in sent until
 * a test answers them, and the other effects land in log as short strings. Because log is shared
 * by events, analytics, toasts and navigation, a comparison also checks their order.
 */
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
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"
#include "App/Runtime/Commerce/PrivilegeApi.h"
#include "App/Runtime/Commerce/PrivilegeEvents.h"
#include "App/Runtime/Commerce/PrivilegeModel.h"
#include "App/Runtime/Commerce/PrivilegeSystem.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScriptedReplies.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Oru::Test::Replies::Ok;
using Oru::Test::Replies::Refused;
using Oru::Test::Replies::Reply;

// Both ids must match the items that LoadTables writes, where they get the flags "Stick" and
// "VipExp".
constexpr std::int32_t kStick = 2;
constexpr std::int32_t kVipExp = 10;

class PrivilegeArchitecture : public Oru::Core::Architecture::Architecture<PrivilegeArchitecture> {
public:
    // Fits the model before its start, so that the start's reports are seen too.
    static inline std::function<void(PrivilegeModel&)> Prepare;

protected:
    // An empty Prepare is skipped. It runs on the model before registration, when the model has
    // reported nothing yet.
    void Init() override {
        auto model = std::make_shared<PrivilegeModel>();
        if (Prepare) Prepare(*model);
        RegisterModel(model);
        RegisterSystem(std::make_shared<PrivilegeSystem>());
    }
};

// One captured request. The callback is held until the test calls it, which makes the test decide
// when the answer comes and what it says.
struct Sent {
    std::string path;
    std::int32_t level = -1;
    Oru::App::ReplyCallback callback;
};

class RecordingPrivilegeApi final : public PrivilegeApi {
public:
    // The log is borrowed, so the vector must outlive this object; here it is a member of the
    // fixture.
    explicit RecordingPrivilegeApi(std::vector<Sent>* log) : log_(log) {}

protected:
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message& request,
              Oru::App::ReplyCallback cb) override {
        ::Client::PrivilegBuyGirtRequest req;
        // The request arrives as the base message type. Writing it out and parsing it as the
        // purchase request gives access to the level without a cast, which suits this recorder
        // only while purchases are what it receives.
        req.ParseFromString(request.SerializeAsString());
        log_->push_back({endpoint.path, req.privilegelevel(), std::move(cb)});
    }

private:
    std::vector<Sent>* log_;
};

// Levels 0, 1, 2, 3 at 0, 100, 300 and 1000; levels 1 and 2 share an energy cap.
void LoadTables() {
    // The flags link ids to names: the system asks about its currency as "Stick", not by number.
    std::vector<cfg::Items::ItemCfg> items(2);
    items[0].ID = kStick;
    items[0].Flag = "Stick";
    items[1].ID = kVipExp;
    items[1].Flag = "VipExp";
    std::vector<cfg::Shop::PrivilegeCfg> rows(4);
    const std::int32_t exp[] = {0, 100, 300, 1000};
    const std::int32_t energy[] = {60, 70, 70, 90};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].Level = static_cast<std::int32_t>(i);
        rows[i].Exp = exp[i];
        rows[i].EnergyLimit = energy[i];
        // These columns grow by a fixed step, so the tests can compute what they expect. Row 3
        // gets an equipment limit of 230, a hang-up count of 4, a battle gain of 15 and a gift
        // price of 200.
        rows[i].EquipContentLimit = 200 + static_cast<std::int32_t>(i) * 10;
        rows[i].HangUpGainCount = 1 + static_cast<std::int32_t>(i);
        rows[i].BattleGoldGain = static_cast<std::int32_t>(i) * 5;
        rows[i].PrivilegeLevelGiftPrice = 50 * static_cast<std::int32_t>(i + 1);
    }
    // The rows are encoded and loaded back through the regular table loader, so the code under
    // test reads them as it would read real tables.
    std::map<std::string, cfg::Bytes> blocks = {{cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
                                                {cfg::Shop::Privilege::kBlockName, cfg::WriteTable(rows)}};
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
    Oru::App::Config::ConfigManager::SetTables(tables);
}

void Hold(std::int32_t id, std::int64_t num) {
    ::Server::UpdateItemData u;
    ::App::ItemInfoData* i = u.add_items();
    // The number is the new total, not a gain: holding 150 after 1200 lowers the experience. The
    // tests check the model right after the call, without running frames.
    i->set_id(id);
    i->set_num(num);
    Common::ItemManager::Instance()->OnUpdateItemData(u);
}

class PrivilegeSystemTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTables();
        // An empty item list is the starting point, so that the experience given to Start is the
        // one that counts.
        Common::ItemManager::Instance()->OnItemInfoDataList(::Server::GetItemInfoDataListResponse());
    }
    void TearDown() override {
        // The handlers capture the fixture, so they are removed before it goes away. Start may not
        // have run, in which case the list is empty.
        for (auto& s : subs)
            if (s) s->Unregister();
        EngineTest::TearDown();
    }

    // Starts the game's privilege with this much experience held.
    void Start(std::int64_t exp) {
        // The balance is held before the architecture starts, so the model finds it as its first
        // level and doesn't treat it as a rise.
        Hold(kVipExp, exp);
        auto& arch = PrivilegeArchitecture::Interface();
        // Subscribed ahead of the start as well, or the energy event that the start sends would be
        // missing from the log.
        subs.push_back(
            arch.RegisterEvent<Common::PrivilegeLevelUp>([this](const Common::PrivilegeLevelUp& e) {
                log.push_back("up " + std::to_string(e.LastLevel) + "->" + std::to_string(e.CurLevel));
            }));
        subs.push_back(arch.RegisterEvent<Common::PrivilegeEnergyLimitEvent>(
            [this](const Common::PrivilegeEnergyLimitEvent&) { log.push_back("energy"); }));
        subs.push_back(arch.RegisterEvent<PrivilegeBuyGiftEvent>(
            [this](const PrivilegeBuyGiftEvent&) { log.push_back("bought"); }));
        PrivilegeArchitecture::Prepare = [this](PrivilegeModel& m) {
            // Puts an analytics event on one line, the name followed by its properties in their
            // own order, such as "level_up b_level=1 a_level=3 level=2".
            m.Hooks.Track = [this](const std::string& name, const Oru::App::Stats::StatsProperties& props) {
                std::string line = name;
                for (const auto& [key, value] : props)
                    line += " " + key + "=" + Oru::App::Stats::ToText(value);
                log.push_back(line);
            };
            // User properties get one entry each, such as "user vip_level=3".
            m.Hooks.UserSet = [this](const Oru::App::Stats::StatsProperties& props) {
                for (const auto& [key, value] : props)
                    log.push_back("user " + key + "=" + Oru::App::Stats::ToText(value));
            };
        };
        PrivilegeArchitecture::MakeSureArchitecture();
        // Prepare is static and its function captures this fixture, so it is emptied as soon as
        // the start has used it.
        PrivilegeArchitecture::Prepare = {};
        model = arch.GetModel<PrivilegeModel>();
        system = arch.GetSystem<PrivilegeSystem>();
        system->SetApi(std::make_unique<RecordingPrivilegeApi>(&sent));
        PrivilegeSystemHooks& h = system->Hooks;
        // An amount equal to the price is enough, so 150 sticks pay for a gift of 150. Any flag
        // other than "Stick" counts as a shortage.
        h.IsEnough = [this](const std::string& flag, std::int64_t num) {
            return flag == "Stick" && sticks >= num;
        };
        h.Toast = [this](const std::string& text) { log.push_back("toast " + text); };
        // Reads the member on each call, which lets a test switch paying off halfway through.
        h.IsCanPay = [this] { return canPay; };
        h.IsAuditPassed = [] { return true; };
        h.ClosePrivilegeView = [this] { log.push_back("close"); };
        h.GoToShopRes = [this] { log.push_back("shop res"); };
    }

    PrivilegeModel* model = nullptr;
    PrivilegeSystem* system = nullptr;
    std::vector<Sent> sent;
    std::vector<std::string> log;
    // A plain number set by the test. No purchase lowers it, so the same 150 can cover several
    // requests in a row.
    std::int64_t sticks = 0;
    bool canPay = true;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

TEST_F(PrivilegeSystemTest, TheBalanceReachesTheLastRowWhoseThresholdItMeets) {
    Start(0);
    const struct {
        std::int64_t exp;
        std::int32_t level;
        // The row being aimed for: one above the level reached, except at the top, where it stays
        // at 3.
        std::int32_t next;
    } cases[] = {{0, 0, 1}, {100, 1, 2}, {299, 1, 2}, {300, 2, 3}, {999, 2, 3}, {1000, 3, 3}, {5000, 3, 3}};
    for (const auto& c : cases) {
        model->UpdatePrivilegeLevel(c.exp);
        EXPECT_EQ(model->PrivilegeLevel(), c.level) << c.exp;
        ASSERT_NE(model->TarPrivilegeCfg(), nullptr) << c.exp;
        EXPECT_EQ(model->TarPrivilegeCfg()->Level, c.next) << c.exp;
        ASSERT_NE(model->CurPrivilegeCfg(), nullptr);
        EXPECT_EQ(model->CurPrivilegeCfg()->Level, c.level);
        // These repeat the formulas of LoadTables: level 2 gives a limit of 220, a count of 3 and
        // a gain of 0.10.
        EXPECT_EQ(model->EquipContentLimit, 200 + c.level * 10);
        EXPECT_EQ(model->QuickHangUpGainMaxCount(), 1 + c.level);
        EXPECT_FLOAT_EQ(model->BattleGoldGainPercent, static_cast<float>(c.level * 5) / 100.0f);
        EXPECT_EQ(model->PrivilegeValue, c.exp);
    }
    EXPECT_EQ(model->MaxPrivilegeLevel, 3);
    // A negative balance is kept as sent; below the first threshold it holds the first row.
    model->UpdatePrivilegeLevel(-50);
    EXPECT_EQ(model->PrivilegeLevel(), 0);
    EXPECT_EQ(model->PrivilegeValue, -50);
}

TEST_F(PrivilegeSystemTest, TheStartIsSilentAndARiseSendsOneLevelUpWithItsAnalytics) {
    Start(100);
    EXPECT_EQ(model->PrivilegeLevel(), 1);
    EXPECT_FALSE(model->IsHasRedDot());
    EXPECT_EQ(log, (std::vector<std::string>{"energy"})) << "the first cap is news, the first level is not";
    log.clear();
    // Passes the thresholds 300 and 1000 at once. It must give a single event from 1 to 3, with
    // level=2 as the difference, and the energy cap is reported first as it goes from 70 to 90.
    Hold(kVipExp, 1200);
    EXPECT_EQ(model->PrivilegeLevel(), 3);
    EXPECT_TRUE(model->IsHasRedDot());
    EXPECT_EQ(log, (std::vector<std::string>{"energy", "up 1->3", "level_up b_level=1 a_level=3 level=2",
                                             "user vip_level=3"}));
    log.clear();
    // Falling lowers the caps quietly; the same cap is no news.
    Hold(kVipExp, 150);
    // The drop from 3 to 1 takes the cap from 90 to 70, which accounts for the one "energy" in the
    // log below; no event reports the fall itself.
    EXPECT_EQ(model->PrivilegeLevel(), 1);
    Hold(kVipExp, 400);
    EXPECT_EQ(model->PrivilegeLevel(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"energy", "up 1->2", "level_up b_level=1 a_level=2 level=1",
                                             "user vip_level=2"}))
        << "levels 1 and 2 share their cap";
}

TEST_F(PrivilegeSystemTest, AnotherAccountStartsAfreshWithoutALevelUp) {
    Start(0);
    Hold(kVipExp, 150);
    ASSERT_EQ(model->PrivilegeLevel(), 1);
    // Resets the level, the dot and Init, and also ends the link to the item balance, as the next
    // Hold shows.
    system->ClearData();
    EXPECT_FALSE(model->Init);
    EXPECT_FALSE(model->IsHasRedDot());
    EXPECT_EQ(model->PrivilegeLevel(), 0);
    log.clear();
    Hold(kVipExp, 5000);
    EXPECT_EQ(model->PrivilegeLevel(), 0) << "the old account's balance is no longer followed";
    // The next account's first balance is its start.
    system->VipExpChange(1000);
    // The model goes from 0 to 3, but as the first balance after the reset. It therefore reports
    // the cap and neither a level-up nor a dot.
    EXPECT_EQ(model->PrivilegeLevel(), 3);
    EXPECT_FALSE(model->IsHasRedDot());
    EXPECT_EQ(log, (std::vector<std::string>{"energy"}));
}

TEST_F(PrivilegeSystemTest, AGiftIsBoughtAtOrBelowTheLevelAndItsMaskKeptOnlyOnSuccess) {
    Start(300);
    // Exactly the price of level 2's gift, 50 * 3.
    sticks = 150;
    // Level 3 is above the player's 2. Its price of 200 isn't covered either, yet the toast is
    // about the level, so that check decides.
    system->BuyPrivilegeGift(3);
    EXPECT_EQ(log.back(), "toast 特权等级不足！");
    system->BuyPrivilegeGift(9);
    EXPECT_TRUE(sent.empty()) << "a level without a row sends nothing";

    system->BuyPrivilegeGift(2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "api/v1/privilege/BuyPrivilegeGift");
    EXPECT_EQ(sent[0].level, 2);
    sent[0].callback(Refused());
    // A refusal leaves the mask alone, and the same gift can be requested again at once.
    EXPECT_EQ(model->PrivilegeGiftState, 0);
    EXPECT_FALSE(system->GetSpecificPrivilegeGiftState(2));

    system->BuyPrivilegeGift(2);
    ASSERT_EQ(sent.size(), 2u);
    // A success without its mask keeps the one held, and is still announced.
    sent[1].callback(Ok());
    EXPECT_EQ(model->PrivilegeGiftState, 0);
    EXPECT_EQ(log.back(), "bought");
    log.clear();

    system->BuyPrivilegeGift(2);
    Reply ok = Ok();
    // Bit n stands for the gift of level n, so 0b101 marks 0 and 2 as bought and leaves 1 open.
    ok->mutable_privilegbuygirtresponse()->set_privilegegiftstate(0b101);
    sent[2].callback(ok);
    EXPECT_EQ(model->PrivilegeGiftState, 0b101);
    EXPECT_TRUE(system->GetSpecificPrivilegeGiftState(0));
    EXPECT_FALSE(system->GetSpecificPrivilegeGiftState(1));
    EXPECT_TRUE(system->GetSpecificPrivilegeGiftState(2));
    // Numbers such as -1 and 64 name no bit of the mask and read as not bought.
    EXPECT_FALSE(system->GetSpecificPrivilegeGiftState(-1));
    EXPECT_FALSE(system->GetSpecificPrivilegeGiftState(64));
    EXPECT_EQ(log.back(), "bought");
}

TEST_F(PrivilegeSystemTest, TooLittleCurrencyLeadsToTheShopAndClosesTheScreenOnlyWherePayingIsAllowed) {
    Start(300);
    sticks = 149;  // level 2's gift costs 150
    system->BuyPrivilegeGift(2);
    // The leading "energy" is left from the start. The screen closes before the shop opens, and
    // the toast comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"energy", "close", "shop res", "toast 货币不足！"}));
    log.clear();
    canPay = false;
    system->BuyPrivilegeGift(2);
    EXPECT_EQ(log, (std::vector<std::string>{"shop res", "toast 货币不足！"}))
        << "the screen stays over the shop";
    // A shortage ends the purchase before any request goes out, with paying allowed or not.
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
