#include <gtest/gtest.h>

#include <string>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Net/ApiManager.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"

namespace App::Runtime::Test {
namespace {

// The shipped tutorial: group 1's step 9001 hands out the next hero level's
// cost (level 2: 200 XuanYuan and 2 experience books), group 2's step 6001 one
// star stone. The client records completed groups; the server pays.
class TutorialGrantTest : public Progression::Test::ProgressionFixture {
protected:
    static constexpr std::int32_t kXuanYuan = 100008, kBook = 101, kStone = 102;

    // The tutorial driver's update of its completed list; the reply's code.
    int Record(const std::string& completed) {
        ::Client::UpdateGuideDataRequest req;
        req.set_completedgroupids(completed);
        int code = 999;
        Oru::App::ApiManager::Send("api/v1/Guide/UpdateGuideData", req,
                                   [&code](const Oru::App::ReplyPtr& r) { code = r->result().errcode(); });
        EXPECT_TRUE(Until([&code] { return code != 999; }));
        return code;
    }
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

    EXPECT_EQ(Record("[1]"), 0);
    EXPECT_EQ(Count(kXuanYuan), xuanYuan + 200);
    EXPECT_EQ(Count(kBook), books + 2);
    EXPECT_EQ(Count(kStone), stones);

    // The whole list comes again with each update: only the new group pays.
    EXPECT_EQ(Record("[1,2]"), 0);
    EXPECT_EQ(Record("[2,1]"), 0);
    EXPECT_EQ(Record("[]"), 0);
    EXPECT_EQ(Count(kXuanYuan), xuanYuan + 200);
    EXPECT_EQ(Count(kBook), books + 2);
    EXPECT_EQ(Count(kStone), stones + 1);
    // A shorter list never forgets a completed group.
    EXPECT_EQ(Stored(), "[1,2]");
}

TEST_F(TutorialGrantTest, AListThatIsNoListOfGuideGroupsIsRefusedAndChangesNothing) {
    Login();
    ASSERT_TRUE(Answered());
    const std::int64_t xuanYuan = Count(kXuanYuan), stones = Count(kStone);
    for (const char* bad :
         {"[2,99]", "[0]", "[-1]", "[1.5]", "[\"2\"]", "2", "{\"2\":1}", "", "[2", "[4294967298]"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Record(bad), ::Oru::ErrorCode_Fail);
    }
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(Count(kXuanYuan), xuanYuan);
    EXPECT_EQ(Count(kStone), stones);
    // The refused requests left nothing that would stop a later grant.
    EXPECT_EQ(Record("[2]"), 0);
    EXPECT_EQ(Count(kStone), stones + 1);
}

}  // namespace
}  // namespace App::Runtime::Test
