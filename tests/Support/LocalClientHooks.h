#pragma once

#include <functional>
#include <optional>

#include "Oru/App/Net/ApiManager.h"

namespace Oru::Test {

// The hooks a client on this machine talks to the play server with: a fixed
// identity the play server accepts, and the caller's account.
inline Oru::App::TransportHooks LocalClientHooks(
    std::function<std::optional<Oru::App::StoredAccount>()> account) {
    Oru::App::TransportHooks hooks;
    hooks.identity = [] {
        Oru::App::ClientIdentity id;
        id.version = "1.0.0";
        id.appIdentifier = "com.oru.local";
        return id;
    };
    hooks.account = std::move(account);
    return hooks;
}

}  // namespace Oru::Test
