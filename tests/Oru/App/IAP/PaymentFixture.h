/*
 * Sets up the payment manager against a scripted loopback server and records what it does.
 * Provider calls and game events go into one shared log, which makes their relative order
 * testable, while revenue reports go into a separate list. A test scripts replies with Answer,
 * starts the manager, waits with Processed, and then reads Actions and the log.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "tests/Oru/App/Net/TransportFixture.h"

namespace Oru::App::IAP::Test {

using Vell::Test::ScriptedReply;

// Builds a server-side record. The defaults of 600 cents and "pkg1" are what the status tests
// later expect in the revenue report.
inline ::Oru::TransactionInfo Tx(const std::string& id, ::Oru::TransactionStatus status, int cents = 600,
                                 const std::string& packageId = "pkg1") {
    ::Oru::TransactionInfo t;
    t.set_id(id);
    t.set_status(status);
    t.set_cents(cents);
    t.set_productid("p1");
    t.set_packageid(packageId);
    t.set_channel(::Oru::PayChannel_QuickAndroidPay);
    return t;
}

// Records what the payment manager asks of its channel.
class ScriptedProvider final : public IProvider {
public:
    // Keeps a reference to the fixture's log, so the fixture must outlive the provider.
    explicit ScriptedProvider(std::vector<std::string>& log) : log_(log) {}
    ::Oru::PayChannel PayChannel() const override { return ::Oru::PayChannel_QuickAndroidPay; }
    std::string BeforeBuy(const TransactionPtr&) override { return "client-data"; }
    // Writes all parts of the order in one entry, such as "pay:t9:pkgA:server-data".
    void PurchaseItem(const Item& item, const TransactionPtr& t, const std::string& extraInfo) override {
        log_.push_back("pay:" + t->transactionId + ":" + item.packageId + ":" + extraInfo);
    }
    void Enumerate(std::vector<Item>&) override {}
    void Verify(const TransactionPtr& t) override { log_.push_back("verify:" + t->transactionId); }
    void Complete(const TransactionPtr& t) override { log_.push_back("complete:" + t->transactionId); }
    void OnPayCallbackFromServer(const std::string&) override {}
    std::string GetPayload(const TransactionPtr&) override { return {}; }

private:
    std::vector<std::string>& log_;
};

// Copies each revenue report into the fixture's list, so a test can count them and look at their
// fields.
class RecordingStats final : public Stats::IStats {
public:
    explicit RecordingStats(std::vector<Stats::PayEventData>& pays) : pays_(pays) {}
    void TrackPay(const Stats::PayEventData& data) override { pays_.push_back(data); }

private:
    std::vector<Stats::PayEventData>& pays_;
};

// The payment manager over a scripted loopback server; `processed` counts
// the replies the client has taken in, so a test knows when a step is done.
class PaymentTest : public Oru::App::Test::TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        account = StoredAccount{7, "tok"};
        // The provider is added before Startup, so it is in place when the service comes up.
        Stats::StatsService::Instance()->AddProvider(std::make_unique<RecordingStats>(pays));
        Stats::StatsService::Instance()->Startup().Forget();
        // Counts Result replies whatever their code, so a refused request moves the count on too.
        resultSub = ApiManager::SubscribeProtoMsg<::Oru::Result>([this](const ProtoMsgPtr&) { ++processed; });
        using Core::EventSystems::TypeEventSystem;
        subs.push_back(TypeEventSystem::Global().Register<GetRewardEvent>([this](const GetRewardEvent& e) {
            log.push_back("reward-event:" + e.ProductId + ":" + e.PackageId);
        }));
        subs.push_back(
            TypeEventSystem::Global().Register<PurchaseStatusEvent>([this](const PurchaseStatusEvent& e) {
                log.push_back("status-event:" + e.clientTransaction->transactionId);
            }));
        pm = PaymentManager::Instance();
        pm->Initialize("7", "");
        // Added after Initialize, so that the scripted provider serves the QuickAndroidPay orders.
        pm->IapManager()->AddProvider(std::make_unique<ScriptedProvider>(log));
    }

    // Scripts the reply for one payment action. Calling it again for the same action changes the
    // answer from then on.
    void Answer(const std::string& action, int code,
                const std::function<void(::Server::ServerMessage&)>& fill = {}) {
        server.On("POST", "/api/v1/Payment/" + action,
                  ScriptedReply::Ok(Oru::App::Test::Reply(code, 0, fill)));
    }

    // The actions asked of the server, in order, without the path's head.
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        // Keeps what follows the last slash: "/api/v1/Payment/BuyProduct" gives "BuyProduct".
        for (const auto& r : server.Requests()) out.push_back(r.path.substr(r.path.rfind('/') + 1));
        return out;
    }

    // Steps until `n` replies were taken in and the client has moved on.
    bool Processed(int n) {
        // The count runs from SetUp and is not reset between calls, so a second run of three
        // replies is awaited with 6. The two frames of zero length let the client act on the last
        // reply without moving its timers.
        const bool ok = Until([&] { return processed >= n; });
        Frames(2, 0.0f);
        return ok;
    }

    Vell::Ref<PaymentManager> pm;
    std::vector<std::string> log;
    std::vector<Stats::PayEventData> pays;
    int processed = 0;
    Core::EventSystems::UnregisterHandle resultSub;
    std::vector<Core::EventSystems::UnregisterHandle> subs;
};

}  // namespace Oru::App::IAP::Test
