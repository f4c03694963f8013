/*
 * Runs a purchase from the product list to the completed order. Purchase creates the order on the
 * server and passes it to the channel's provider, whose callback then starts Verify;
 * RecoverUnfinishTransaction starts the same run for orders the server still lists. Verify moves
 * the server's record from Create through Pay and SendReward to Complete, and _transactions keeps
 * a second run from starting for the same id. The work is done in coroutines that hold a Ref to
 * the component and test it after a wait, since the manager may be gone by then. Results reach the
 * rest of the app as events on the global bus.
 */
#include "Oru/App/IAP/PaymentManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>

#include "App/Protobuf/Envelope.h"
#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace Oru::App::IAP {

namespace {

using ::App::Runtime::Protocol::Find;
using Core::EventSystems::TypeEventSystem;

// A request the transport refuses ends like an error reply.
Vell::Task<ReplyPtr> Safe(Vell::Task<ReplyPtr> request) {
    try {
        co_return co_await request;
    } catch (const Vell::OperationCanceled&) {
        // Cancellation has to end the waiting coroutine as well. As a null reply it would look
        // like a failed request, which Verify retries.
        throw;
    } catch (const std::exception& e) {
        Vell::Log::Error(std::string("Payment request failed: ") + e.what());
    }
    // Code turns this null into ErrorCode_Fail, so callers handle a refused request and an error
    // reply in one place.
    co_return nullptr;
}

int Code(const ReplyPtr& sm) {
    // A reply without its result reads as code 0, as every reply does.
    return sm ? static_cast<int>(sm->result().errcode()) : static_cast<int>(::Oru::ErrorCode_Fail);
}

std::string CodeName(int code) {
    if (!::Oru::ErrorCode_IsValid(code)) return std::to_string(code);
    std::string name = ::Oru::ErrorCode_Name(static_cast<::Oru::ErrorCode>(code));
    constexpr std::string_view prefix = "ErrorCode_";
    // ErrorCode_Fail becomes "Fail"; a name without the prefix stays whole.
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    return name;
}

::Oru::TransactionStatus Status(const TransactionPtr& t) {
    // A transaction without a record counts as not yet paid.
    return t->transactionInfo ? t->transactionInfo->status() : ::Oru::TransactionStatus_Create;
}

template <class Resp>
std::shared_ptr<const ::Oru::TransactionInfo> RecordOf(const ReplyPtr& sm) {
    if (!sm) return nullptr;
    const std::shared_ptr<const Resp> resp = Find<Resp>(sm);
    if (!resp || !resp->has_transactioninfo()) return nullptr;
    // This shared_ptr points at the record inside the response but shares ownership of the whole
    // response, so the record stays valid without being copied.
    return {resp, &resp->transactioninfo()};
}

}  // namespace

// Gives coroutines a reference they can test with IsAlive after a wait, which a raw `this` would
// not allow.
Vell::Ref<PaymentManager> PaymentManager::Self() {
    return gameObject()->GetComponent<PaymentManager>();
}

void PaymentManager::Initialize(std::string userID, std::string openID) {
    Payouts.clear();
    _transactions.clear();
    // A later call just clears the two lists; the config and the providers of the first call stay.
    if (_iapManager) return;
    _config = std::make_shared<Config>();
    _config->userID = std::move(userID);
    _config->openID = std::move(openID);
    // The callbacks must not keep the manager alive: it owns them.
    std::weak_ptr<PaymentManager*> weak = _alive;
    // Each callback goes through this wrapper and does nothing once the manager is gone.
    auto call = [weak](auto&& f) {
        if (auto self = weak.lock()) f(**self);
    };
    _config->OnEnumerate = [call] { call([](PaymentManager& m) { m.OnEnumerate(); }); };
    _config->Verify = [call](TransactionPtr t) {
        call([&](PaymentManager& m) { m.OnVerify(std::move(t)); });
    };
    _config->OnPurchaseFailed = [call](std::string error, TransactionPtr t) {
        call([&](PaymentManager& m) { m.OnPurchaseFailed(std::move(error), std::move(t)); });
    };
    _config->OnPurchaseCanceled = [call](TransactionPtr t) {
        call([&](PaymentManager& m) { m.OnPurchaseCanceled(std::move(t)); });
    };
    _config->OnPurchaseNoResult = [call](std::function<void()> continuation) {
        call([&](PaymentManager& m) { m.OnPurchaseNoResult(std::move(continuation)); });
    };
    // Created last, so that the providers built in its constructor receive a config whose
    // callbacks are already set.
    _iapManager = std::make_unique<Manager>(_config);
}

Vell::Task<bool> PaymentManager::UpdateProducts() {
    return RunUpdateProducts(Self());
}

Vell::Task<bool> PaymentManager::RunUpdateProducts(Vell::Ref<PaymentManager> self) {
    const ReplyPtr sm = co_await Safe(Api::PaymentApi::Instance().GetAllProducts());
    // On a failed request the previous product list stays usable.
    if (!self.IsAlive() || Code(sm) != ::Oru::ErrorCode_Success) co_return false;
    // Cleared before the body is checked, so a success reply without a body leaves an empty list
    // and returns false.
    self->Payouts.clear();
    const auto resp = Find<::Oru::GetAllProductsResp>(sm);
    if (!resp) co_return false;
    for (const ::Oru::ProductInfo& info : resp->productdatalist()) {
        Item item;
        item.InitData(info);
        self->Payouts.push_back(std::move(item));
    }
    // The providers work directly on Payouts, and OnEnumerate may erase from that same vector
    // during this call. A provider must therefore finish its own loop over the items before it
    // fires the callback.
    if (self->_iapManager) self->_iapManager->Enumerate(self->Payouts);
    co_return true;
}

void PaymentManager::OnEnumerate() {
    // Items start with valid = false, so a product stays when a provider has marked it.
    std::erase_if(Payouts, [](const Item& i) { return !i.valid; });
}

void PaymentManager::ChangeProvider(::Oru::PayChannel channel) {
    if (_iapManager) _iapManager->ChangeProvider(channel);
}

void PaymentManager::VerifyPayout(const TransactionPtr& t) {
    if (_iapManager) _iapManager->Verify(t);
}

bool PaymentManager::PurchaseOffer(std::int32_t userId, std::string productId, std::string packageId,
                                   std::string rewards, std::int32_t price) {
    // The price in cents must match as well as the id: an offer at 600 does not find a product
    // listed at 1200, and no request is sent.
    const auto it = std::find_if(Payouts.begin(), Payouts.end(),
                                 [&](const Item& i) { return i.productId == productId && i.cents == price; });
    if (it == Payouts.end()) return false;
    // The package and rewards go on a copy, so they do not stick to the listed product, and the
    // list may be refreshed while the purchase is running.
    Item clone = it->Clone();
    clone.packageId = std::move(packageId);
    clone.rewards = std::move(rewards);
    Purchase(Self(), userId, std::move(clone)).Forget();
    // True means that the purchase was started, not that it was paid.
    return true;
}

Vell::Task<void> PaymentManager::Purchase(Vell::Ref<PaymentManager> self, std::int32_t userId, Item item) {
    if (!self->_iapManager) co_return;
    auto t = std::make_shared<ClientTransaction>();
    t->userId = userId;
    // Has to be set before BeforeBuy, because Manager finds the provider by the transaction's
    // channel.
    t->channel = self->_iapManager->ProviderChannel();
    ::Oru::BuyProductReq req;
    req.set_cents(item.cents);
    req.set_productid(item.productId);
    req.set_packageid(item.packageId);
    req.set_channel(t->channel);
    req.set_extrainfo(self->_iapManager->BeforeBuy(t));
    req.set_gameid("");
    req.set_rewards(item.rewards);

    const ReplyPtr sm = co_await Safe(Api::PaymentApi::Instance().BuyProduct(std::move(req)));
    if (!self.IsAlive()) co_return;
    const int code = Code(sm);
    const auto resp = sm ? Find<::Oru::BuyProductResp>(sm) : nullptr;
    if (code != ::Oru::ErrorCode_Success) {
        Vell::Log::Error(fmt::format("ErrorCode: {}  ErrorMessage: {}", CodeName(code),
                                     sm && sm->has_result() ? sm->result().errmsg() : std::string()));
        co_return;
    }
    if (!resp || !resp->has_transactioninfo()) co_return;
    // The id and record are filled in before the event, as subscribers receive this same object.
    t->transactionId = resp->transactioninfo().id();
    t->transactionInfo = resp->transactioninfo();
    TypeEventSystem::Global().Send(PurchaseStatusEvent{t});
    // A subscriber may have destroyed the manager while handling the event.
    if (!self.IsAlive()) co_return;
    self->_iapManager->PurchaseItem(item, t, resp->extrainfo());
}

bool PaymentManager::IsPending(const std::string& transactionId) const {
    return std::any_of(_transactions.begin(), _transactions.end(),
                       [&](const TransactionPtr& p) { return p->transactionId == transactionId; });
}

void PaymentManager::StartVerify(TransactionPtr t) {
    // Listed before the run starts, so a repeated callback for the same id is already refused by
    // IsPending, and a run that ends at once finds its entry to remove.
    _transactions.push_back(t);
    Verify(Self(), std::move(t)).Forget();
}

void PaymentManager::OnVerify(TransactionPtr t) {
    if (!t) return;
    // A channel may report the same payment more than once; a second report during a run is
    // dropped here.
    if (!_iapManager || IsPending(t->transactionId)) return;
    StartVerify(std::move(t));
}

void PaymentManager::OnPurchaseFailed(std::string /*error*/, TransactionPtr t) {
    TypeEventSystem::Global().Send(PurchaseStatusEvent{std::move(t)});
}

void PaymentManager::OnPurchaseCanceled(TransactionPtr t) {
    TypeEventSystem::Global().Send(PurchaseStatusEvent{std::move(t)});
}

void PaymentManager::OnPurchaseNoResult(std::function<void()> continuation) {
    (void)continuation;
}

void PaymentManager::Remove(const TransactionPtr& t) {
    // Compares the objects, not the ids, so another transaction object with an equal id would
    // stay.
    std::erase_if(_transactions, [&](const TransactionPtr& p) { return p == t; });
}

void PaymentManager::ReportPay(const ::Oru::TransactionInfo& before, bool isFirstPay) {
    // insert reports false for an id seen before, so an order whose reward step runs again is not
    // counted twice.
    if (!_reportedPays.insert(before.id()).second) return;
    Vell::Ref<Stats::StatsService> stats = Stats::StatsService::Instance();
    if (!stats.IsAlive()) return;
    Stats::PayEventData data;
    data.payAmount = before.cents();
    data.orderId = before.id();
    data.payReason = before.packageid();
    data.payChannel = static_cast<Stats::PayChannel>(before.channel());
    data.quantity = 1;
    data.isFirstPay = isFirstPay;
    stats->TrackPay(data);
}

void PaymentManager::RecoverUnfinishTransaction(std::int64_t userId) {
    // Before Initialize there is no provider to verify with.
    if (!_iapManager) return;
    RunRecover(Self(), userId).Forget();
}

Vell::Task<void> PaymentManager::RunRecover(Vell::Ref<PaymentManager> self, std::int64_t userId) {
    const ReplyPtr sm = co_await Safe(Api::PaymentApi::Instance().GetAllPayTransaction());
    if (!self.IsAlive() || !sm) co_return;
    const auto resp = Find<::Oru::GetAllPayTransactionResp>(sm);
    if (!resp) co_return;
    // The transaction carries a 32-bit id; one past that range is not cut to another user's.
    const bool fits = userId >= std::numeric_limits<std::int32_t>::min() &&
                      userId <= std::numeric_limits<std::int32_t>::max();
    // 2147483647 still fits and is kept, while 2147483648 does not and becomes 0.
    const std::int32_t recovered = fits ? static_cast<std::int32_t>(userId) : 0;
    for (const ::Oru::TransactionInfo& info : resp->transactions()) {
        if (self->IsPending(info.id())) continue;
        auto t = std::make_shared<ClientTransaction>();
        t->transactionId = info.id();
        // With the record already here, Verify skips its first request and continues from the
        // status the server gave.
        t->transactionInfo = info;
        t->userId = recovered;
        self->StartVerify(std::move(t));
        // The run may send events before it first waits, and a subscriber may destroy the manager.
        if (!self.IsAlive()) co_return;
    }
}

// Only verification is retried, on the table and in the game's scaled time,
// as every other wait of the frame loop. A run that stops early
// leaves its transaction in the list, so no second run starts for it before
// the manager is initialised again.
Vell::Task<void> PaymentManager::Verify(Vell::Ref<PaymentManager> self, TransactionPtr t) {
    // A transaction without a record first has it fetched, because the status decides where the
    // steps below begin.
    if (!t->transactionInfo) {
        const ReplyPtr sm =
            co_await Safe(Api::PaymentApi::Instance().GetUserPayTransaction(t->transactionId));
        if (!self.IsAlive()) co_return;
        const auto record = RecordOf<::Oru::GetUserPayTransactionResp>(sm);
        if (Code(sm) != ::Oru::ErrorCode_Success || !record) co_return;
        t->transactionInfo = *record;
    }

    // Applies to unpaid orders. One recovered in Pay or SendReward skips the loop and resumes at
    // its own step.
    while (Status(t) == ::Oru::TransactionStatus_Create && t->CheckRetry()) {
        // Called before the request, so that a payload the provider puts on the transaction goes
        // out with it.
        self->_iapManager->Verify(t);
        const ReplyPtr sm =
            co_await Safe(Api::PaymentApi::Instance().VerifyPay(t->transactionId, t->payload));
        if (!self.IsAlive()) co_return;
        const int code = Code(sm);
        if (code == ::Oru::ErrorCode_Success) {
            const auto record = RecordOf<::Oru::VerifyTransactionResp>(sm);
            if (!record) co_return;
            t->transactionInfo = *record;
            break;
        }
        if (code == ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans) {
            // The order was settled elsewhere, so the provider can let go of it. It stays in
            // _transactions, which keeps the id from being verified again.
            self->_iapManager->Complete(t);
            co_return;
        }
        // The interval is read before retryCount goes up, so the first wait uses the starting
        // count.
        co_await Vell::Delay(static_cast<float>(t->RetryInterval()));
        if (!self.IsAlive()) co_return;
        ++t->retryCount;
    }

    if (Status(t) == ::Oru::TransactionStatus_Pay) {
        // A copy, because the record is replaced below and the statistics need the order as it was
        // before the reward.
        const ::Oru::TransactionInfo before = *t->transactionInfo;
        const ReplyPtr sm = co_await Safe(Api::PaymentApi::Instance().DoReward(t->transactionId));
        if (!self.IsAlive()) co_return;
        bool isFirstPay = false;
        if (const auto update = sm ? Find<::Server::UpdatePlayerInfoDataResponse>(sm) : nullptr)
            isFirstPay = update->has_accumulatedcount() && update->accumulatedcount() == 1;
        // Reported whatever the reward reply says: status Pay already means that the money was
        // taken.
        self->ReportPay(before, isFirstPay);
        if (Code(sm) == ::Oru::ErrorCode_Success) {
            const auto record = RecordOf<::Oru::DoRewardResp>(sm);
            if (!record) co_return;
            t->transactionInfo = *record;
            // The reward event belongs to this step, so an order recovered in SendReward goes
            // straight to CompletePay without sending it.
            if (record->status() == ::Oru::TransactionStatus_SendReward) {
                TypeEventSystem::Global().Send(GetRewardEvent{record->productid(), {}, record->packageid()});
                if (!self.IsAlive()) co_return;
            }
        }
    }

    if (Status(t) == ::Oru::TransactionStatus_SendReward) {
        const ReplyPtr sm = co_await Safe(Api::PaymentApi::Instance().CompletePay(t->transactionId));
        if (!self.IsAlive()) co_return;
        const auto record = RecordOf<::Oru::CompletePayResp>(sm);
        if (!record) co_return;
        t->transactionInfo = *record;
    }

    // An order that ran out of retries arrives here still in Create. Its provider is not told to
    // complete it, but it leaves the list, so a later recovery can try it again.
    if (Status(t) == ::Oru::TransactionStatus_Complete) self->_iapManager->Complete(t);
    self->Remove(t);
}

}  // namespace Oru::App::IAP
