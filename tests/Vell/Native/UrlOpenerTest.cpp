/*
 * Checks which addresses UrlOpener::Open lets through to the current opener, and how
 * DesktopUrlOpener starts its launcher program. The fixture installs a default-built opener and
 * reads back what reached it; the launcher test builds its own openers and calls them directly.
 */
#include "Vell/Platform/Native/UrlOpener.h"

#include <gtest/gtest.h>

#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class UrlOpening : public Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto owned = std::make_unique<DesktopUrlOpener>();
        // Ownership moves to UrlOpener on the next line, so the raw pointer has to be taken first.
        opener = owned.get();
        UrlOpener::SetCurrent(std::move(owned));
    }
    DesktopUrlOpener* opener = nullptr;
};

TEST_F(UrlOpening, OnlyHttpAndHttpsAreOpened) {
    struct Case {
        const char* url;
        bool opened;
        const char* warning;
    };
    const Case cases[] = {
        {"https://example.com/notice?id=1", true, nullptr},
        {"HTTP://Example.com", true, nullptr},
        {"javascript:alert(1)", false, "'javascript'"},
        {"file:///etc/passwd", false, "'file'"},
        {"intent://scan/#Intent;scheme=zxing;end", false, "'intent'"},
        {"ftp://example.com/x", false, "'ftp'"},
        {"example.com", false, "malformed"},
        {"", false, "malformed"},
        {"https://exa mple.com", false, "malformed"},
        {"https://example.com/\n--flag", false, "malformed"},
        {"-https://example.com", false, nullptr},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Log::ClearEntries();
        EXPECT_EQ(UrlOpener::Open(c.url), c.opened);
        if (c.opened) expected.push_back(c.url);
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "Refused"), !c.opened);
        // The row with a leading dash sets no text: it must be refused, but the reason given is
        // left open.
        if (c.warning) {
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.warning));
        }
        // A refusal may name the scheme, as in 'file', but must not copy the address's path into
        // the log.
        EXPECT_FALSE(Log::Contains(LogLevel::Warning, "passwd"));
    }
    EXPECT_EQ(opener->Opened(), expected);
}

TEST_F(UrlOpening, LauncherRunsWithoutAShellAndReportsFailure) {
    DesktopUrlOpener missing({.launch = true, .program = "vell-no-such-launcher"});
    missing.Open("https://example.com/");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Could not start vell-no-such-launcher"));

    // The failure logged above would otherwise break the check for an empty log.
    Log::ClearEntries();
    // `true` ignores its argument; a shell would have run the second command.
    DesktopUrlOpener quiet({.launch = true, .program = "true"});
    quiet.Open("https://example.com/;false");
    EXPECT_TRUE(Log::Entries().empty());
    EXPECT_EQ(quiet.Opened().size(), 1u);
}

}  // namespace
}  // namespace Vell
