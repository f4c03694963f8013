/*
 * Signs order ids with a shared key and checks such signatures. A sender builds a notice with
 * MakeQuickPayNotice and ToJson; a receiver runs ReadQuickPayNotice and then IsSignedBy, since
 * reading alone does not check the signature.
 */
#include "Oru/App/Pay/QuickPayNotice.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "Oru/App/Pay/JsonMembers.h"

namespace Oru::App::Pay {

ORU_JSON_RECORD(QuickPayNotice, cporderid, sign)

std::string QuickPayNoticeSign(std::string_view key, std::string_view cpOrderId) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(cpOrderId.data()), cpOrderId.size(), digest, &length))
        return {};
    // SHA-256 gives 32 bytes, so 64 characters, high half first: 0xAF becomes "af".
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

QuickPayNotice MakeQuickPayNotice(std::string_view key, std::string cpOrderId) {
    QuickPayNotice notice;
    // Signed before cpOrderId is moved from below.
    notice.sign = QuickPayNoticeSign(key, cpOrderId);
    notice.cporderid = std::move(cpOrderId);
    return notice;
}

std::string ToJson(const QuickPayNotice& notice) {
    return JsonMembers::Write(notice);
}

std::optional<QuickPayNotice> ReadQuickPayNotice(std::string_view json) {
    if (json.size() > kQuickPayNoticeMaxBytes) return std::nullopt;
    return JsonMembers::Read<QuickPayNotice>(json);
}

bool IsSignedBy(const QuickPayNotice& notice, std::string_view key) {
    if (notice.cporderid.empty()) return false;
    const std::string expected = QuickPayNoticeSign(key, notice.cporderid);
    // The lengths must match first, because CRYPTO_memcmp reads expected.size() bytes from both.
    // An empty expected value means that HMAC failed, and it matches nothing.
    return !expected.empty() && expected.size() == notice.sign.size() &&
           CRYPTO_memcmp(expected.data(), notice.sign.data(), expected.size()) == 0;
}

}  // namespace Oru::App::Pay
