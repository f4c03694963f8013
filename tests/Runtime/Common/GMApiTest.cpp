#include <gtest/gtest.h>

#include "App/Runtime/Common/TutorialRewardApi.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Test {
namespace {

class GMTest : public Vell::Test::EngineTest {};

TEST_F(GMTest, ATutorialGrantSendsNothingByDefault) {
    // The release form: the server grants on the recorded step, the client asks for nothing.
    EXPECT_NE(dynamic_cast<Common::ServerCheckedTutorialReward*>(&Common::TutorialRewardApi::Instance()),
              nullptr);
    Common::TutorialRewardApi::Instance().GrantStepReward(9001, 100001, 10);
}

}  // namespace
}  // namespace App::Runtime::Test
