#include "Oru/App/Pay/LocalQuickChannel.h"

#include <algorithm>

#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Pay/QuickAndroidRecords.h"
#include "Oru/App/Pay/QuickAndroidSDKManager.h"
#include "Oru/App/Pay/QuickPayNotice.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Http/Http.h"

namespace Oru::App::Pay {

namespace {

Vell::Task<void> SendNextFrame(std::string callbackName, std::string json) {
    co_await Vell::NextFrame();
    LocalQuickChannel::Send(std::move(callbackName), std::move(json));
}

// The client hears of the payment after the server, as with the real channel;
// a notice the server refuses leaves the order unpaid there, and the client's
// verification then fails as it should.
Vell::Task<void> NoticeThenSend(std::string key, std::string cpOrderId, std::string json) {
    Vell::HttpRequest req;
    req.method = "POST";
    req.url = ApiManager::BaseAddress() + std::string(kQuickPayNoticePath);
    req.headers = {{"Content-Type", "application/json"}};
    req.body = ToJson(MakeQuickPayNotice(key, std::move(cpOrderId)));
    req.connectTimeout = ApiManager::Settings().connectTimeoutSeconds;
    req.timeout = ApiManager::Settings().timeoutSeconds;
    const Vell::HttpResponse resp = co_await Vell::Http::SendAsync(std::move(req));
    if (!resp.IsSuccess())
        Vell::Log::Warning("Local channel: the server refused the paid notice (status " +
                           std::to_string(resp.status) + ")");
    LocalQuickChannel::Send("PayCallback", std::move(json));
}

}  // namespace

const std::string& LocalQuickChannel::ClassName() const {
    static const std::string name = ClassNameText;
    return name;
}

void LocalQuickChannel::Send(std::string callbackName, std::string json) {
    Vell::Ref<QuickAndroidSDKManager> manager = QuickAndroidSDKManager::Instance();
    if (manager.IsAlive()) manager->OnNativeMessage(callbackName, json);
}

Vell::NativeValue LocalQuickChannel::Call(std::string_view method, std::span<const Vell::NativeValue> args) {
    calls.push_back({std::string(method), std::vector<Vell::NativeValue>(args.begin(), args.end())});
    if (method == "IsShowExitDialog") return isShowExitDialog;
    if (method == "InitSDK") {
        SendNextFrame("InitSDKCallBack", R"({"isSuc":true,"msg":""})").Forget();
    } else if (method == "Login") {
        AnswerLogin(loginOutcome);
    } else if (method == "Pay") {
        std::string order;
        if (!args.empty())
            if (const auto* text = std::get_if<std::string>(&args[0]))
                if (auto info = ReadPayInfo(*text)) order = info->cporderid;
        AnswerPay(order, payOutcome);
    } else if (method == "Logout") {
        SendNextFrame("LogoutCallback", R"({"isSuc":true,"msg":""})").Forget();
    } else if (method == "ExitGame") {
        SendNextFrame("ExitGameCallback", R"({"isSuc":true,"msg":""})").Forget();
    }
    return {};
}

void LocalQuickChannel::AnswerLogin(Outcome outcome) {
    if (outcome == Outcome::Hold) return;
    if (outcome == Outcome::Unreadable) return SendNextFrame("LoginCallback", "{login").Forget();
    QuickAndroidLoginResult r;
    r.isSuc = outcome == Outcome::Success;
    r.isCancelLogin = outcome == Outcome::Cancel;
    if (r.isSuc) {
        r.sdkUserID = localUserId;
        r.sdkUsername = localUserId;
        r.token = "local";
    }
    SendNextFrame("LoginCallback", ToJson(r)).Forget();
}

void LocalQuickChannel::AnswerPay(const std::string& cpOrderId, Outcome outcome) {
    if (outcome == Outcome::Hold) {
        heldPayOrders.push_back(cpOrderId);
        return;
    }
    if (outcome == Outcome::Unreadable) return SendNextFrame("PayCallback", "not json").Forget();
    QuickAndroidPayResult r;
    r.isSuc = outcome == Outcome::Success;
    r.isCancelPay = outcome == Outcome::Cancel;
    r.cpOrderID = cpOrderId;
    if (r.isSuc) r.sdkOrderID = "local-" + cpOrderId;
    if (r.isSuc && sendsNotice && !cpOrderId.empty() && !ApiManager::BaseAddress().empty())
        return NoticeThenSend(noticeKey, cpOrderId, ToJson(r)).Forget();
    SendNextFrame("PayCallback", ToJson(r)).Forget();
}

bool LocalQuickChannel::DeliverPay(const std::string& cpOrderId, Outcome outcome) {
    auto it = cpOrderId.empty() ? heldPayOrders.begin()
                                : std::find(heldPayOrders.begin(), heldPayOrders.end(), cpOrderId);
    if (it == heldPayOrders.end()) return false;
    const std::string order = *it;
    heldPayOrders.erase(it);
    AnswerPay(order, outcome == Outcome::Hold ? Outcome::Success : outcome);
    return true;
}

}  // namespace Oru::App::Pay
