#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Oru::App::Stats {

// The payment channels an order can go through; the payment layer will own
// this list once it exists, keeping the member names, which back ends read.
enum class PayChannel : std::int32_t {
    None,
    WeChatPay,
    Alipay,
    AppleIap,
    GoogleIap,
    ByteMinigamePay,
    WeChatMinigamePay,
    QqMinigamePay,
    U8ServerPay,
    U8AndroidPay,
    VarnPay,
    QuickAndroidPay,
};

// The member name; "None" for a value outside the list.
std::string_view PayChannelName(PayChannel channel);

// One completed payment.
struct PayEventData {
    std::int32_t payAmount = 0;  // cents
    std::string payType = "CNY";
    std::string orderId;
    std::string payReason;  // the order's package id
    bool isFirstPay = false;
    PayChannel payChannel = PayChannel::None;
    std::int32_t quantity = 0;
    double coins = 0.0;
};

// One ad event.
struct AdShowEventData {
    std::string adType = "reward";
    std::string adUnitId;
    std::string name;  // the placement
    std::string adSourceId;
    std::string adnType;
    float ecpm = 0.0f;
    bool isCompletePlay = false;
};

}  // namespace Oru::App::Stats
