/*
 * Checks how the payment channels turn SDK results into the three outcomes of the shared Config:
 * verify, failed and canceled. A provider holds the order given to PurchaseItem, and a later SDK
 * result is applied to that held order. The fixture's callbacks write each outcome to one log, so
 * a test can compare both content and order. Other cases cover the JSON that providers send,
 * Apple's native messages, and how the SDK managers read raw result text.
 */
#include <gtest/gtest.h>

#include "Oru/App/IAP/Internal/ChannelProviders.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Pay/ChannelSDKManagers.h"
#include "tests/Support/EngineTest.h"

namespace Oru::App::IAP::Internal {
namespace {

class ChannelProvidersTest : public Vell::Test::EngineTest {
protected:
    // The callbacks capture the fixture and write to its log. Providers share this Config by
    // pointer, so a test may swap a callback even after it has built its provider.
    void SetUp() override {
        EngineTest::SetUp();
        config = std::make_shared<Config>();
        config->openID = "open-1";
        config->Verify = [this](TransactionPtr t) { log.push_back("verify:" + t->transactionId); };
        config->OnPurchaseFailed = [this](std::string text, TransactionPtr t) {
            log.push_back("failed:" + t->transactionId + ":" + text);
        };
        config->OnPurchaseCanceled = [this](TransactionPtr t) {
            log.push_back("cancel:" + t->transactionId);
        };
    }
    static TransactionPtr Tx(const std::string& id) {
        auto t = std::make_shared<ClientTransaction>();
        t->transactionId = id;
        return t;
    }
    std::shared_ptr<Config> config;
    std::vector<std::string> log;
};

// What each channel's SDK result reaches the payment manager as.
TEST_F(ChannelProvidersTest, SdkResultCodesPerChannel) {
    // One SDK result: the channel that gets the order, the way its result arrives, the code, and
    // the log entry it must lead to.
    struct Case {
        const char* channel;
        std::function<void(int)> deliver;
        int code;
        std::string expected;
    };
    WeChatSDKProvider wechat(config);
    AlipaySDKProvider alipay(config);
    IAPU8AndroidProvider u8(config);
    IAPWaChatMinigameProvider mini(config);
    // Three channels deliver through the callback held by their SDK manager singleton; the mini
    // game provider has no such manager here and is called directly.
    auto wechatSdk = [&](int c) { Pay::WeChatSDKManager::Instance()->wechatPayCallback(c); };
    auto alipaySdk = [&](int c) { Pay::AlipaySDKManager::Instance()->alipayCallback(c); };
    auto u8Sdk = [&](int c) { Pay::U8SDKManager::Instance()->u8PayCallback(c); };
    auto miniResult = [&](int c) { mini.OnPayResult(c); };
    const Case cases[] = {
        {"wechat", wechatSdk, 0, "verify:t"},
        {"wechat", wechatSdk, -2, "cancel:t"},
        {"wechat", wechatSdk, -1, "failed:t:Error Code From Wechat SDK——WeChatSDKResultCode.PayFailed"},
        {"wechat", wechatSdk, -8,
         "failed:t:Error Code From Wechat SDK——WeChatSDKResultCode.WechatInstalledFailed"},
        {"wechat", wechatSdk, -4, "failed:t:Error Code From Wechat SDK"},
        {"alipay", alipaySdk, 1, "failed:t:Error Code From Alipay SDK——AlipaySDKResultCode.Failed"},
        {"alipay", alipaySdk, 6, "failed:t:Error Code From Alipay SDK"},
        {"u8", u8Sdk, 1, "failed:t:Error Code From U8 SDK——U8SDKResultCode.Failed"},
        {"u8", u8Sdk, 0, "verify:t"},
        {"mini", miniResult, -1, "failed:t:Error Code From Wechat SDK——WeChatMiniGameResultCode.Failed"},
    };
    for (const Case& c : cases) {
        // The providers live through the whole table, so an order left over from the last case is
        // released first. Clearing the log comes after that, in case the release itself wrote to
        // it.
        for (HeldProvider* p : std::initializer_list<HeldProvider*>{&wechat, &alipay, &u8, &mini})
            p->Complete(nullptr);
        log.clear();
        const std::string ch = c.channel;
        // The extra info has to suit the channel, since each one reads its own fields from it.
        if (ch == "wechat") wechat.PurchaseItem({}, Tx("t"), R"({"appid":"a"})");
        if (ch == "alipay") alipay.PurchaseItem({}, Tx("t"), R"({"orderInfo":"o"})");
        if (ch == "u8") u8.PurchaseItem({}, Tx("t"), "");
        if (ch == "mini") mini.PurchaseItem({}, Tx("t"), R"({"isEnough":false})");
        c.deliver(c.code);
        c.deliver(c.code);  // nothing is held after the first
        const std::vector<std::string> once = {c.expected};
        // A paid order stays held until it is completed, so delivering code 0 twice verifies
        // twice. A failure or cancel lets go of the order: with -2 the log holds a single
        // "cancel:t".
        if (c.code == 0)
            EXPECT_EQ(log, (std::vector<std::string>{c.expected, c.expected})) << ch << " " << c.code;
        else
            EXPECT_EQ(log, once) << ch << " " << c.code;
    }
}

TEST_F(ChannelProvidersTest, ANewOrderReportsTheHeldOneAsPaid) {
    WeChatSDKProvider wechat(config);
    wechat.PurchaseItem({}, Tx("t1"), "{}");
    wechat.PurchaseItem({}, Tx("t2"), "{}");
    // Only one order can be held. The second purchase pushes "t1" out by sending it to
    // verification, not by dropping it, so a payment whose result never arrived is still checked.
    EXPECT_EQ(log, std::vector<std::string>{"verify:t1"});
    EXPECT_EQ(wechat.Current()->transactionId, "t2");
}

TEST_F(ChannelProvidersTest, ClientDataAndPayloads) {
    // The text is compared whole, so the order of the keys counts as well as their values.
    EXPECT_EQ(WeChatSDKProvider(config).BeforeBuy(nullptr), R"({"openId":"open-1","apiType":"app"})");
    const std::string app = ApiManager::CurrentIdentity().appIdentifier;
    EXPECT_EQ(IAPU8AndroidProvider(config).BeforeBuy(nullptr),
              R"({"openId":"","appIdentifier":")" + app + "\"}");
    EXPECT_EQ(AlipaySDKProvider(config).BeforeBuy(nullptr), "");
    auto t = Tx("t");
    // Verify fills the payload of the transaction it is given, and the caller sees it through the
    // shared pointer.
    IAPWaChatMinigameProvider(config).Verify(t);
    EXPECT_EQ(t->payload, R"({"openId":"open-1","appIdentifier":")" + app + "\"}");
}

TEST_F(ChannelProvidersTest, ApplePurchaseResultBuildsItsOwnTransaction) {
    AppleProvider apple(config);
    TransactionPtr got;
    // Replaced after the provider was built, which works because the provider reads the callback
    // from the shared Config when the result comes in.
    config->Verify = [&](TransactionPtr t) { got = std::move(t); };
    const struct {
        const char* userId;
        // The user id must fit 32 bits. 2147483647 is the largest that does; 1099511627776 is too
        // big and "7x" is not a number, and both give 0 without stopping the purchase.
        std::int32_t parsed;
    } cases[] = {{"2147483647", 2147483647}, {"1099511627776", 0}, {"7x", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userId);
        // Emptied for each case, or a transaction from the one before would pass the check below.
        got.reset();
        // No PurchaseItem came first: the transaction is built from the message alone. The receipt
        // holds an escaped quote, which must be escaped again in the payload.
        Pay::AppleSdkManager::Instance()->OnNativeMessage(
            "OnIAPComplete",
            std::string(R"({"orderId":"o1","userId":")") + c.userId + R"(","receipt":"r\"x"})");
        ASSERT_TRUE(got);
        EXPECT_EQ(got->transactionId, "o1");
        EXPECT_EQ(got->channel, ::Oru::PayChannel_AppleIAP);
        EXPECT_EQ(got->userId, c.parsed);
        EXPECT_EQ(got->payload, R"({"receiptData":"r\"x"})");
    }
}

TEST_F(ChannelProvidersTest, AppleSellsOnlyWhatTheStoreKnows) {
    AppleProvider apple(config);
    int enumerated = 0;
    config->OnEnumerate = [&] { ++enumerated; };
    std::vector<Item> items(2);
    items[0].thirdPartyId = "a";
    items[1].thirdPartyId = "b";
    // The provider marks the caller's own items when the store's answer arrives, so the vector
    // must outlive the wait.
    apple.Enumerate(items);
    EXPECT_EQ(enumerated, 0) << "waits for the store";
    Pay::AppleSdkManager::Instance()->OnNativeMessage("OnIAPEnumerate", R"([{"productIdentifier":"b"}])");
    EXPECT_FALSE(items[0].valid);
    EXPECT_TRUE(items[1].valid);
    // This time no store message follows, yet the callback runs again and brings the count to 2.
    apple.Enumerate(items);
    EXPECT_TRUE(items[0].valid);
    EXPECT_EQ(enumerated, 2);
}

TEST_F(ChannelProvidersTest, SdkManagersReadTheirResults) {
    std::vector<std::string> seen;
    auto wechat = Pay::WeChatSDKManager::Instance();
    wechat->wechatLoginCallback = [&](std::optional<std::string> id) { seen.push_back(id.value_or("none")); };
    wechat->wechatPayCallback = [&](int c) { seen.push_back(std::to_string(c)); };
    // Text that reports a cancelled login comes out as no id.
    wechat->OnNativeMessage("LoginCallback", "用户取消授权");
    wechat->OnNativeMessage("WeChatPayCallback", "-2");
    // Spaces around the number are ignored, so this reads as 3, while "2x" below counts as 1.
    wechat->OnNativeMessage("WeChatPayCallback", " 3 ");
    wechat->OnNativeMessage("WeChatPayCallback", "2x");  // unreadable: a failed payment
    // A message name that belongs to another manager is refused and leaves no trace in the list.
    EXPECT_FALSE(wechat->OnNativeMessage("AlipayCallback", "支付成功"));
    auto alipay = Pay::AlipaySDKManager::Instance();
    alipay->alipayCallback = [&](int c) { seen.push_back("ali" + std::to_string(c)); };
    // The success text becomes 0 and other text becomes 1, so this channel also speaks in numeric
    // codes.
    alipay->OnNativeMessage("AlipayCallback", "支付成功");
    alipay->OnNativeMessage("AlipayCallback", "失败");
    auto u8 = Pay::U8SDKManager::Instance();
    u8->u8PayCallback = [&](int c) { seen.push_back("u8" + std::to_string(c)); };
    u8->u8LoginCallback = [&](std::optional<Pay::U8LoginResult> r) {
        seen.push_back(r ? r->sdkUserID : "u8none");
    };
    u8->OnNativeMessage("PayCallback", R"({"isSuc":true})");
    // Broken JSON is taken as a failed payment, code 1, and does not throw.
    u8->OnNativeMessage("PayCallback", "{");
    u8->OnNativeMessage("LoginCallback", R"({"isSuc":true,"sdkUserID":"s","channelID":"c9"})");
    // The login claims success, but its userID cannot be read as a number, so the whole result is
    // dropped.
    u8->OnNativeMessage("LoginCallback", R"({"isSuc":true,"userID":"not a number"})");
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "-2", "3", "1", "ali0", "ali1", "u80", "u81", "s",
                                              "u8none"}));
    EXPECT_EQ(u8->GetChannelID(), "");
}

}  // namespace
}  // namespace Oru::App::IAP::Internal
