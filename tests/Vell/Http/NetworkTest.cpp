/*
 * Checks the answers the engine gives about its host: the user's language, the first address of
 * each family and the network state. The language comes from a locale name, which is tested
 * directly and again through the environment variables of the process. Language, addresses and
 * reachability can each be replaced through a ForTest setter, and the tests read the replaced
 * value back through the ordinary getter.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Vell/Core/Engine.h"
#include "Vell/Platform/Net/Host.h"
#include "Vell/Platform/Net/Reachability.h"
#include "Vell/Platform/Net/SystemLanguage.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class HostServices : public Test::EngineTest {};

TEST_F(HostServices, LocaleNamesMapToLanguages) {
    // For Chinese the region picks the script: CN and SG give simplified, TW and HK traditional.
    // An encoding after the dot or a modifier after the @ does not change the result, so
    // "de_DE@euro" is still German.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"en_US.UTF-8", SystemLanguage::English},
        {"pt_BR", SystemLanguage::Portuguese},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"de_DE@euro", SystemLanguage::German},
        {"nb_NO", SystemLanguage::Norwegian},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(LanguageOfLocale(locale), language);
    }
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(ParseSystemLanguage("Korean"), SystemLanguage::Korean);
    // Parsing is case-sensitive, and an unmatched name gives nullopt rather than Unknown.
    EXPECT_EQ(ParseSystemLanguage("korean"), std::nullopt);
    // Zero is a real language here, so a zero-initialised SystemLanguage reads as Afrikaans, not
    // as Unknown.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Afrikaans), 0);
}

TEST_F(HostServices, SystemLanguageFollowsLocaleVariablesUnlessPinned) {
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LC_ALL");
    // LC_ALL and LC_MESSAGES outrank LANG under POSIX, so both had to be cleared for LANG to
    // decide.
    EXPECT_EQ(GetSystemLanguage(), SystemLanguage::French);
    ::setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(GetSystemLanguage(), SystemLanguage::Korean);
    SetSystemLanguageForTest(SystemLanguage::Thai);
    EXPECT_EQ(GetSystemLanguage(), SystemLanguage::Thai);
    Engine::ResetForTest();
    // The reset drops the pinned Thai but leaves the environment alone, so LC_ALL answers again,
    // still ahead of the French LANG.
    EXPECT_EQ(GetSystemLanguage(), SystemLanguage::Korean);
}

TEST_F(HostServices, FirstAddressOfEachFamily) {
    Host::SetAddressesForTest(std::vector<std::string>{"fe80::1", "10.0.0.7", "192.168.1.2"});
    EXPECT_EQ(Host::FirstIPv4Address(), "10.0.0.7");
    EXPECT_EQ(Host::FirstIPv6Address(), "fe80::1");
    Host::SetAddressesForTest(std::vector<std::string>{"::1"});
    EXPECT_EQ(Host::FirstIPv4Address(), std::nullopt);
    EXPECT_EQ(Host::FirstIPv4AddressOrLoopback(), "127.0.0.1");
    Host::SetAddressesForTest(std::nullopt);
    // Whatever this machine's name resolves to, the lookup answers.
    const auto real = Host::FirstIPv4AddressOrLoopback();
    EXPECT_FALSE(real.empty());
}

TEST_F(HostServices, ReachabilityIsSettableByTests) {
    Vell::Network::SetReachabilityForTest(NetworkReachability::None);
    EXPECT_EQ(Vell::Network::Reachability(), NetworkReachability::None);
    Vell::Network::SetReachabilityForTest(NetworkReachability::CarrierData);
    EXPECT_EQ(Vell::Network::Reachability(), NetworkReachability::CarrierData);
}

}  // namespace
}  // namespace Vell
