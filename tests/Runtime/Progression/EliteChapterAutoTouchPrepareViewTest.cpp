/*
 * Drives the auto-touch settings screen and its skill picker with clicks and keystrokes in a
 * logged-in session, then checks the model, the labels and the record events. Edits reach the
 * model through the view or straight through the system, and closing the settings is the moment a
 * record may go out. The fixture counts those events in `recorded`, so a case opens, edits, closes
 * and compares the count. The remaining tests cover number entry, pausing a battle, and the picker
 * writing to one slot while the settings stay open behind it.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "App/Runtime/Progression/Views/EliteChapterAutoTouchPrepareView.h"
#include "Vell/UI/Image.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"

namespace App::Runtime::Progression::Test {
namespace {

using Settings = EliteChapterAutoTouchPrepareView;
using Picker = EliteChapterAutoTouchPrepareSkillView;
// Two different skill ids; slots that hold the first one are expected to show the name 御剑术.
constexpr std::int32_t kSword = 1001, kThunder = 1011;

class EliteChapterAutoTouchPrepareViewTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        Login();
        system = GameArchitecture::Interface().GetSystem<EliteChapterSystem>();
        model = GameArchitecture::Interface().GetModel<EliteChapterModel>();
        // The handle is kept because TearDown needs it to unregister this handler.
        records = GameArchitecture::Interface().RegisterEvent<RecordEliteChapterAutoTouchDataEvent>(
            [this](const RecordEliteChapterAutoTouchDataEvent&) { ++recorded; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must go first; an event raised later would
        // otherwise write to a destroyed `recorded`.
        records->Unregister();
        SideScreensFixture::TearDown();
    }
    // Without an argument a fresh default param is made, so the view is not opened with a null
    // one.
    std::shared_ptr<Settings> OpenSettings(std::shared_ptr<EliteChapterAutoTouchPrepareViewParam> p = {}) {
        return Open<Settings>(p ? p : std::make_shared<EliteChapterAutoTouchPrepareViewParam>());
    }
    // Closes the settings and waits for any record it sent to be answered.
    void CloseSettings() {
        // A failed ASSERT_TRUE in this helper returns from the helper only, so the calling test
        // still runs its next lines.
        Oru::Core::UI::UIManager::Instance()->CloseView(typeid(Settings));
        Frames(30);
        ASSERT_TRUE(Answered());
    }
    static Vell::Ref<Vell::InputField> Field(const std::shared_ptr<Settings>& view, const std::string& name) {
        // The name is used twice in the path: "CollegeBadgeUseCount" gives
        // "Panel/CollegeBadgeUseCountRow/CollegeBadgeUseCount".
        return Find(view, "Panel/" + name + "Row/" + name)->GetComponent<Vell::InputField>();
    }
    // Sends one character at a time, so the field handles each intermediate text: "12" arrives as
    // "1" and then "2". Editing is left open; the caller ends it with DeactivateInputField.
    static void Type(const Vell::Ref<Vell::InputField>& field, const std::string& keys) {
        field->ActivateInputField();
        for (char k : keys) field->OnTextInput(std::string(1, k));
    }

    EliteChapterSystem* system = nullptr;
    EliteChapterModel* model = nullptr;
    Oru::Core::EventSystems::UnregisterHandle records;
    int recorded = 0;
};

// Each visit sends at most one record, and only when a setting differs slot
// by slot from what the screen showed first.
TEST_F(EliteChapterAutoTouchPrepareViewTest, ClosingSendsTheRecordExactlyWhenASettingChanged) {
    // Slot 1 is filled before the first opening, so it belongs to the state the screen shows first
    // and does not count as a change.
    system->SetAutoTouchPrepareSkills(1, kThunder);
    struct Case {
        const char* what;
        std::function<void(const std::shared_ptr<Settings>&)> edit;
        int sent;
    };
    // The cases share one model and depend on their order. Slots 0 and 1 start as empty and
    // thunder, become sword and thunder after the fill, then thunder and sword after the exchange.
    // The exchange keeps the same two ids, so comparing them as a set would miss it.
    const Case cases[] = {
        {"nothing touched", [](const auto&) {}, 0},
        {"switch flipped twice",
         [](const auto& v) {
             // Two flips bring the switch back to its first state, so the end state decides and
             // not the number of presses.
             Click(v, "Panel/OpenOrCloseBtn");
             Click(v, "Panel/OpenOrCloseBtn");
         },
         0},
        // Other slots still hold the empty id, which must not hide the filled one.
        {"an empty slot filled", [this](const auto&) { system->SetAutoTouchPrepareSkills(0, kSword); }, 1},
        {"two slots exchanged",
         [this](const auto&) {
             system->SetAutoTouchPrepareSkills(0, kThunder);
             system->SetAutoTouchPrepareSkills(1, kSword);
         },
         1},
        {"a count typed", [](const auto& v) { Type(Field(v, "CollegeBadgeUseCount"), "5"); }, 1},
        {"switch flipped", [](const auto& v) { Click(v, "Panel/OpenOrCloseBtn"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before opening, so a record sent by the opening itself would also fail the case.
        recorded = 0;
        auto view = OpenSettings();
        ASSERT_TRUE(view);
        c.edit(view);
        CloseSettings();
        EXPECT_EQ(recorded, c.sent);
    }
    // The server's answer is what the model holds now.
    EXPECT_EQ(*model->AutoTouchSkillsData.Find(0), kThunder);
    EXPECT_EQ(*model->AutoTouchSkillsData.Find(1), kSword);
    EXPECT_EQ(model->AutoTouchUseCollegeBadgeCount, 5);
    // Three flips over all cases, two in the second and one in the last, leave the switch opposite
    // to where it started.
    EXPECT_TRUE(model->IsOpenAutoTouch);
}

TEST_F(EliteChapterAutoTouchPrepareViewTest,
       FieldsStoreWholeCountsOfZeroOrMoreAndShowTheStoredOneWhenEditingEnds) {
    auto view = OpenSettings();
    ASSERT_TRUE(view);
    const auto refresh = Field(view, "CollegeBadgeRefreshCount");
    // Read while the field is still being edited: the leading zeros are already gone from the
    // text.
    Type(refresh, "007");
    EXPECT_EQ(model->AutoTouchUseCollegeBadgeRefreshCount, 7);
    EXPECT_EQ(refresh->text(), "7");
    refresh->DeactivateInputField();

    // Each accepted keystroke is stored; the rest shows the stored count once editing ends.
    struct Case {
        std::string keys;
        std::int32_t stored;
    };
    // "-3" stores nothing, so the 7 stays. "12a" keeps the 12 reached before the letter. Eleven
    // nines stop at nine digits, because a tenth would give 9999999999, above the 32-bit maximum
    // of 2147483647.
    const Case cases[] = {{"-3", 7}, {"12a", 12}, {"99999999999", 999999999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case starts from 7, which is how "-3" can show that nothing was stored.
        system->SetCollegeBadgeRefreshCount(7);
        // Emptied without a change notice, so clearing the text cannot itself alter the stored 7.
        refresh->SetTextWithoutNotify("");
        Type(refresh, c.keys);
        EXPECT_EQ(model->AutoTouchUseCollegeBadgeRefreshCount, c.stored);
        refresh->DeactivateInputField();
        EXPECT_EQ(refresh->text(), std::to_string(c.stored));
    }
    EXPECT_EQ(Field(view, "CollegeBadgeUseCount")->text(), "0");
}

// Keeps the calls in order with the view's type name, so one comparison checks their number, order
// and target.
class RecordingBattle final : public Common::IBaseBattleSystem {
public:
    void OpenNeedPauseView(std::type_index view) override {
        calls.push_back("open " + std::string(view.name()));
    }
    void CloseNeedPauseView(std::type_index view) override {
        calls.push_back("close " + std::string(view.name()));
    }
    std::vector<std::string> calls;
};

TEST_F(EliteChapterAutoTouchPrepareViewTest, OpenedFromABattleItPausesTheBattleUntilItCloses) {
    RecordingBattle battle;
    auto p = std::make_shared<EliteChapterAutoTouchPrepareViewParam>();
    // This is the address of a local, so the settings must be closed before the test returns.
    // IsNeedPause keeps its default here: having a battle is not enough to pause it.
    p->BaseBattleSystem = &battle;
    OpenSettings(p);
    CloseSettings();
    EXPECT_TRUE(battle.calls.empty());  // as from the main screen

    p = std::make_shared<EliteChapterAutoTouchPrepareViewParam>();
    p->IsNeedPause = true;
    p->BaseBattleSystem = &battle;
    OpenSettings(p);
    const std::string self = typeid(Settings).name();
    // Checked while the screen is still open, which proves that the close call comes from closing
    // and not from opening.
    EXPECT_EQ(battle.calls, std::vector<std::string>{"open " + self});
    CloseSettings();
    EXPECT_EQ(battle.calls, (std::vector<std::string>{"open " + self, "close " + self}));
}

// The picker of skill slot 1 while slot 0 holds the sword skill: pressing
// "selected" empties slot 1, not slot 0; picking fills the slot and closes.
TEST_F(EliteChapterAutoTouchPrepareViewTest, ThePickerShowsChosenAndLockedSkillsAndEditsOnlyItsSlot) {
    // The settings stay open throughout, so their slot labels show that later edits reach them
    // without reopening.
    auto settings = OpenSettings();
    system->SetAutoTouchPrepareSkills(0, kSword);
    EXPECT_EQ(TextAt(settings, "Panel/SkillTran/Slot0/name"), "御剑术");
    EXPECT_TRUE(Shown(settings, "Panel/SkillTran/Slot0/icon"));
    EXPECT_TRUE(Shown(settings, "Panel/SkillTran/Slot1/add"));

    auto p = std::make_shared<EliteChapterAutoTouchPrepareSkillViewParam>();
    p->SkillIndex = 1;
    auto picker = Open<Picker>(p);
    ASSERT_TRUE(picker);
    const std::string row = "Panel/PhysicalSkillTran/Skill";
    EXPECT_EQ(TextAt(picker, row + "/name"), "御剑术");
    EXPECT_FALSE(Shown(picker, "Panel/MagicSkillTran/Skill"));  // no first-level magic skill of quality R
    // The sword sits in slot 0 while this picker edits slot 1, yet it is marked as selected: a
    // skill chosen in the other slot counts too.
    EXPECT_TRUE(Shown(picker, row + "/SelectedBtn"));
    EXPECT_FALSE(Shown(picker, row + "/SelectBtn"));
    Click(picker, row + "/SelectedBtn");
    Frames(2);
    EXPECT_EQ(*model->AutoTouchSkillsData.Find(0), kSword);
    // Pressing the button stores -1 in the picker's own slot.
    EXPECT_EQ(*model->AutoTouchSkillsData.Find(1), -1);
    EXPECT_TRUE(IsOpen<Picker>());

    // Takes the sword out of slot 0; with neither slot holding it, the reopened picker offers
    // SelectBtn.
    system->SetAutoTouchPrepareSkills(0, 0);
    picker->Close();
    // Lets the close finish before the same view type is opened again with the same param.
    Frames(30);
    picker = Open<Picker>(p);
    EXPECT_TRUE(Shown(picker, row + "/SelectBtn"));
    Click(picker, row + "/SelectBtn");
    Frames(30);
    EXPECT_FALSE(IsOpen<Picker>());
    EXPECT_EQ(*model->AutoTouchSkillsData.Find(1), kSword);
    EXPECT_EQ(TextAt(settings, "Panel/SkillTran/Slot1/name"), "御剑术");

    // Below the skill's chapter it is locked: grey, and neither button.
    GameArchitecture::Interface().GetModel<ChapterModle>()->MaxChapter = 0;
    // Slot 1 still holds the sword from the pick above, so this also shows that the lock takes
    // precedence over the selected mark.
    picker = Open<Picker>(p);
    EXPECT_TRUE(Shown(picker, row + "/lock"));
    EXPECT_TRUE(Shown(picker, row + "/locktxt"));
    EXPECT_FALSE(Shown(picker, row + "/SelectBtn"));
    EXPECT_FALSE(Shown(picker, row + "/SelectedBtn"));
    // The grey look is a material set on the image, and the background and the icon each need
    // their own.
    for (const char* graphic : {"/iconBg", "/iconBg/icon"})
        EXPECT_TRUE(Find(picker, row + graphic)->GetComponent<Vell::Image>()->material.IsSet()) << graphic;
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
