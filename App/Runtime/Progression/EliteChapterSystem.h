/*
 * Declares the system behind elite progress and auto-play choices, pairing a model pointer with
 * its own request object. Code that only needs the cheat-fetter settings can use the query
 * interface without knowing this type.
 */
#pragma once
#include <cstdint>

#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Progression/EliteChapterApi.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Progression {

// Elite progress and the auto-play settings, kept in step with the server.
class EliteChapterSystem final : public Oru::Core::Architecture::AbstractSystem,
                                 public Common::IClearData,
                                 public Common::IAutoTouchCheatsFetterQueries {
public:
    void ChangeChapter(std::int32_t calc);
    bool EliteAutoTouchIsUnlock() const;
    void SetIsOpenAutoTouch();
    void SetCollegeBadgeRefreshCount(std::int32_t num);
    void SetCollegeBadgeUseCount(std::int32_t num);
    void SetAutoTouchPrepareCheats(std::int32_t index, std::int32_t CheatsFetter) override;
    bool IsAutoTouchCheatsFetter(std::int32_t fetterId) const override;
    void SetAutoTouchPrepareSkills(std::int32_t index, std::int32_t Skill);
    void RecordEliteChapterAutoTouchData();
#if ORU_DEV_TOOLS
    void PassChapter(std::int32_t chapter);
#endif

    void ClearData() override {
        // Only the held subscriptions go; the model pointer and the request object stay as they
        // are.
        subscriptions_.Clear();
    }

protected:
    void OnInit() override;

private:
    // Null at first and not deleted here, so a member that reads it has to run after it was
    // assigned.
    EliteChapterModel* _eliteChapterModel = nullptr;
    EliteChapterApi _eliteChapterApi;
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Progression
