#pragma once
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Growth/Veins/VeinApi.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Activities/SevenDayLoginDayOfToday.h"
#include "tests/Runtime/Commerce/ShopDayOfToday.h"
#include "tests/Runtime/Dungeons/GodWarDayOfToday.h"
#include "tests/Runtime/Growth/Veins/RecordingVeinApi.h"
#include "tests/Runtime/Growth/Veins/VeinProgressQueries.h"
#include "tests/Runtime/Profile/ProfileOfToday.h"
#include "tests/Runtime/Tasks/TaskDayOfToday.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Growth::ScreenTest {

using cfg::Role::AttrType;

using Test::RecordingVeinApi;
using Test::Reply;
using Test::SentVeinRequest;
using Test::UseProgress;

// Ids and counts have different widths: 32 bits for the id, 64 for the number.
inline cfg::item::Simple Amount(std::int32_t id, std::int64_t num) {
    cfg::item::Simple s;
    s.Id = id;
    s.Num = num;
    return s;
}
// The order of the list is kept and equal ids are not merged, so {{100, 1}, {100, 2}} gives two
// entries.
inline std::vector<cfg::item::Simple> Amounts(
    std::initializer_list<std::pair<std::int32_t, std::int64_t>> list) {
    std::vector<cfg::item::Simple> out;
    for (const auto& [id, num] : list) out.push_back(Amount(id, num));
    return out;
}

// The vein screens over the shipped prefabs, with the game's vein model and a
// recorded server. Items: 100 the punch medicine (flag JLMedicine), 101 the
// speed-up fire (PhoenixFire, 3600 s each), 102 a cost item. Veins 1 (type 1,
// quality 0), 2 (type 1, quality 2), 3 (type 2, quality 1); qualities 0 to 2;
// attributes Attack and HP (main), CritHurtP and AttackP (secondary).
class VeinViewsTest : public Vell::Test::EngineTest {
protected:
    static constexpr std::int32_t kMedicine = 100;
    static constexpr std::int32_t kFire = 101;
    static constexpr std::int32_t kCost = 102;

    // LoadTables runs here, so a block put into extraBlocks later takes effect only after another
    // call to LoadTables.
    void SetUp() override {
        EngineTest::SetUp();
        // The clock stands still at a fixed moment, so times worked out from it are the same on
        // each run. The factor is 64 bits wide because 1,767,000,000,000 milliseconds do not fit
        // in 32.
        Vell::DeviceClock::PinUnixMilliseconds(std::int64_t{1'767'000'000} * 1000);
        LoadTables();
        Oru::Test::UseShippedScreens();
        dialogs = std::make_shared<Oru::App::RecordingAppDialogs>();
        Oru::App::AppDialogs::Set(dialogs);
        Common::StaticHelper::IsCanPay() = true;
        Common::StaticHelper::IsAuditPassed() = true;
        auto& game = GameArchitecture::Interface();
        // The patch is registered before MakeSureArchitecture so that it is in place when the
        // architecture is built. It passes the addresses of elite and vip, not their values.
        GameArchitecture::OnRegisterPatch(
            [this](GameArchitecture& a) { UseProgress(a, nullptr, &elite, &vip); });
        GameArchitecture::MakeSureArchitecture();
        Profile::Test::HoldProfileOfToday();
        Dungeons::Test::HoldGodWarDayOfToday();
        Activities::Test::HoldSevenDayLoginDayOfToday();
        Commerce::Test::HoldShopDayOfToday();
        Tasks::Test::HoldTaskDayOfToday();
        model = game.GetModel<VeinModel>();
        system = game.GetSystem<VeinSystem>();
        ASSERT_TRUE(model && system);
        // The recorder gets the address of sent, the same list that Sent and Answer work on.
        system->SetApi(std::make_unique<RecordingVeinApi>(&sent));
        system->Hooks.Toast = [this](const std::string& t) { toasts.push_back(t); };
        system->Hooks.Track = [](const std::string&, const Oru::App::Stats::StatsProperties*) {};
        system->Hooks.UserSet = [](const Oru::App::Stats::StatsProperties&) {};
        // Reset comes before the levels, as the other order could wipe them. Level 1 everywhere is
        // the lowest row of the level, region, realm and rate tables below.
        model->Reset();
        model->VeinLevel = 1;
        model->PubicRegionLevel = 1;
        model->RealmLevel = 1;
        model->PunchHoleRate = 1;
        // Whatever was logged while setting up is dropped, so TearDown judges only what the test
        // itself caused.
        Vell::Log::ClearEntries();
    }
    // An entry fails the test if its level is Error or higher, or if its text holds "not found" at
    // whatever level. A missing asset that is only warned about is therefore caught when its
    // message uses those words.
    void TearDown() override {
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
                ADD_FAILURE() << e.text;
        Oru::App::AppDialogs::Set(nullptr);
        EngineTest::TearDown();
    }

    // Builds the rows as objects, writes each table to bytes and loads those bytes through
    // cfg::Tables, so the screens read rows that went through the real reader. Calling it again
    // puts a new set of tables in place of the old one.
    void LoadTables() {
        std::vector<cfg::Items::ItemCfg> items(3);
        const char* names[] = {"经脉丹", "凤凰火", "灵石"};
        const char* flags[] = {"JLMedicine", "PhoenixFire", ""};
        for (int i = 0; i < 3; ++i) {
            // The three constants must stay consecutive: index 0 gives 100, 1 gives 101 and 2
            // gives 102, matching the names and flags at the same index.
            items[i].ID = kMedicine + i;
            items[i].Name = names[i];
            items[i].Flag = flags[i];
            items[i].Quality = i == 1 ? cfg::TypeQuality::SSR : cfg::TypeQuality::R;
        }
        std::vector<cfg::VeinCfg> veins(3);
        const std::tuple<int, cfg::VeinType, int, const char*> veinRows[] = {
            {1, cfg::VeinType::Vein1, 0, "青脉"},
            {2, cfg::VeinType::Vein1, 2, "紫脉"},
            {3, cfg::VeinType::Vein2, 1, "蓝脉"}};
        // The loop runs over veins but indexes veinRows, so both must have the same length when a
        // vein is added.
        for (std::size_t i = 0; i < veins.size(); ++i) {
            const auto& [id, type, quality, name] = veinRows[i];
            veins[i].Id = id;
            veins[i].VeinType = type;
            veins[i].VeinQuality = static_cast<cfg::VeinTypeQuality>(quality);
            veins[i].VeinName = name;
        }
        std::vector<cfg::VeinQualityTypeCfg> qualities(3);
        const char* qualityNames[] = {"凡品", "良品", "上品"};
        for (int i = 0; i < 3; ++i) {
            qualities[i].VeinQuality = static_cast<cfg::VeinTypeQuality>(i);
            qualities[i].TypeName = qualityNames[i];
            // Quality 2 alone gets two colour strings, the others one, so both shapes of the list
            // occur.
            qualities[i].ColorStr.push_back(i == 2 ? "#B060EC" : "#FFFFFF");
            if (i == 2) qualities[i].ColorStr.push_back("#6020A0");
            qualities[i].PunchSkeletonName = "VeinPunchBtnEffect";
            qualities[i].PunchAnimationName = "FX_JM_ChongXueanniu";
        }
        std::vector<cfg::VeinTypeNameCfg> typeNames(8);
        // Type values start at 0 while the names count from 1, so type 0 is called 第1脉 and type 7
        // 第8脉.
        for (int i = 0; i < 8; ++i) {
            typeNames[i].VeinType = static_cast<cfg::VeinType>(i);
            typeNames[i].TypeName = fmt::format("第{}脉", i + 1);
        }
        std::vector<cfg::VeinRandomAttrTypeCfg> attrs(4);
        const std::tuple<AttrType, bool, const char*> attrRows[] = {{AttrType::Attack, true, "攻击"},
                                                                    {AttrType::HP, true, "生命"},
                                                                    {AttrType::CritHurtP, false, "暴伤"},
                                                                    {AttrType::AttackP, false, "攻击加成"}};
        for (std::size_t i = 0; i < attrs.size(); ++i) {
            attrs[i].AttrType = std::get<0>(attrRows[i]);
            attrs[i].IsMainAttr = std::get<1>(attrRows[i]);
            attrs[i].Name = std::get<2>(attrRows[i]);
        }
        std::vector<cfg::VeinLevelCfg> levels(2);
        levels[0].Level = 1, levels[0].NeedExpValue = 40;
        levels[1].Level = 2, levels[1].NeedExpValue = 80;
        std::vector<cfg::PubicRegionLevelCfg> regions(2);
        // Taken as seconds, 90061 is 86400 + 3600 + 60 + 1: one day, one hour, one minute and one
        // second, so no part of a countdown is zero.
        regions[0].Level = 1, regions[0].NeedPunchHoleNum = 5, regions[0].UpLevelNeedTime = 90061;
        regions[0].UpLevelCost.Id = kCost, regions[0].UpLevelCost.Num = 10;
        // The weights are listed by quality and add up to 10000 in both regions: 2500 + 0 + 7500
        // here, 1000 + 1000 + 8000 below. The zero gives region 1 a quality that has no weight,
        // which region 2 then gains.
        regions[0].VeinQualityWeightList = {2500, 0, 7500};
        regions[1].Level = 2, regions[1].VeinQualityWeightList = {1000, 1000, 8000};
        std::vector<cfg::VeinRealmCfg> realms(2);
        // Realm 1 unlocks vein level 10 and realm 2 level 20. The conditions are the same for
        // both, while the attribute values differ, so a screen showing the wrong realm's bonus can
        // be told apart.
        for (int i = 0; i < 2; ++i) {
            realms[i].Level = i + 1;
            realms[i].Name = i == 0 ? "炼气" : "筑基";
            realms[i].UnlockVeinLevel = 10 * (i + 1);
            realms[i].Condition1 = 5;
            realms[i].Condition3 = 2;
            auto& a = realms[i].AddAttrEffect.emplace_back();
            a.Type = AttrType::AttackP;
            a.Value = i == 0 ? 1250 : 1225;
        }
        std::vector<cfg::VeinPunchHoleRateCfg> rates(2);
        // Rate 1 costs one medicine and rate 5 costs five. The second needs vein level 3, so at
        // SetUp's level 1 it is still out of reach.
        rates[0].Rate = 1, rates[0].Cost.Id = kMedicine, rates[0].Cost.Num = 1;
        rates[1].Rate = 5, rates[1].Cost.Id = kMedicine, rates[1].Cost.Num = 5, rates[1].UnlockVeinLevel = 3;
        std::vector<cfg::VerticalDefine> vertical(1);
        // SetUp leaves the vein level at 1 and vip starts at 0, both below these thresholds of 2
        // and 4. A test of either feature has to raise them first.
        vertical[0].UnlockAutoPunchVeinLevel = 2;
        vertical[0].UnlockPunchHoleUpSpeedVipLevel = 4;
        vertical[0].PhoenixFireReduceTime = 3600;
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
            {cfg::Vein::kBlockName, cfg::WriteTable(veins)},
            {cfg::VeinQualityType::kBlockName, cfg::WriteTable(qualities)},
            {cfg::VeinTypeName::kBlockName, cfg::WriteTable(typeNames)},
            {cfg::VeinRandomAttrType::kBlockName, cfg::WriteTable(attrs)},
            {cfg::VeinLevel::kBlockName, cfg::WriteTable(levels)},
            {cfg::PubicRegionLevel::kBlockName, cfg::WriteTable(regions)},
            {cfg::VeinRealm::kBlockName, cfg::WriteTable(realms)},
            {cfg::VeinPunchHoleRate::kBlockName, cfg::WriteTable(rates)},
            {cfg::Vertical::kBlockName, cfg::WriteTable(vertical)}};
        // A test's own block replaces the default one of that name.
        for (const auto& [name, block] : extraBlocks) blocks[name] = block;
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // Hands the counts to the item manager as a server list. The flag is copied from the item
    // table, so the tables must be loaded first; an id without a row goes in without a flag.
    void Bag(std::vector<std::pair<std::int32_t, std::int64_t>> counts) {
        ::Server::GetItemInfoDataListResponse list;
        for (auto [id, n] : counts) {
            auto* r = list.add_iteminfodatalist();
            r->set_id(id);
            r->set_num(n);
            if (const auto* c = Common::ItemManager::Instance()->GetItemCfg(id)) r->set_flag(c->Flag);
        }
        Common::ItemManager::Instance()->OnItemInfoDataList(list);
    }

    // The unique id is 9000 plus the table id, so vein 2 becomes 9002 and two veins built from one
    // id share it. The row is looked up in the tables in place at the time of the call, and Cfg is
    // null when no tables are set.
    static VeinPtr Vein(std::int32_t id, std::vector<VeinAttrData> main,
                        std::vector<VeinAttrData> secondary = {}, std::int32_t level = 1) {
        auto v = std::make_shared<VeinData>();
        v->Id = id;
        v->OnlyId = 9000 + id;
        v->Level = level;
        v->MainAttr = std::move(main);
        v->SecondaryAttr = std::move(secondary);
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        v->Cfg = t && t->Vein() ? t->Vein()->GetOrDefault(id) : nullptr;
        return v;
    }
    // Needs a vein whose id has a row, because the key is read through Cfg. There is one place for
    // each type, so dressing vein 2 after vein 1 replaces it, while vein 3 sits beside them.
    void Dress(const VeinPtr& v) { model->DressedVein[v->Cfg->VeinType] = v; }

    // The default of 30 steps at 1/60 second moves the engine on by half a second.
    static void Frames(int n = 30) {
        for (int i = 0; i < n; ++i) Vell::Engine::Step(1.0f / 60.0f);
    }
    template <class V>
    static std::shared_ptr<V> Open(std::shared_ptr<Oru::Core::UI::UIViewParam> param = {}) {
        return Oru::Test::OpenScreen<V>(std::move(param));
    }
    // Lists the requests still waiting, oldest first; those already answered are gone, because
    // Answer erases them.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.what);
        return out;
    }
    // Answers the oldest request sent and forgets it.
    void Answer(const Oru::App::ReplyPtr& reply) {
        ASSERT_FALSE(sent.empty());
        // The callback is moved out and its entry erased before the call, because the callback may
        // send a new request. That would append to sent while its first entry was in use, and
        // erasing afterwards could hit a moved element.
        auto cb = std::move(sent.front().callback);
        sent.erase(sent.begin());
        ASSERT_TRUE(cb);
        cb(reply);
    }
    // A punch reply: the rolled vein `id`, kept (with its unique id) or decomposed.
    static Oru::App::ReplyPtr Punched(std::int32_t id, bool kept, std::int32_t level = 1) {
        // Captures by value, so the filler does not depend on this call's parameters staying
        // alive.
        return Reply([=](::Server::ServerMessage& m) {
            auto* r = m.mutable_punchholeresponse();
            r->mutable_newvein()->set_id(id);
            // Punched(2, true) carries unique id 7002, apart from the 9002 that Vein gives. For a
            // decomposed vein the field stays unset and reads as 0.
            if (kept) r->mutable_newvein()->set_onlyid(7000 + id);
            r->set_veinlevel(level);
        });
    }

    // Keyed by block name. An entry replaces the whole default table of that name, so it must
    // bring along the default rows a test still needs.
    std::map<std::string, cfg::Bytes> extraBlocks;
    std::shared_ptr<Oru::App::RecordingAppDialogs> dialogs;
    // Both pointers are fetched from the architecture in SetUp, and the fixture does not delete
    // them.
    VeinModel* model = nullptr;
    VeinSystem* system = nullptr;
    std::vector<SentVeinRequest> sent;
    std::vector<std::string> toasts;
    // Their addresses go to UseProgress in SetUp, so a test sets its progress by assigning to
    // these fields.
    std::int32_t vip = 0;
    std::int32_t elite = 0;
};

}  // namespace App::Runtime::Growth::ScreenTest
