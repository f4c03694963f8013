#pragma once
#include <gtest/gtest.h>

#include "Vell/Core/Engine.h"

namespace Vell::Test {

// Base fixture of every test that touches engine state: each test starts from
// a clean engine (objects, scenes, time, random state, statics, fakes).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps n frames of dt seconds each.
    static void Frames(int n, float dt = 1.0f / 60.0f);
};

}  // namespace Vell::Test
