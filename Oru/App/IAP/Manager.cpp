/*
 * Creates the providers for the known channels and forwards each call to the one registered for
 * the transaction's own channel. The active provider merely decides which channel a new purchase
 * is given, through ProviderChannel. Switching it therefore leaves orders already under way with
 * their own provider. The map owns the providers and _provider borrows from it.
 */
#include "Oru/App/IAP/Manager.h"

#include "Oru/App/IAP/Internal/IAPQuickAndroidProvider.h"

namespace Oru::App::IAP {

std::unique_ptr<IProvider> ProviderFactory::Create(std::shared_ptr<Config> config, ::Oru::PayChannel payWay) {
    if (payWay == ::Oru::PayChannel_QuickAndroidPay)
        return Internal::IAPQuickAndroidProvider::Create(std::move(config));
    // Null marks a channel with no provider here; the constructor skips it.
    return nullptr;
}

Manager::Manager(std::shared_ptr<Config> config) : _config(std::move(config)) {
    for (int c = ::Oru::PayChannel_MIN; c <= ::Oru::PayChannel_MAX; ++c) {
        // Enum numbers may have gaps between MIN and MAX, and those are not channels.
        if (!::Oru::PayChannel_IsValid(c)) continue;
        if (auto p = ProviderFactory::Create(_config, static_cast<::Oru::PayChannel>(c)))
            AddProvider(std::move(p));
    }
}

void Manager::AddProvider(std::unique_ptr<IProvider> provider) {
    const ::Oru::PayChannel channel = provider->PayChannel();
    // Must be worked out before the slot is assigned: the assignment destroys the old provider,
    // and _provider would then dangle.
    const bool wasActive = _provider && _provider->PayChannel() == channel;
    auto& slot = _providerDic[channel];
    slot = std::move(provider);
    // The first provider added becomes active, and a replaced active one is swapped for its
    // successor.
    if (!_provider || wasActive) _provider = slot.get();
}

IProvider* Manager::Provider(::Oru::PayChannel channel) const {
    const auto it = _providerDic.find(channel);
    return it == _providerDic.end() ? nullptr : it->second.get();
}

::Oru::PayChannel Manager::ProviderChannel() const {
    return _provider ? _provider->PayChannel() : ::Oru::PayChannel_None;
}

void Manager::ChangeProvider(::Oru::PayChannel channel) {
    if (IProvider* p = Provider(channel)) _provider = p;
}

// Null for a null transaction or an unregistered channel; callers then do nothing or return an
// empty string.
IProvider* Manager::For(const TransactionPtr& t) const {
    return t ? Provider(t->channel) : nullptr;
}

std::string Manager::BeforeBuy(const TransactionPtr& t) {
    IProvider* p = For(t);
    return p ? p->BeforeBuy(t) : std::string();
}
void Manager::Verify(const TransactionPtr& t) {
    if (IProvider* p = For(t)) p->Verify(t);
}
void Manager::PurchaseItem(const Item& item, const TransactionPtr& t, const std::string& extraInfo) {
    if (IProvider* p = For(t)) p->PurchaseItem(item, t, extraInfo);
}
void Manager::Complete(const TransactionPtr& t) {
    if (IProvider* p = For(t)) p->Complete(t);
}
void Manager::OnPayCallbackFromServer(const TransactionPtr& t) {
    if (IProvider* p = For(t)) p->OnPayCallbackFromServer(t->transactionId);
}
std::string Manager::GetPayload(const TransactionPtr& t) {
    IProvider* p = For(t);
    return p ? p->GetPayload(t) : std::string();
}

void Manager::Enumerate(std::vector<Item>& items) {
    // The providers share one vector, so a later one sees the changes of those before it.
    for (int c = ::Oru::PayChannel_MIN; c <= ::Oru::PayChannel_MAX; ++c)
        if (::Oru::PayChannel_IsValid(c)) Enumerate(static_cast<::Oru::PayChannel>(c), items);
}

void Manager::Enumerate(::Oru::PayChannel channel, std::vector<Item>& items) {
    if (IProvider* p = Provider(channel)) p->Enumerate(items);
}

}  // namespace Oru::App::IAP
