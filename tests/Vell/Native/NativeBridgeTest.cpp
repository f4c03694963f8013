/*
 * Exercises the bridge to native classes through two hosts: a desktop one that answers from JSON
 * settings and a fake one that replays preset results and records calls. Values cross the bridge
 * as NativeValue variants, and NativeAs extracts the expected type. Missing members, wrong types
 * and dead hosts surface as NativeCallError, while malformed settings fail earlier, in FromJson,
 * as FormatError. The last tests cover the host that Native supplies by default and its return
 * after a reset.
 */
#include <gtest/gtest.h>

#include "Vell/Core/Engine.h"
#include "Vell/Platform/Native/DesktopNativeHost.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

// A key is a class name, a dot and a member, split at the last dot. The value is the answer: a
// string, a boolean, an integer, null for no value, or an object entry naming the class whose own
// keys then answer calls on it.
constexpr const char* kSettings = R"({
    "oru.utils.AndroidUtil.getChannel": "TapTap",
    "oru.utils.AndroidUtil.joinQQGroup": true,
    "app.Player.currentActivity": {"object": "app.Activity"},
    "app.Activity.getTaskId": 7,
    "oru.stats.Stats.init": null
})";

class NativeBridge : public Test::EngineTest {};

TEST_F(NativeBridge, DesktopHostAnswersFromSettings) {
    DesktopNativeHost host = DesktopNativeHost::FromJson(kSettings);
    const NativeValue activity = host.GetStatic("app.Player", "currentActivity");
    const NativeValue args[] = {activity};
    EXPECT_EQ(NativeAs<std::string>(host.CallStatic("oru.utils.AndroidUtil", "getChannel", args)), "TapTap");
    const NativeValue joinArgs[] = {activity, std::string("key")};
    EXPECT_TRUE(NativeAs<bool>(host.CallStatic("oru.utils.AndroidUtil", "joinQQGroup", joinArgs)));

    const auto object = NativeAs<std::shared_ptr<INativeObject>>(activity);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->ClassName(), "app.Activity");
    EXPECT_EQ(NativeAs<int>(object->Call("getTaskId", {})), 7);

    // Construction needs no entry of its own; the settings list only members of this class.
    const auto stats = host.NewObject("oru.stats.Stats", {});
    EXPECT_TRUE(std::holds_alternative<std::monostate>(stats->Call("init", {})));
    // The stored answer is a string, and asking for an int throws instead of converting.
    EXPECT_THROW(NativeAs<int>(host.CallStatic("oru.utils.AndroidUtil", "getChannel", {})), NativeCallError);
}

TEST_F(NativeBridge, UnlistedMembersFailAsMissingOnes) {
    DesktopNativeHost host = DesktopNativeHost::FromJson(kSettings);
    try {
        host.CallStatic("oru.utils.AndroidUtil", "getImei", {});
        FAIL();
    } catch (const NativeCallError& e) {
        EXPECT_NE(std::string(e.what()).find("oru.utils.AndroidUtil.getImei"), std::string::npos);
    }
    // Creating the object works, as in the test above; the unlisted member is what fails.
    EXPECT_THROW(host.NewObject("oru.stats.Stats", {})->Call("onEventPurchase", {}), NativeCallError);
}

TEST_F(NativeBridge, ObjectOutlivingItsHostFailsCleanly) {
    std::shared_ptr<INativeObject> object;
    {
        // The inner scope destroys the host while the object lives on through its shared pointer.
        // The call would have returned 7 before that, and must now throw without touching the
        // host.
        DesktopNativeHost host = DesktopNativeHost::FromJson(kSettings);
        object = NativeAs<std::shared_ptr<INativeObject>>(host.GetStatic("app.Player", "currentActivity"));
    }
    EXPECT_THROW(object->Call("getTaskId", {}), NativeCallError);
}

TEST_F(NativeBridge, BadSettingsAreFormatErrors) {
    // In order: no JSON, no object at the top, a key without a dot, a fraction, an array, 2^32
    // which does not fit an int, a class name that is not a string, and an object without the
    // "object" key.
    for (const char* bad :
         {"not json", "[1]", R"({"noclass": 1})", R"({"a.b": 1.5})", R"({"a.b": [1]})",
          R"({"a.b": 4294967296})", R"({"a.b": {"object": 3}})", R"({"a.b": {"x": "y"}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(DesktopNativeHost::FromJson(bad), FormatError);
    }
    // The lowest int is still in range.
    EXPECT_EQ(NativeAs<int>(DesktopNativeHost::FromJson(R"({"a.b": -2147483648})").CallStatic("a", "b", {})),
              -2147483648);
}

TEST_F(NativeBridge, FakeRecordsEveryCallInOrder) {
    FakeNativeHost fake;
    fake.SetResult("oru.utils.AndroidUtil", "getChannel", std::string("8"));
    fake.SetFailure("oru.utils.AndroidUtil", "joinQQGroup", "no QQ");
    const NativeValue activity = fake.GetStatic("app.Player", "currentActivity");
    const NativeValue args[] = {activity};
    EXPECT_EQ(NativeAs<std::string>(fake.CallStatic("oru.utils.AndroidUtil", "getChannel", args)), "8");
    // A preset failure throws, yet the call is still recorded, as entry 2 below.
    EXPECT_THROW(fake.CallStatic("oru.utils.AndroidUtil", "joinQQGroup", args), NativeCallError);
    const NativeValue ctorArgs[] = {std::string("appId"), 3};
    auto stats = fake.NewObject("oru.stats.Stats", ctorArgs);
    const NativeValue callArgs[] = {std::shared_ptr<INativeObject>(stats), false};
    stats->Call("init", callArgs);

    using Kind = FakeNativeHost::Call::Kind;
    const auto& calls = fake.Calls();
    // Fatal, because the lines below index up to entry 4: one field read, two static calls, one
    // construction and one instance call.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, Kind::Field);
    EXPECT_EQ(calls[1].member, "getChannel");
    EXPECT_EQ(calls[2].member, "joinQQGroup");
    EXPECT_EQ(calls[3].kind, Kind::New);
    EXPECT_EQ(NativeAs<int>(calls[3].args[1]), 3);
    EXPECT_EQ(calls[4].kind, Kind::Instance);
    EXPECT_EQ(calls[4].className, "oru.stats.Stats");
    // The recorded argument is the same object, not a copy.
    EXPECT_EQ(NativeAs<std::shared_ptr<INativeObject>>(calls[4].args[0]), stats);
}

// A desktop run installs no host of its own: the channel question, asked with
// the activity, gets the desktop channel, and nothing else is invented.
TEST_F(NativeBridge, DefaultDesktopHostAnswersTheChannelOnly) {
    INativeHost& host = Native::Host();
    const NativeValue activity = host.GetStatic("oru.app.GamePlayer", "currentActivity");
    // The activity is an empty value here, and the channel call accepts it as an argument.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(activity));
    const NativeValue args[] = {activity};
    EXPECT_EQ(NativeAs<std::string>(host.CallStatic("oru.utils.AndroidUtil", "getChannel", args)), "Default");
    EXPECT_THROW(host.CallStatic("oru.utils.AndroidUtil", "joinQQGroup", args), NativeCallError);
    EXPECT_EQ(
        NativeAs<std::string>(DesktopNativeHost().CallStatic("oru.utils.AndroidUtil", "getChannel", args)),
        "Default");
    // Explicit settings replace the built-in answer, so an empty set leaves even the channel
    // unanswered.
    EXPECT_THROW(DesktopNativeHost::FromJson("{}").CallStatic("oru.utils.AndroidUtil", "getChannel", args),
                 NativeCallError);
}

TEST_F(NativeBridge, InstalledHostIsResetForTests) {
    auto fake = std::make_unique<FakeNativeHost>();
    // Set up before the move, since the pointer is null once Native owns the fake.
    fake->SetResult("a", "b", 1);
    Native::SetHost(std::move(fake));
    EXPECT_EQ(NativeAs<int>(Native::Host().CallStatic("a", "b", {})), 1);
    Engine::ResetForTest();
    // The host is fetched again because the reset dropped the fake; the default host has no such
    // member and throws.
    EXPECT_THROW(Native::Host().CallStatic("a", "b", {}), NativeCallError);
}

}  // namespace
}  // namespace Vell
