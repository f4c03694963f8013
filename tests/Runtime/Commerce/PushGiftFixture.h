/*
 * Sets up the push-gift system by itself over the shipped design data, with a pinned clock, a
 * recording transport and a popup gate made of plain flags. SetUp fixes the tables, the time and
 * the request log before the architecture starts, because the start already sends a request. Tests
 * then feed gift lists in with Apply, change the flags, and read the results from the model, sent,
 * opened and redEvents.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Commerce/PushGiftApi.h"
#include "App/Runtime/Commerce/PushGiftModel.h"
#include "App/Runtime/Commerce/PushGiftSystem.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "tests/Support/EngineTest.h"
#include "tools/playserver/Services/DesignData.h"

namespace App::Runtime::Commerce::Test {

// The shipped gifts: 1 and 2 are offered for a shortage of these items (2 for gold), 3 daily.
inline constexpr std::int32_t kHeroGift = 1, kGoldGift = 2, kDailyGift = 3;
inline constexpr std::int32_t kHeroItem = 100008, kGoldItem = 100001;
// In seconds, like kNow: two hours.
inline constexpr std::int32_t kGiftDuration = 7200;
inline constexpr std::int64_t kNow = 1'700'000'000;

// One request as the transport got it, with the callback a test answers.
struct SentGiftRequest {
    std::string path;
    // Filled for the item shortage check only; other requests leave it empty.
    std::vector<std::int32_t> items;
    Oru::App::ReplyCallback callback;
};

class RecordingPushGiftApi final : public PushGiftApi {
public:
    // The log is borrowed and must outlive this object.
    explicit RecordingPushGiftApi(std::vector<SentGiftRequest>* log) : log_(log) {}

protected:
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message& request,
              Oru::App::ReplyCallback cb) override {
        SentGiftRequest s{endpoint.path, {}, std::move(cb)};
        // The cast picks out the one message type whose item ids are kept. Any other request is
        // still recorded, by its path.
        if (const auto* prop = dynamic_cast<const ::Client::PushGiftCheckPropRequest*>(&request))
            s.items.assign(prop->itemidlist().begin(), prop->itemidlist().end());
        log_->push_back(std::move(s));
    }

private:
    std::vector<SentGiftRequest>* log_;
};

// The architecture creates its own system and takes no arguments, so the log reaches Init through
// this pointer. It must be set before the start, and it is cleared again when the fixture ends.
inline std::vector<SentGiftRequest>* gSentLog = nullptr;

// The chapter system's function-unlock flag as the popup queue reads it.
class FunctionLockFlag final : public Common::IMainViewLockQueries {
public:
    // Keeps a pointer and not a value, so a change to the test's flag shows at the next query.
    explicit FunctionLockFlag(const bool* on) : on_(on) {}
    bool CheckMainViewBtnIsLock(std::int32_t) const override { return false; }
    bool IsShowingFunctionLockView() const override { return *on_; }

private:
    const bool* on_;
};

class PushGiftArchitecture : public Oru::Core::Architecture::Architecture<PushGiftArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<PushGiftModel>());
        auto system = std::make_shared<PushGiftSystem>();
        // The recorder goes in before the system is registered, so that the request sent during
        // the start is caught too.
        system->SetApi(std::make_unique<RecordingPushGiftApi>(gSentLog));
        RegisterSystem(system);
    }
};

struct GiftEntry {
    std::int32_t id = 0;
    double activated = kNow;
    bool popup = false;
    bool bought = false;
    std::int32_t count = 1;
    // Zero means the same id as the gift: an entry with id 2 and nothing else becomes gift 2 with
    // reward 2, count 1, activated at kNow.
    std::int32_t reward = 0;
};

inline ::Server::GetAlreadyPushGiftDataResponse GiftReply(const std::vector<GiftEntry>& entries) {
    ::Server::GetAlreadyPushGiftDataResponse r;
    for (const GiftEntry& e : entries) {
        ::Server::PushGiftData* d = r.add_pushgiftdatalist();
        d->set_giftid(e.id);
        d->set_activateunixtime(e.activated);
        d->set_isneedpopup(e.popup);
        d->set_isbuy(e.bought);
        d->set_count(e.count);
        d->set_rewardid(e.reward ? e.reward : e.id);
    }
    return r;
}

// The push-gift system alone over the shipped design data, a recording
// endpoint and a popup gate the test sets.
class PushGiftTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
        Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
        // The time is pinned ahead of the start, which would otherwise work with the real clock.
        Now(kNow);
        gSentLog = &sent;
        PushGiftArchitecture::Interface();
        PushGiftArchitecture::MakeSureArchitecture();
        auto& arch = PushGiftArchitecture::Interface();
        model = arch.GetModel<PushGiftModel>();
        system = arch.GetSystem<PushGiftSystem>();
        // Dropped so that tests can count their own requests from index 0.
        sent.clear();  // the daily check of the start
        PushGiftSystemHooks& h = system->Hooks;
        h.IsCanPay = [this] { return canPay; };
        h.IsAuditPassed = [this] { return auditPassed; };
        arch.RegisterUtility<Common::IMainViewLockQueries>(std::make_shared<FunctionLockFlag>(&functionLock));
        // This hook keeps its real implementation, so the functionLock flag travels through the
        // registered query. The other gate conditions are answered by lambdas that read the
        // fixture directly.
        h.IsShowFunctionLockView = PushGiftSystem::RealHooks(*system).IsShowFunctionLockView;
        h.IsGuideShowing = [this] { return guide; };
        h.CommonViewInitialized = [this] { return frame; };
        // Nothing is opened on screen; the gift's record is kept, in the order the popups were
        // asked for.
        h.OpenPopup = [this](std::shared_ptr<PushGiftPopupViewParam> p) { opened.push_back(p->Data); };
        redEvents = 0;
        red = arch.RegisterEvent<Common::PushGiftRedEvent>(
            [this](const Common::PushGiftRedEvent&) { ++redEvents; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is unregistered before the members go.
        if (red) red->Unregister();
        gSentLog = nullptr;
        EngineTest::TearDown();
    }

    static void Now(std::int64_t unixSeconds) {
        // Device clock and server time are moved together to the same instant, the first in
        // milliseconds and the second in seconds, so countdowns agree whichever one they read.
        Vell::DeviceClock::PinUnixMilliseconds(unixSeconds * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(unixSeconds));
    }
    // Hands the reply straight to the system's handler, without a request. The reply is a local,
    // so it lives only for the call.
    void Apply(const std::vector<GiftEntry>& entries) {
        const auto reply = GiftReply(entries);
        system->OnGetAlreadyPushGiftDataResponse(&reply);
    }
    // Ids come in the dictionary's own order; before a dictionary exists the result is empty.
    std::vector<std::int32_t> GiftIds() const {
        std::vector<std::int32_t> ids;
        if (model->PushGiftDict)
            for (const auto& [id, r] : *model->PushGiftDict) ids.push_back(id);
        return ids;
    }
    // Null both when there is no dictionary yet and when the id isn't in it. The pointer is
    // borrowed from the model, so it should be fetched again after the next Apply.
    const PushGiftDataInfo* Record(std::int32_t id) const {
        const PushGiftRecord* r = model->PushGiftDict ? model->PushGiftDict->Find(id) : nullptr;
        return r ? r->get() : nullptr;
    }

    PushGiftModel* model = nullptr;
    PushGiftSystem* system = nullptr;
    std::vector<SentGiftRequest> sent;
    std::vector<PushGiftRecord> opened;
    bool canPay = true, auditPassed = true, functionLock = false, guide = false;
    // Optional, so that a test can tell an empty value from false as well as from true.
    std::optional<bool> frame = true;
    int redEvents = 0;
    Oru::Core::EventSystems::UnregisterHandle red;
};

}  // namespace App::Runtime::Commerce::Test
