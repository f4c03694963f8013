#pragma once
#include <memory>

#include "App/Protobuf/Oru.pb.h"

namespace Oru::App::Events {

// The framework's events of the entry screen, the login and the settings
// screen, sent on the global event system.

// The entry screen asks for a login.
struct StartLoginEvent {};
// A login the server accepted.
struct LoginSuccessEvent {
    bool isNewUser = false;
};
// A login the server refused; the entry screen enables its button again.
struct LoginFailureEvent {};
// The entry screen is up.
struct ShowEntryViewEvent {};
// A redeemed gift code, with the server's reply.
struct GiftPackCodeExchangeEvent {
    std::shared_ptr<const ::Oru::UseGiftPackCodeReply> data;
};
// The application's life cycle as the platform reports it (Monitor sends them).
struct ApplicationFocusEvent {};
struct ApplicationBlurEvent {};
// Paused: another application, or on the desktop another window, is in front.
struct EnterBackgroundEvent {};
// The application resumed from pause.
struct EnterForegroundEvent {};
struct ApplicationQuitEvent {};

}  // namespace Oru::App::Events
