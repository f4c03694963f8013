#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Oru/App/IAP/Config.h"
#include "Oru/App/IAP/IProvider.h"

namespace Oru::App::IAP {

// The provider registry. Every forwarding call is addressed by the channel
// of the transaction it is given; a channel without a provider does nothing.
class Manager {
public:
    explicit Manager(std::shared_ptr<Config> config);

    ::Oru::PayChannel ProviderChannel() const;
    // An unregistered channel changes nothing.
    void ChangeProvider(::Oru::PayChannel channel);

    std::string BeforeBuy(const TransactionPtr& t);
    void Verify(const TransactionPtr& t);
    void PurchaseItem(const Item& item, const TransactionPtr& t, const std::string& extraInfo);
    void Complete(const TransactionPtr& t);
    void OnPayCallbackFromServer(const TransactionPtr& t);
    std::string GetPayload(const TransactionPtr& t);
    // Every channel in ascending order.
    void Enumerate(std::vector<Item>& items);
    void Enumerate(::Oru::PayChannel channel, std::vector<Item>& items);

    // Tests put a scripted provider in place of the factory's.
    void AddProvider(std::unique_ptr<IProvider> provider);
    IProvider* Provider(::Oru::PayChannel channel) const;
    const std::shared_ptr<Config>& GetConfig() const { return _config; }

private:
    IProvider* For(const TransactionPtr& t) const;

    std::shared_ptr<Config> _config;
    std::map<::Oru::PayChannel, std::unique_ptr<IProvider>> _providerDic;
    IProvider* _provider = nullptr;
};

class ProviderFactory {
public:
    static std::unique_ptr<IProvider> Create(std::shared_ptr<Config> config, ::Oru::PayChannel payWay);
};

}  // namespace Oru::App::IAP
