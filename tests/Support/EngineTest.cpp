/*
 * Resets the engine both before and after a test, so state cannot cross from one test into the
 * next.
 */
#include "tests/Support/EngineTest.h"

#include "Vell/Core/Log.h"

namespace Vell::Test {

void EngineTest::SetUp() {
    Engine::ResetForTest();
    Log::SetEchoToStderr(false);
}

void EngineTest::TearDown() { Engine::ResetForTest(); }

void EngineTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) Engine::Step(dt);
}

}  // namespace Vell::Test
