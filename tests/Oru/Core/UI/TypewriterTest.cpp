/*
 * Types text into a label through TypewriterExtension and records what the label shows frame by
 * frame. The same label serves a whole test, so each new SetTypingText also exercises the takeover
 * from the previous run. Steps of 10 ms make waits readable as frame counts: 0.05 s is about five
 * frames. Completion callbacks count their calls, which shows whether a run ended, was replaced or
 * was skipped.
 */
#include <gtest/gtest.h>

#include "Oru/Core/UI/Components/Typewriter.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {
namespace {

using namespace Oru::Core::UI::Components;
using Strings = std::vector<std::string>;

class TypewriterTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        label_ = Vell::GameObject::Create<Vell::RectTransform>("Line")->AddComponent<Vell::UI::Text>();
    }
    // What the label shows, each change once, over `frames` frames of 10 ms; with the
    // frame count of each change.
    std::pair<Strings, std::vector<int>> Watch(int frames) {
        Strings shown;
        std::vector<int> at;
        // Frame 0 is looked at before any step, so text set directly by SetTypingText is recorded
        // at 0. Empty text is left out, and text that stays the same is recorded only when it
        // first appears.
        for (int f = 0; f <= frames; ++f) {
            if (f > 0) Vell::Engine::Step(0.01f);
            if (!label_->text().empty() && (shown.empty() || shown.back() != label_->text())) {
                shown.push_back(label_->text());
                at.push_back(f);
            }
        }
        return {shown, at};
    }
    Vell::Ref<Vell::UI::Text> label_;
};

TEST_F(TypewriterTest, StepsThroughVisibleCharactersCopyingTagsWhole) {
    struct Case {
        std::string content;
        float speed;
        Strings shown;
        std::string final;
    };
    // While typing, open tags are closed for the moment, so "<b>ab</b>c" begins as "<b>a</b>". A
    // speed tag never reaches the label, whereas another bracketed word such as [note] is kept and
    // appears whole.
    const std::vector<Case> cases = {
        {"Hello", 0.05f, {"H", "He", "Hel", "Hell", "Hello"}, "Hello"},
        {"<b>ab</b>c", 0.05f, {"<b>a</b>", "<b>ab</b>", "<b>ab</b>c"}, "<b>ab</b>c"},
        {"<color=#FF0000>ab</color>",
         0.05f,
         {"<color=#FF0000></color>", "<color=#FF0000>a</color>", "<color=#FF0000>ab</color>"},
         "<color=#FF0000>ab</color>"},
        {"[note]x", 0.05f, {"[note]x"}, "[note]x"},
        {"[speed=0.2]ab", 0.05f, {"a", "ab"}, "ab"},
        {"<size=30>a</size>", 0.05f, {"<size=30>a</size>"}, "<size=30>a</size>"},
    };
    for (const Case& c : cases) {
        int done = 0;
        // The callback holds a reference to a local of this iteration, so the typing has to end
        // within the Watch below. The longest case needs about 0.25 s of the 1 s watched.
        TypewriterExtension::SetTypingText(label_, c.content, c.speed, [&done] { ++done; });
        const auto [shown, at] = Watch(100);
        EXPECT_EQ(shown, c.shown) << c.content;
        EXPECT_EQ(done, 1) << c.content;
        EXPECT_EQ(label_->gameObject()->GetComponent<Typewriter>()->RemoveSpeedTag(c.content), c.final);
    }
}

TEST_F(TypewriterTest, SpeedTagsAndDefaultsSetTheWaits) {
    TypewriterExtension::SetTypingText(label_, "[speed=0.2]ab", 0.05f, {});
    EXPECT_EQ(Watch(30).second, (std::vector<int>{0, 21}));  // 0.2 s after the first (a frame late at most)
    TypewriterExtension::SetTypingText(label_, "[speed=x]ab", 0.05f, {});
    const auto fallback = Watch(30).second;
    // The unreadable speed falls back to the 0.05 s passed in: five frames, plus one for rounding.
    EXPECT_LE(fallback[1] - fallback[0], 6);

    TypewriterExtension::SetTypingText(label_, "abc", 0.1f, {});
    Watch(40);
    TypewriterExtension::SetTypingText(label_, "abc", 0, {});  // the last positive speed
    const auto reused = Watch(40).second;
    // Ten frames or more can only come from the 0.1 s of the call before; a wait of 0.05 s would
    // show the second character after about six.
    EXPECT_GE(reused[1] - reused[0], 10);
}

TEST_F(TypewriterTest, SkippingShowsTheWholeTextAndCallsBackOnce) {
    int done = 0;
    TypewriterExtension::SetTypingText(label_, "[speed=0.1]abcdef", 0, [&done] { ++done; });
    Vell::Engine::Step(0.01f);
    EXPECT_TRUE(TypewriterExtension::IsSkippable(label_));
    TypewriterExtension::SkipTyping(label_);
    EXPECT_EQ(label_->text(), "abcdef");
    EXPECT_FALSE(TypewriterExtension::IsSkippable(label_));
    // Runs on well past the 0.6 s the six characters would have taken, so a typing loop that
    // survived the skip would change the text or call back again.
    for (int i = 0; i < 100; ++i) Vell::Engine::Step(0.01f);
    EXPECT_EQ(label_->text(), "abcdef");
    EXPECT_EQ(done, 1);

    // A restart drops the replaced callback.
    int first = 0, second = 0;
    TypewriterExtension::SetTypingText(label_, "abc", 0.05f, [&first] { ++first; });
    Vell::Engine::Step(0.01f);
    TypewriterExtension::SetTypingText(label_, "xy", 0.05f, [&second] { ++second; });
    for (int i = 0; i < 50; ++i) Vell::Engine::Step(0.01f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(label_->text(), "xy");

    // Stopped with its object, the typing is still owed: a skip finishes it.
    int owed = 0;
    TypewriterExtension::SetTypingText(label_, "abcdef", 0.05f, [&owed] { ++owed; });
    Vell::Engine::Step(0.01f);
    // Deactivating the object stops the typing, and activating it again does not resume it by
    // itself. The pending text and callback are kept, and the skip delivers both without a further
    // frame.
    label_->gameObject()->SetActive(false);
    label_->gameObject()->SetActive(true);
    EXPECT_TRUE(TypewriterExtension::IsSkippable(label_));
    TypewriterExtension::SkipTyping(label_);
    EXPECT_EQ(label_->text(), "abcdef");
    EXPECT_EQ(owed, 1);
}

}  // namespace
}  // namespace Oru::Test
