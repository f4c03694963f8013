#include <gtest/gtest.h>

#include "Oru/App/Components/Input/ByteDanceInput.h"
#include "Vell/Core/GameObject.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Oru::App::Components::Input::ByteDanceInput;

class ByteDanceInputTest : public Vell::Test::EngineTest {};

// No platform here has the mini-game keyboard: its input reaches only a
// focused field, and the word check passes everything.
TEST_F(ByteDanceInputTest, KeyboardTextReachesOnlyAFocusedFieldAndIsNeverMasked) {
    Vell::Ref<Vell::GameObject> node = Vell::GameObject::Create("Input");
    auto field = node->AddComponent<Vell::InputField>();
    auto keyboard = node->AddComponent<ByteDanceInput>();
    Frames(1);
    ASSERT_TRUE(keyboard->input.IsAlive()) << "takes the field on its own object";

    keyboard->OnKeyboardInput("ignored");
    EXPECT_EQ(field->text(), "");
    field->ActivateInputField();
    keyboard->OnKeyboardInput("你好");
    EXPECT_EQ(field->text(), "你好");
    Vell::Task<void> confirmed = keyboard->OnKeyboardConfirm("你好");
    Frames(2);
    EXPECT_TRUE(confirmed.IsCompleted());
    EXPECT_EQ(field->text(), "你好");
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
