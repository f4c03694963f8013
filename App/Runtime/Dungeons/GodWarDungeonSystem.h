#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Dungeons/GodWarDungeonApi.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Timer.h"

namespace google::protobuf {
class Message;
}

namespace App::Runtime::Dungeons {

class GodWarDungeonModel;

struct GodWarDungeonSystemHooks {
    std::function<void(const std::string& text)> Toast;
};

// The tower's progress outside its battles: the day change, the fast
// challenge, the growth fund and the floor answers the screens ask.
class GodWarDungeonSystem final : public Oru::Core::Architecture::AbstractSystem,
                                  public Common::IClearData,
                                  public Common::ICommonGrowthFundSystem,
                                  public Common::IGodWarDungeonQueries {
public:
    static constexpr float kTimeChangeSeconds = 5.0f;
    // Consecutive failed day changes after which no more are asked.
    static constexpr std::int32_t kMaxExceptionCount = 10;

    GodWarDungeonSystem();
    ~GodWarDungeonSystem() override;

    void ClearData() override;

    // The day-change check the timer runs.
    void OnTimeChange();
    void SetTimerState(bool state);
    // The pushes, as the transport delivers them; other messages are ignored.
    void OnEnterNewDay(const google::protobuf::Message& msg);
    void BuyGodwarDungeonGrowthFundReward(const google::protobuf::Message& msg);

    void FastChallenge();
    bool IsPassMaxLevel() const;
    // The highest complete section; 0 before any floor is passed.
    std::int32_t GetPassHighestLevel() const;
    bool IsSkipEmbattle() const;
    void SetSkipEmbattle(bool IsSkip);
    // The current floor as "第{0}-{1}层"; empty without its row.
    std::string GetTitle() const;
    static std::string TitleOf(const cfg::GodWarDungeonCfg* row);
    // Starts the prepared battle at once; the battle mode owns the run.
    void PreEnterBattle();
    bool IsGrowthFundReward() const override;

    void QuickReceiveTokenReward() override;
    void ReceiveTokenReward(std::int32_t RewardId, std::int32_t RewardIndex) override;
    std::int32_t GetToIndex() const override;

    // Usable enhancement slots.
    std::int32_t GetUnlockSlotCount() const;
    // Sent as chosen: the server checks the choice.
    void SelectEnhance(std::int32_t id, std::int32_t replaceEnhance, std::int32_t slot);
    // Nothing is sent without a choice open.
    void GiveUpSelectEnhance();
    void SetHintState();
    // Set, giving up no longer asks to confirm; for this session only.
    bool IsSelectThisLoginNotHint = false;

    bool TodayIsChallenge() const override;
    const cfg::GodWarDungeonCfg* HighestGodWarDungeonCfg() const override;

    std::int32_t ExceptionCount() const { return _exceptionCount; }

    // Replaces the endpoint, for tests that answer in place of the server.
    void SetApi(std::unique_ptr<GodWarDungeonApi> api) { _api = std::move(api); }
    GodWarDungeonApi& Api() { return *_api; }

    GodWarDungeonSystemHooks Hooks;

protected:
    void OnInit() override;

private:
    bool Reached(std::int32_t level) const;
    bool HasOpenReward(std::int32_t rowId) const;
    void SendClaimEvents() const;

    GodWarDungeonModel* _model = nullptr;
    std::unique_ptr<GodWarDungeonApi> _api;
    Vell::Timer _timer;
    std::int32_t _exceptionCount = 0;
    Common::Subscriptions subscriptions_;
    // Replies that arrive after this system is gone find it expired.
    std::shared_ptr<GodWarDungeonSystem*> self_ = std::make_shared<GodWarDungeonSystem*>(this);
};

}  // namespace App::Runtime::Dungeons
