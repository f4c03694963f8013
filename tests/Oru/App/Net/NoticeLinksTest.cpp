#include "Oru/App/Api/NoticeLinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Vell/Platform/Native/UrlOpener.h"
#include "tests/Support/EngineTest.h"

namespace {

using Oru::App::Api::NoticeLinks;
using Links = std::vector<std::pair<std::string, std::string>>;

TEST(NoticeLinks, ParsesPiecesInWrittenOrder) {
    struct Case {
        const char* text;
        Links links;
    };
    const Case cases[] = {
        {"", {}},
        {"官网:https://a.example/x|end", {{"官网", "https://a.example/x"}}},
        // The last terminator may be missing; addresses keep their colons.
        {"a:http://h:8080/p|endb:https://b.example", {{"a", "http://h:8080/p"}, {"b", "https://b.example"}}},
        // Nothing is trimmed: a line break belongs to the next key.
        {"a:https://x.example|end\nb:https://y.example|end",
         {{"a", "https://x.example"}, {"\nb", "https://y.example"}}},
        // The first address of a key wins; pieces without a colon are dropped,
        // one with nothing before its colon has the empty key.
        {"a:https://1.example|enda:https://2.example|endnocolon|end:https://3.example|end|end",
         {{"a", "https://1.example"}, {"", "https://3.example"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(NoticeLinks::Parse(c.text).Links(), c.links) << c.text;
}

class RecordingOpener final : public Vell::IUrlOpener {
public:
    explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
    void Open(const std::string& url) override { opened_.push_back(url); }

private:
    std::vector<std::string>& opened_;
};

class NoticeLinkClicks : public Vell::Test::EngineTest {};

TEST_F(NoticeLinkClicks, OpenTheFirstWrittenKeyInTheSpanAndOnlyWebAddresses) {
    std::vector<std::string> opened;
    Vell::UrlOpener::SetCurrent(std::make_unique<RecordingOpener>(opened));
    const NoticeLinks table =
        NoticeLinks::Parse("活动:https://event.example|end官网:https://home.example|end群:intent://join|end");
    struct Case {
        const char* clicked;
        bool handed;
    };
    const Case cases[] = {
        {"<color=#00f>官网</color>", true},
        {"<color=#00f>官网活动</color>", true},  // both keys: the one written first
        {"点这里", false},
        {"加群", false},  // a non-web address is refused
    };
    for (const Case& c : cases) EXPECT_EQ(table.OnClick(c.clicked), c.handed) << c.clicked;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://home.example", "https://event.example"}));
}

}  // namespace
