/*
 * Checks that tweens move and scale a real transform over stepped frames and stop when the
 * transform is destroyed or its tweens are killed by address.
 */
#include "Vell/Async/TransformTweens.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Object.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class TransformTweenTest : public Test::EngineTest {};

TEST_F(TransformTweenTest, DrivesTheTransformAndStopsWithIt) {
    Ref<GameObject> go = GameObject::Create("panel");
    Ref<Transform> t = go->transform();
    t->localPosition({1.0f, 2.0f, 3.0f});
    TweenLocalMoveAxis(t, Axis::Y, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tween grow = TweenScale(t, {2.0f, 2.0f, 2.0f}, 1.0f).SetEase(Ease::OutBack);
    Frames(2, 0.25f);
    EXPECT_EQ(t->localPosition().x, 1.0f);  // the other axes stay
    // Half of the second has passed, so y has gone halfway from 2 to 10: 2 + 0.5 * 8 = 6.
    EXPECT_FLOAT_EQ(t->localPosition().y, 6.0f);
    EXPECT_EQ(t->localPosition().z, 3.0f);
    EXPECT_GT(t->localScale().x, 2.0f);  // back ease overshoots half-way

    Object::DestroyImmediate(go);
    // The tween is expected to be inactive once a frame has run after the destruction.
    Frames(1, 0.25f);
    EXPECT_FALSE(grow.IsActive());
}

TEST_F(TransformTweenTest, KillAllOnTheTransformStopsItsTweensOnly) {
    Ref<Transform> a = GameObject::Create("a")->transform();
    Ref<Transform> b = GameObject::Create("b")->transform();
    Tween ta = TweenLocalMove(a, {5.0f, 0.0f, 0.0f}, 1.0f);
    TweenMove(b, {5.0f, 0.0f, 0.0f}, 1.0f);
    // The raw address picks out the tweens of this transform. No frame has run yet, so its x must
    // stay 0 while the other one reaches 5 after four quarter-second frames.
    Tween::KillAll(a.get());
    Frames(4, 0.25f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_EQ(a->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(b->position().x, 5.0f);
}

}  // namespace
}  // namespace Vell
