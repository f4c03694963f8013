/*
 * Turns a payment channel into the text that reports carry, using the enum value as an index into
 * a fixed name table.
 */
#include "Oru/App/Stats/EventData.h"

#include <array>

namespace Oru::App::Stats {

std::string_view PayChannelName(PayChannel channel) {
    // Position is the one link to PayChannel: WeChatPay is 1 and reads names[1], so both lists
    // must keep the same order.
    static constexpr std::array<std::string_view, 12> names = {"None",
                                                               "WeChatPay",
                                                               "Alipay",
                                                               "AppleIap",
                                                               "GoogleIap",
                                                               "ByteMinigamePay",
                                                               "WeChatMinigamePay",
                                                               "QqMinigamePay",
                                                               "U8ServerPay",
                                                               "U8AndroidPay",
                                                               "VarnPay",
                                                               "QuickAndroidPay"};
    // A negative value wraps to a huge index, so the single upper bound also catches -1.
    const auto i = static_cast<std::size_t>(channel);
    return i < names.size() ? names[i] : names[0];
}

}  // namespace Oru::App::Stats
