#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Oru/BuildSecrets.h"
#include "Vell/Platform/Native/NativeHost.h"

namespace Oru::App::Pay {

// The Quick channel where there is no native side: the desktop build and the
// tests. Logins and payments answer as scripted, on the next frame, through
// the SDK manager's callbacks; held ones wait for Deliver. It also stands in
// for the channel's server: a payment it accepts is first announced to the
// game server by a signed notice, as the channel's server would, and only then
// reported to the client.
class LocalQuickChannel final : public Vell::INativeObject {
public:
    static constexpr const char* ClassNameText = "LocalQuickChannel";
    enum class Outcome { Success, Failure, Cancel, Unreadable, Hold };
    struct Record {
        std::string method;
        std::vector<Vell::NativeValue> args;
    };

    const std::string& ClassName() const override;
    Vell::NativeValue Call(std::string_view method, std::span<const Vell::NativeValue> args) override;

    // Answers a held payment (by the order id it was paid for) or, with an
    // empty id, the oldest held one. False when nothing matches.
    bool DeliverPay(const std::string& cpOrderId, Outcome outcome);
    // Sends any callback text now, as the native side would.
    static void Send(std::string callbackName, std::string json);

    Outcome loginOutcome = Outcome::Success;
    Outcome payOutcome = Outcome::Success;
    bool isShowExitDialog = false;
    // The stable user id of the local login.
    std::string localUserId = "local-player";
    std::vector<Record> calls;
    std::vector<std::string> heldPayOrders;
    // The key the channel's notices are signed with; off, no notice is sent
    // and the server never learns of the payment.
    std::string noticeKey = Oru::BuildSecrets::kQuickPayNoticeKey;
    bool sendsNotice = true;

private:
    void AnswerLogin(Outcome outcome);
    void AnswerPay(const std::string& cpOrderId, Outcome outcome);
};

}  // namespace Oru::App::Pay
