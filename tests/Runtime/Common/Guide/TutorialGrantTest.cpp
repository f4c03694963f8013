#include <gtest/gtest.h>

#include <string>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Net/ApiManager.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Test {
namespace {

// The shipped tutorial: group 7's first step hands out a new hero's first
// level-up (level 2: 200 XuanYuan and 2 experience books), group 6's step 6001
// one star stone; both groups come after the first chapter. The client records
// completed groups; the server pays.
class TutorialGrantTest : public Progression::Test::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
            ::Server::ChapterDataResponse chapters;
            chapters.set_passhighestchapter(1);
            store.Save(userId, PlayServer::Records::kChapters, chapters);
        };
    }

    static constexpr std::int32_t kXuanYuan = 100008, kBook = 101, kStone = 102;

    // The tutorial driver's update of its completed list; the reply's code.
    int Record(const std::string& completed) {
        ::Client::UpdateGuideDataRequest req;
        req.set_completedgroupids(completed);
        int code = 999;
        Oru::App::ApiManager::Send("api/v1/Guide/UpdateGuideData", req,
                                   [this, &code](const Oru::App::ReplyPtr& r) {
                                       code = r->result().errcode();
                                       shownReward = r->has_commonreward() && !r->commonreward().ishide();
                                   });
        EXPECT_TRUE(Until([&code] { return code != 999; }));
        return code;
    }
    // The last update's reply asked for a reward popup.
    bool shownReward = false;
    std::string Stored() {
        std::string list = "none";
        Oru::App::ApiManager::Send(
            "api/v1/Guide/GetGuideData", ::Client::GetGuideDataRequest(),
            [&list](const Oru::App::ReplyPtr& r) { list = r->getguidedataresponse().completedgroupids(); });
        EXPECT_TRUE(Until([&list] { return list != "none"; }));
        return list;
    }
};

TEST_F(TutorialGrantTest, EachStepPaysOnceWhenItsGroupIsFirstRecordedAndTheBagShowsIt) {
    Login();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Stored(), "");
    const std::int64_t xuanYuan = Count(kXuanYuan), books = Count(kBook), stones = Count(kStone);

    EXPECT_EQ(Record("[7]"), 0);
    EXPECT_EQ(Count(kXuanYuan), xuanYuan + 200);
    EXPECT_EQ(Count(kBook), books + 2);
    EXPECT_EQ(Count(kStone), stones);
    // As a step's own grant asks no popup, none comes up over the next step.
    EXPECT_FALSE(shownReward);

    // The whole list comes again with each update: only the new group pays.
    EXPECT_EQ(Record("[7,6]"), 0);
    EXPECT_EQ(Record("[6,7]"), 0);
    EXPECT_EQ(Record("[]"), 0);
    EXPECT_EQ(Count(kXuanYuan), xuanYuan + 200);
    EXPECT_EQ(Count(kBook), books + 2);
    EXPECT_EQ(Count(kStone), stones + 1);
    // A shorter list never forgets a completed group.
    EXPECT_EQ(Stored(), "[6,7]");
}

TEST_F(TutorialGrantTest, AListThatIsNoListOfGuideGroupsIsRefusedAndChangesNothing) {
    Login();
    ASSERT_TRUE(Answered());
    const std::int64_t xuanYuan = Count(kXuanYuan), stones = Count(kStone);
    for (const char* bad :
         {"[6,99]", "[0]", "[-1]", "[1.5]", "[\"6\"]", "6", "{\"6\":1}", "", "[6", "[4294967302]"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Record(bad), ::Oru::ErrorCode_Fail);
    }
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(Count(kXuanYuan), xuanYuan);
    EXPECT_EQ(Count(kStone), stones);
    // The refused requests left nothing that would stop a later grant.
    EXPECT_EQ(Record("[6]"), 0);
    EXPECT_EQ(Count(kStone), stones + 1);
}

}  // namespace
}  // namespace App::Runtime::Test
