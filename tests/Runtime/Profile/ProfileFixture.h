#pragma once
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "App/Runtime/Profile/IndividuationEvents.h"
#include "App/Runtime/Profile/IndividuationSystem.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Profile::Test {

using Progression::IndividuationModel;

// Returns whatever was last stored. Changing the value announces nothing, so a test sends the
// change event itself.
struct FakePower final : Common::IPlayerPowerQueries {
    std::int64_t power = 0;
    std::int64_t CalcPlayerPower() override { return power; }
};

class ProfileArchitecture : public Oru::Core::Architecture::Architecture<ProfileArchitecture> {
public:
    // The architecture registers this same object, so a value written here is what the system
    // reads. Being static it lives on between tests, which is why SetUp puts it back to 0.
    static inline std::shared_ptr<FakePower> power = std::make_shared<FakePower>();

protected:
    void Init() override {
        RegisterUtility<Common::IPlayerPowerQueries>(power);
        RegisterModel(std::make_shared<IndividuationModel>());
        RegisterSystem(std::make_shared<IndividuationSystem>());
    }
};

// One request as the server would get it, and its callback.
struct SentRequest {
    // The method name, a space and the arguments, as in "ReplaceHeadFrame 2". Several ids are
    // joined with commas.
    std::string what;
    Oru::App::ReplyCallback callback;
};

// Records each call and returns without running the callback, so a request stays open until the
// test answers it. That lets a test have two in flight at once.
class RecordingIndividuationApi final : public IndividuationApi {
public:
    explicit RecordingIndividuationApi(std::vector<SentRequest>* sent) : sent_(sent) {}
    void Rename(const std::string& name, Oru::App::ReplyCallback cb) override { Add("Rename " + name, cb); }
    void ReplaceHeadPortrait(std::int32_t id, Oru::App::ReplyCallback cb) override {
        Add(fmt::format("ReplaceHeadPortrait {}", id), cb);
    }
    void ReplaceHeadFrame(std::int32_t id, Oru::App::ReplyCallback cb) override {
        Add(fmt::format("ReplaceHeadFrame {}", id), cb);
    }
    void ReplaceNickName(std::int32_t id, Oru::App::ReplyCallback cb) override {
        Add(fmt::format("ReplaceNickName {}", id), cb);
    }
    void EnterNewDay(Oru::App::ReplyCallback cb) override { Add("EnterNewDay", cb); }
    void NickNamePastDue(const std::vector<std::int32_t>& ids, Oru::App::ReplyCallback cb) override {
        Add(fmt::format("NickNamePastDue {}", fmt::join(ids, ",")), cb);
    }
    void HeadFramePastDue(const std::vector<std::int32_t>& ids, Oru::App::ReplyCallback cb) override {
        Add(fmt::format("HeadFramePastDue {}", fmt::join(ids, ",")), cb);
    }

private:
    void Add(std::string what, Oru::App::ReplyCallback cb) {
        sent_->push_back({std::move(what), std::move(cb)});
    }
    // Not owned. It points at the fixture's vector, which has to outlive this object's last
    // request.
    std::vector<SentRequest>* sent_;
};

inline constexpr std::int32_t kCostItem = 2;
// Monday 2023-11-13 12:00 UTC; the tests run in UTC.
inline constexpr std::int64_t kNow = 1'699'876'800;
// One day in seconds. Since kNow is at noon, the seconds a test steps through stay on the same
// day, while a shift of kDay lands on another.
inline constexpr std::int64_t kDay = 86'400;

// Builds a reply with the given result code; any code but 0 also gets an error text. The filler
// runs last and may be empty, in which case the message holds a result and no answer body.
inline Oru::App::ReplyPtr Reply(const std::function<void(::Server::ServerMessage&)>& fill, int code = 0) {
    auto m = std::make_shared<::Server::ServerMessage>();
    m->mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(code));
    if (code != 0) m->mutable_result()->set_errmsg("refused");
    if (fill) fill(*m);
    return m;
}

// Serves frames and nicknames alike, as both message types have these three setters. The end time
// is in seconds.
template <class Info>
Info Owned(std::int32_t id, std::int64_t endTime, bool forever = false) {
    Info i;
    i.set_id(id);
    i.set_endtime(endTime);
    i.set_isforever(forever);
    return i;
}

// Portraits 1-3, frames 1-3 (1 the default frame), nicknames 1-3, each over item 10 + id
// (frames 20 + id, nicknames 30 + id); names at most 14 long; a rename after the first costs
// 100 of item 2, one rename a day.
class ProfileTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTables();
        // The device clock takes milliseconds and the server clock seconds. Both start at the same
        // moment, and a test that needs them apart moves one.
        Vell::DeviceClock::PinUnixMilliseconds(kNow * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(kNow));
        ProfileArchitecture::power->power = 0;
        ProfileArchitecture::Interface();
        ProfileArchitecture::MakeSureArchitecture();
        auto& a = ProfileArchitecture::Interface();
        model = a.GetModel<IndividuationModel>();
        system = a.GetSystem<IndividuationSystem>();
        // Replaces the API before a test can make a request, so the calls end up in sent.
        system->SetApi(std::make_unique<RecordingIndividuationApi>(&sent));
        system->Hooks.ShowCombatCapacityChange = [this](std::int64_t before, std::int64_t now) {
            log.push_back(fmt::format("popup {} -> {}", before, now));
        };
        // Only the cost item can be enough, and an equal amount will do: 100 held pays a cost of
        // 100, 99 does not.
        system->Hooks.IsEnough = [this](std::int32_t id, std::int64_t num) {
            return id == kCostItem && held >= num;
        };
        Listen<SuccessRenameEvent>("renamed");
        Listen<SuccessReplaceHeadPortraitEvent>("portrait worn");
        Listen<SuccessReplaceHeadFrameEvent>("frame worn");
        Listen<SuccessReplaceNickNameEvent>("nickname worn");
        Listen<SameNameEvent>("same name");
        Listen<IndividuationEnterNewDayEvent>("new day");
        Listen<NickNameRefreshEvent>("nicknames refreshed");
        Listen<HeadFrameRefreshEvent>("frames refreshed");
    }

    void TearDown() override {
        // The handlers capture this fixture and write to its log, so they are taken off before the
        // fixture goes away. Empty handles are skipped.
        for (auto& s : subs)
            if (s) s->Unregister();
        EngineTest::TearDown();
    }

    // Logs the given name for each event of type E. The handler keeps its own copy of the name, as
    // the parameter is gone once this returns.
    template <class E>
    void Listen(std::string name) {
        subs.push_back(ProfileArchitecture::Interface().RegisterEvent<E>(
            [this, name](const E&) { log.push_back(name); }));
    }

    static void LoadTables(std::map<std::string, cfg::Bytes> extra = {}) {
        std::vector<cfg::Items::ItemCfg> items;
        // This reference is good only until the vector grows, so the cost item is filled in before
        // the loop adds more.
        auto& cost = items.emplace_back();
        cost.ID = kCostItem;
        cost.Name = "钻石";
        // Gives the items 11 to 13, 21 to 23 and 31 to 33, which the portraits, frames and
        // nicknames below point at.
        for (std::int32_t base : {10, 20, 30})
            for (std::int32_t id = 1; id <= 3; ++id) {
                auto& item = items.emplace_back();
                item.ID = base + id;
                item.Name = fmt::format("装扮{}", base + id);
                item.AltasName = "CommonAtlas";
                item.Icon = "Common_Icon";
                item.ResAltasName = "CommonAtlas";
                item.ResIcon = "Common_Icon";
            }
        std::vector<cfg::HeadPortraitCfg> portraits(3);
        std::vector<cfg::HeadFrameCfg> frames(3);
        std::vector<cfg::NickNameCfg> nickNames(3);
        for (std::int32_t i = 0; i < 3; ++i) {
            // With i = 0 portrait 1 points at item 11, with i = 2 portrait 3 at item 13. These ids
            // must match the items made above.
            portraits[i].Id = i + 1, portraits[i].ItemId = 11 + i;
            portraits[i].Desc = fmt::format("头像描述{}", i + 1);
            frames[i].Id = i + 1, frames[i].ItemId = 21 + i;
            frames[i].Desc = fmt::format("头像框描述{}", i + 1);
            nickNames[i].Id = i + 1, nickNames[i].ItemId = 31 + i;
            nickNames[i].GetWay = fmt::format("途径{}", i + 1);
        }
        std::vector<cfg::VerticalDefine> vertical(1);
        vertical[0].PlayerNameLength = 14;
        vertical[0].PlayerNameChangeCount = 1;
        vertical[0].PlayerNameChangeCost.Id = kCostItem;
        vertical[0].PlayerNameChangeCost.Num = 100;
        vertical[0].PlayerDefaultHeadFrame = 1;
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
            {cfg::HeadPortrait::kBlockName, cfg::WriteTable(portraits)},
            {cfg::HeadFrame::kBlockName, cfg::WriteTable(frames)},
            {cfg::NickName::kBlockName, cfg::WriteTable(nickNames)},
            {cfg::Vertical::kBlockName, cfg::WriteTable(vertical)}};
        // A merge takes over only keys that are not there yet, so extra can add tables but does
        // not replace one of the five above.
        blocks.merge(extra);
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // The start state: portraits 1 and 2 (1 worn), frame 1 forever and frame 2 until a day
    // from now (1 worn), nickname 1 forever (worn) and 2 until a day from now.
    static ::Server::GetIndividuationDataResponse StartState() {
        ::Server::GetIndividuationDataResponse r;
        auto* d = r.mutable_individuationdata();
        d->set_name("旅人");
        d->set_currheadportrait(1);
        d->set_currheadframe(1);
        d->set_currnickname(1);
        d->set_todaycanrenamenum(1);
        d->add_alreadyhaveheadportrait(1);
        d->add_alreadyhaveheadportrait(2);
        *d->add_alreadyhaveheadframe() = Owned<::App::HeadFrameDataInfo>(1, 0, true);
        *d->add_alreadyhaveheadframe() = Owned<::App::HeadFrameDataInfo>(2, kNow + kDay);
        *d->add_alreadyhavenickname() = Owned<::App::NickNameDataInfo>(1, 0, true);
        *d->add_alreadyhavenickname() = Owned<::App::NickNameDataInfo>(2, kNow + kDay);
        d->set_lastlogintime(kNow);
        return r;
    }
    // The log is cleared after the load, so events raised by loading are not seen by the test.
    // Open requests stay in sent; a test that loads twice clears them itself.
    void Hold(const ::Server::GetIndividuationDataResponse& r) {
        model->LoadData(&r);
        log.clear();
    }
    void Hold() { Hold(StartState()); }

    // One 3-second check of game time.
    static void Check(int n = 1) {
        // Twelve steps of 0.25 make 3 seconds, and 0.25 is exact in a float, so no rounding builds
        // up. Check(3) is 36 steps, or 9 seconds.
        for (int i = 0; i < 12 * n; ++i) Vell::Engine::Step(0.25f);
    }

    // Answers the oldest request still open.
    void Answer(const Oru::App::ReplyPtr& reply) {
        // A failed assertion leaves only this function; the test itself goes on.
        ASSERT_FALSE(sent.empty());
        // The callback is moved out and its entry erased before it runs, since it may send a new
        // request, and that would grow the vector while the entry was in use.
        auto cb = std::move(sent.front().callback);
        sent.erase(sent.begin());
        ASSERT_TRUE(cb);
        cb(reply);
    }

    // Lists the requests still open, oldest first, as Answer removes the ones it serves.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.what);
        return out;
    }

    // Plain pointers to objects the architecture holds, fetched anew in SetUp for each test.
    IndividuationModel* model = nullptr;
    IndividuationSystem* system = nullptr;
    std::vector<SentRequest> sent;
    std::vector<std::string> log;
    // How much of the cost item the player has, as IsEnough sees it. At the default 0 a rename
    // that costs something is not sent.
    std::int64_t held = 0;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

}  // namespace App::Runtime::Profile::Test
