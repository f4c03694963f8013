#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "App/Runtime/Progression/EliteChapterApi.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/InputField.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Progression {

class ChapterModle;
class EliteChapterModel;
class EliteChapterSystem;

class EliteChapterAutoTouchPrepareViewParam : public Oru::Core::UI::UIViewParam {
public:
    bool IsNeedPause = false;
    // The running battle, paused while the screen is open; read only with IsNeedPause.
    Common::IBaseBattleSystem* BaseBattleSystem = nullptr;
};

class EliteChapterAutoTouchPrepareViewController
    : public Oru::Core::UI::UIControllerOf<EliteChapterAutoTouchPrepareViewController> {
public:
    ORU_WIDGET(Vell::Button, TipBtn, "Panel/TipBtn");
    ORU_WIDGET(Vell::Transform, CheatsTran, "Panel/CheatsTran");
    ORU_WIDGET(Vell::Transform, SkillTran, "Panel/SkillTran");
    ORU_WIDGET(Vell::InputField, CollegeBadgeRefreshCount, "Panel/CollegeBadgeRefreshCount");
    ORU_WIDGET(Vell::InputField, CollegeBadgeUseCount, "Panel/CollegeBadgeUseCount");
    ORU_WIDGET(Vell::Button, OpenOrCloseBtn, "Panel/OpenOrCloseBtn");
    ORU_WIDGET(Vell::RectTransform, SelectOpenItem, "Panel/OpenOrCloseBtn/SelectOpenItem");
};

// The elite auto-play settings. Edits reach the model at once; closing sends
// the whole record when it differs from what the screen showed first.
class EliteChapterAutoTouchPrepareView
    : public Oru::Core::UI::UIViewOf<EliteChapterAutoTouchPrepareViewController,
                                     EliteChapterAutoTouchPrepareViewParam> {
public:
    // The settings as shown; compared slot by slot so that a filled empty
    // slot or two exchanged slots count as an edit.
    struct RecordData {
        SlotMap AutoTouchCheatsFetterData;
        SlotMap AutoTouchSkillsData;
        std::int32_t AutoTouchUseCollegeBadgeRefreshCount = 0;
        std::int32_t AutoTouchUseCollegeBadgeCount = 0;
        bool IsOpenAutoTouch = false;

        static RecordData Of(const EliteChapterModel& model);
        bool operator==(const RecordData& other) const;
    };

    // A count typed in a field: a 32-bit integer of 0 or more, else none.
    static std::optional<std::int32_t> ParseCount(std::string_view text);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void RefreshCheats();
    void RefreshSkills();
    void RefreshSwitch();
    void RefreshFields();

    EliteChapterSystem* _eliteChapterSystem = nullptr;
    EliteChapterModel* _eliteChapterModel = nullptr;
    std::shared_ptr<EliteChapterAutoTouchPrepareViewParam> _param;
    RecordData _recordData;
};

class EliteChapterAutoTouchPrepareSkillViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::int32_t SkillIndex = 0;
};

class EliteChapterAutoTouchPrepareSkillViewController
    : public Oru::Core::UI::UIControllerOf<EliteChapterAutoTouchPrepareSkillViewController> {
public:
    ORU_WIDGET(Vell::Transform, PhysicalSkillTran, "Panel/PhysicalSkillTran");
    ORU_WIDGET(Vell::Transform, MagicSkillTran, "Panel/MagicSkillTran");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
};

// Picks the skill of one auto-play skill slot from the first-level skills.
class EliteChapterAutoTouchPrepareSkillView
    : public Oru::Core::UI::UIViewOf<EliteChapterAutoTouchPrepareSkillViewController,
                                     EliteChapterAutoTouchPrepareSkillViewParam> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    static Vell::Task<void> Refresh(std::shared_ptr<EliteChapterAutoTouchPrepareSkillView> self);
    void Fill(const Vell::Ref<Vell::Transform>& parent,
              const std::vector<const cfg::Combat::FFHeroSkillsCfg*>& skills);

    std::vector<const cfg::Combat::FFHeroSkillsCfg*> _physicalSkill;
    std::vector<const cfg::Combat::FFHeroSkillsCfg*> _magicSkill;
    EliteChapterSystem* _eliteChapterSystem = nullptr;
    EliteChapterModel* _eliteChapterModel = nullptr;
    ChapterModle* _chapterModle = nullptr;
    Vell::Ref<Vell::Object> _uigrayMat;
    std::int32_t _skillIndex = 0;
};

}  // namespace App::Runtime::Progression
