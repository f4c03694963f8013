#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Progression/ChapterApi.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Cancellation.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Progression {

class PlayerSystem;

// Keeps normal-chapter progress in step with the server and offers the main
// screen's chapter operations: rewards, idle rewards, quick battles, unlocks.
class ChapterSystem final : public Oru::Core::Architecture::AbstractSystem,
                            public Common::IClearData,
                            public Common::IMainViewLockQueries {
public:
    // The main screen's chapter tab, not the battle kind.
    enum class MainChapterType { NormalChapter = 0, EliteChapter = 1 };
    using RewardCallback = std::function<void(std::shared_ptr<const ::Server::CommonReward>)>;

    ~ChapterSystem() override;

    bool CanQuickHangUpGain() const;
    std::int32_t GetQuickHangUpGainCount() const;
    void ChangeChapter(std::int32_t calc);
    std::pair<bool, std::int32_t> IsQuickBattle(std::int32_t Chapterid) const;
    void GetChapterReward(std::int32_t ChapterID, std::int32_t RewardIndex, std::function<void()> Callback);
    void GetAllChapterReward(std::function<void()> Callback);
    // Claims the idle reward; false, with a toast, when too little time has
    // passed to claim. Once sent it calls back with the reply's reward, or with
    // null when the reply failed, so a caller waiting for it can go on.
    bool GetHangUpReward(RewardCallback CallBack);
    void GetQuickHangUpReward(RewardCallback CallBack);
    bool CheckMainViewBtnIsLock(std::int32_t ID) const override;
    bool IsShowingFunctionLockView() const override { return IsShowFunctionLockView; }
    bool GetIsShowFunctionUnlockViewBySaveField(const cfg::Chapter::MainViewLockBtnCfg* cfg) const;
    void SetIsShowFunctionUnlockViewBySaveField(const cfg::Chapter::MainViewLockBtnCfg* cfg) const;
    void ShowFunctionUnlockViewByChapter();
    Vell::Task<void> ShowFunctionUnlockViewByLogin();
#if ORU_DEV_TOOLS
    void PassChapter(std::int32_t chapter);
#endif

    void ClearData() override;

    bool IsShowFunctionLockView = false;
    MainChapterType ChapterType = MainChapterType::NormalChapter;

protected:
    void OnInit() override;

private:
    void OnChallengeResult(const ChapterChallengeResultEvent& e);
    Vell::Task<void> AfterNewHighestChapter(std::int32_t chapterid);
    void ApplyGMUnlockAllChapter(const ::Server::GMUnlockAllChapter& msg);
    static std::string SaveFieldKey(const cfg::Chapter::MainViewLockBtnCfg& cfg);

    ChapterModle* _chapterModle = nullptr;
    PlayerModel* _playerModel = nullptr;
    ChapterApi _chapterApi;
    std::map<std::int32_t, const cfg::Chapter::MainViewLockBtnCfg*> MainViewLockBtnCfgMap;
    Common::Subscriptions subscriptions_;
    Vell::CancellationTokenSource cancel_;
};

}  // namespace App::Runtime::Progression
