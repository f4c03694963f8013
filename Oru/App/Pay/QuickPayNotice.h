#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Oru::App::Pay {

// The channel server's word that an order was paid. The game server moves an
// order to paid only on a notice signed with the key it shares with the
// channel; the local channel sends one for each payment it accepts.
struct QuickPayNotice {
    std::string cporderid;
    std::string sign;
};

inline constexpr std::string_view kQuickPayNoticePath = "/channel/quick/paid";
// A notice is small; anything larger is refused unread.
inline constexpr std::size_t kQuickPayNoticeMaxBytes = 1024;

// Hex HMAC-SHA256 of the order id.
std::string QuickPayNoticeSign(std::string_view key, std::string_view cpOrderId);
QuickPayNotice MakeQuickPayNotice(std::string_view key, std::string cpOrderId);
std::string ToJson(const QuickPayNotice& notice);
std::optional<QuickPayNotice> ReadQuickPayNotice(std::string_view json);
// Compared in constant time, so the signature cannot be guessed byte by byte.
bool IsSignedBy(const QuickPayNotice& notice, std::string_view key);

}  // namespace Oru::App::Pay
