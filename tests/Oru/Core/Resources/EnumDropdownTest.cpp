/*
 * Binds a dropdown widget to an enum through a name table and checks both directions: table
 * entries become options, and chosen options come back as enum members.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Oru/Core/Types/Services/EnumDropdown.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Support/EngineTest.h"

// Paused has the lowest value but stands last here and in the table, which tells value order from
// declaration order.
enum class Speed { Normal = 1, Double = 2, Paused = 0 };

// Must stand before the first use of EnumDropdown<Speed>, since a template cannot be specialized
// after it has been instantiated.
template <>
struct Oru::Core::Extensions::EnumTable<Speed> {
    static constexpr std::array<EnumMember<Speed>, 3> members{
        {{"Normal", Speed::Normal}, {"Double", Speed::Double}, {"Paused", Speed::Paused}}};
};

namespace Oru::Core::Types {
namespace {

class EnumDropdownTest : public Vell::Test::EngineTest {};

TEST_F(EnumDropdownTest, OptionsFollowTheValuesAndChoicesComeBackAsMembers) {
    Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create<Vell::RectTransform>("Speed");
    Vell::Ref<Vell::Dropdown> widget = go->AddComponent<Vell::Dropdown>();
    widget->AddOptions({"stale"});
    Vell::Ref<EnumDropdown<Speed>> bound = go->AddComponent<EnumDropdown<Speed>>();
    // Three and not four: adding the binding dropped the stale option.
    ASSERT_EQ(widget->options.size(), 3u);
    EXPECT_EQ(widget->options[0].text, "Paused");  // in the order of the values
    EXPECT_TRUE(bound->UsesDefaultOptions());

    std::vector<Speed> seen;
    bound->ValueChanged.Add(Action<Speed>([&](Speed s) { seen.push_back(s); }));
    bound->SetValue(Speed::Double);
    bound->SetValue(static_cast<Speed>(7));  // no name: nothing changes
    // Index 0 is Paused, the lowest value. The index 9 that follows matches no option, so it
    // reports nothing.
    widget->value(0);
    bound->OnValueChanged(9);
    EXPECT_EQ(seen, (std::vector<Speed>{Speed::Double, Speed::Paused}));
    EXPECT_EQ(widget->value(), 0);

    go->SetActive(false);  // disabled: no longer listening
    widget->value(1);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace Oru::Core::Types
