/*
 * Declares payment providers for several pay channels on one shared base, which keeps the current
 * transaction, its item and the config. The base gives default answers to the IProvider calls, so
 * a provider overrides the steps where its channel differs. An order comes in through BeforeBuy
 * and PurchaseItem, and a channel's answer comes in later through methods such as OnPayResult, as
 * a plain code or as JSON. Because such a code carries no order id, it can only be applied to the
 * transaction held at that moment.
 */
#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oru/App/IAP/Config.h"
#include "Oru/App/IAP/IProvider.h"

namespace Oru::App::IAP::Internal {

// The providers of the channels the factory does not create in this build.
// Each holds at most one transaction with its channel.
class HeldProvider : public IProvider {
public:
    explicit HeldProvider(std::shared_ptr<Config> config);
    ~HeldProvider() override;

    void Enumerate(std::vector<Item>& items) override;
    // PaymentManager calls Verify before each VerifyPay request, so an override runs once per
    // attempt, not once per transaction.
    void Verify(const TransactionPtr&) override {}
    // Release runs without comparing the argument with mCurrent, which relies on there being one
    // held transaction at a time.
    void Complete(const TransactionPtr&) override { Release(); }
    void OnPayCallbackFromServer(const std::string&) override {}
    std::string GetPayload(const TransactionPtr&) override { return {}; }

    // Returns a reference to the member, so what the caller sees changes with mCurrent. Copy the
    // pointer to keep the transaction beyond the next change.
    const TransactionPtr& Current() const { return mCurrent; }

protected:
    // `text` is a borrowed pointer and the list passed to OnResult is a temporary, so neither may
    // be kept after that call unless the text is a string literal.
    struct FailText {
        int code;
        const char* text;
    };
    // 0 verifies the held transaction, a code in `failures` (or any other
    // non-zero code, with `otherText`) reports it failed, `cancelCode` cancelled.
    void OnResult(int code, std::initializer_list<FailText> failures, const char* otherText,
                  std::optional<int> cancelCode = std::nullopt);
    void Hold(const Item& item, const TransactionPtr& t);
    void Release();
    // The reports of a still-held transaction when a new one starts.
    void ReportHeldAsPaid();

    // Shared with the manager and the other providers; its callbacks carry results back to
    // PaymentManager.
    std::shared_ptr<Config> mConfig;
    TransactionPtr mCurrent;
    // An empty optional means that no item is held. It is a copy, so a refreshed product list does
    // not affect it.
    std::optional<Item> mCurrentItem;
    // Lets SDK listeners outlive the provider safely.
    std::shared_ptr<HeldProvider*> _self;
};

class WeChatSDKProvider final : public HeldProvider {
public:
    static std::unique_ptr<IProvider> Create(std::shared_ptr<Config> config);
    explicit WeChatSDKProvider(std::shared_ptr<Config> config);
    ::Oru::PayChannel PayChannel() const override { return ::Oru::PayChannel_WeChatPay; }
    // Runs before the server has created the order, so the transaction has its user and channel
    // but no id yet.
    std::string BeforeBuy(const TransactionPtr& t) override;
    // Receives the same transaction object as BeforeBuy, now with its id and record, and the extra
    // info from the server's reply.
    void PurchaseItem(const Item& item, const TransactionPtr& t, const std::string& extraInfo) override;
    void OnPayResult(int code);
};

class AlipaySDKProvider final : public HeldProvider {
public:
    static std::unique_ptr<IProvider> Create(std::shared_ptr<Config> config);
    explicit AlipaySDKProvider(std::shared_ptr<Config> config);
    ::Oru::PayChannel PayChannel() const override { return ::Oru::PayChannel_Alipay; }
    void PurchaseItem(const Item& item, const TransactionPtr& t, const std::string& extraInfo) override;
    void OnPayResult(int code);
};

class AppleProvider final : public HeldProvider {
public:
    static constexpr const char* Name = "itunes";
    static std::unique_ptr<IProvider> Create(std::shared_ptr<Config> config);
    explicit AppleProvider(std::shared_ptr<Config> config);
    ::Oru::PayChannel PayChannel() const override { return ::Oru::PayChannel_AppleIAP; }
    void PurchaseItem(const Item&, const TransactionPtr&, const std::string&) override {}
    // The list arrives later through OnEnumerateResult, so this override cannot rely on having the
    // products by the time it returns.
    void Enumerate(std::vector<Item>& items) override;
    // The SDK's purchase result (a CbData record).
    void OnPurchaseResult(const std::string& json);
    // The SDK's product list: a JSON array of objects with "productIdentifier".
    void OnEnumerateResult(const std::string& json);

private:
    bool enumerated_ = false;
    // Does not own the list: the vector belongs to the caller of Enumerate and has to exist for as
    // long as this pointer is used. PaymentManager passes its Payouts member rather than a local.
    std::vector<Item>* pendingItems_ = nullptr;
};

class IAPByteMinigameProvider final : public HeldProvider {
public:
    static std::unique_ptr<IProvider> Create(std::shared_ptr<Config> config);
    using HeldProvider::HeldProvider;
    ::Oru::PayChannel PayChannel() const override { return ::Oru::PayChannel_ByteMinigamePay; }
    std::string BeforeBuy(const TransactionPtr& t) override;
    void PurchaseItem(const Item&, const TransactionPtr&, const std::string&) override {}
    // May run several times for one order, because the verification loop calls it again on each
    // retry.
    void Verify(const TransactionPtr& t) override;
    void OnPayResult(int code);
};

class IAPWaChatMinigameProvider final : public HeldProvider {
public:
    static std::unique_ptr<IProvider> Create(std::shared_ptr<Config> config);
    using HeldProvider::HeldProvider;
    ::Oru::PayChannel PayChannel() const override { return ::Oru::PayChannel_WeChatMinigamePay; }
    std::string BeforeBuy(const TransactionPtr& t) override;
    void PurchaseItem(const Item& item, const TransactionPtr& t, const std::string& extraInfo) override;
    void Verify(const TransactionPtr& t) override;
    void OnPayResult(int code);
};

class IAPU8ServerProvider final : public HeldProvider {
public:
    static std::unique_ptr<IProvider> Create(std::shared_ptr<Config> config);
    using HeldProvider::HeldProvider;
    ::Oru::PayChannel PayChannel() const override { return ::Oru::PayChannel_U8ServerPay; }
    std::string BeforeBuy(const TransactionPtr& t) override;
    // Ignores the server's extra info and just holds the order. This class takes no client-side
    // result, so there is no OnPayResult to match.
    void PurchaseItem(const Item& item, const TransactionPtr& t, const std::string&) override {
        Hold(item, t);
    }
    void Verify(const TransactionPtr& t) override;
};

class IAPU8AndroidProvider final : public HeldProvider {
public:
    static std::unique_ptr<IProvider> Create(std::shared_ptr<Config> config);
    explicit IAPU8AndroidProvider(std::shared_ptr<Config> config);
    ::Oru::PayChannel PayChannel() const override { return ::Oru::PayChannel_U8AndroidPay; }
    std::string BeforeBuy(const TransactionPtr& t) override;
    // Holding the order here is what lets a later OnPayResult, which gets just a code, find its
    // transaction.
    void PurchaseItem(const Item& item, const TransactionPtr& t, const std::string&) override {
        Hold(item, t);
    }
    void Verify(const TransactionPtr& t) override;
    void OnPayResult(int code);
};

// Asks for verification without any channel payment; for development only.
class DebugProvider final : public HeldProvider {
public:
    // Its channel is PayChannel_None, the value Manager::ProviderChannel also returns when there
    // is no active provider, so that value alone does not tell the two cases apart.
    static std::unique_ptr<IProvider> Create(std::shared_ptr<Config> config);
    using HeldProvider::HeldProvider;
    ::Oru::PayChannel PayChannel() const override { return ::Oru::PayChannel_None; }
    void PurchaseItem(const Item& item, const TransactionPtr& t, const std::string& extraInfo) override;
};

}  // namespace Oru::App::IAP::Internal
