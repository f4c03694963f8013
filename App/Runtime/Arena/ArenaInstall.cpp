/*
 * Registers the arena with the game: its models and systems, the utilities other features use to
 * reach it, the main-screen button and the red-dot handlers. The two utilities hold only a pointer
 * to the architecture and look ArenaSystem up on each call. The red-dot handlers react to Common
 * events, work out one condition and send the result as the state of one dot. ArenaModel is
 * registered together with IArenaQueries, the interface those handlers query.
 */
#include "App/Runtime/Arena/ArenaInstall.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Arena/ArenaBattleSystem.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Arena/LeaderboardModel.h"
#include "App/Runtime/Arena/LeaderboardSystem.h"
#include "App/Runtime/Arena/Views/LeaderboardView.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"

namespace App::Runtime::Arena {
namespace {

using Common::ArenaDayRewardRedDotEvent;
using Common::ArenaTokenRedDotEvent;
using Common::ArenaWeekRewardRedDotEvent;
using Common::ChallengeTokenRedDotEvent;
using Common::IArenaQueries;
namespace ItemFlag = Common::ItemFlag;
using Common::RedDotSystem;
using Unlock = Common::ConstantField;

// The power for readers outside the arena, which reach it through this query.
class PlayerPower final : public Common::IPlayerPowerQueries {
public:
    explicit PlayerPower(Oru::Core::Architecture::IArchitecture& architecture)
        : architecture_(&architecture) {}
    // The system is looked up per call instead of being kept, so this utility may be created
    // before ArenaSystem exists. Until then the power reads as 0.
    std::int64_t CalcPlayerPower() override {
        ArenaSystem* arena = architecture_->GetSystem<ArenaSystem>();
        return arena ? arena->CalcPlayerPower() : 0;
    }

private:
    Oru::Core::Architecture::IArchitecture* architecture_;
};

class ArenaOpener final : public Common::IArenaOpener {
public:
    // The architecture is kept as a plain pointer and not owned, so it must outlive this object.
    explicit ArenaOpener(Oru::Core::Architecture::IArchitecture& architecture)
        : architecture_(&architecture) {}
    // False also covers a missing ArenaSystem, so a caller can't tell that from a refusal by the
    // system itself.
    bool OpenArenaView() override {
        ArenaSystem* arena = architecture_->GetSystem<ArenaSystem>();
        return arena && arena->OpenArenaView();
    }
    void OpenLeaderboard(std::int32_t leaderboardType) override {
        // The interface carries a plain integer, and the cast doesn't check it; the caller must
        // pass the number of a LeaderboardType value.
        LeaderboardView::Open(static_cast<LeaderboardType>(leaderboardType));
    }

private:
    Oru::Core::Architecture::IArchitecture* architecture_;
};

}  // namespace

void InstallArena(Common::FeatureInstall& install) {
    install.Model<ArenaModel, IArenaQueries>();
    install.System<ArenaSystem>();
    install.System<ArenaBattleSystem, Common::IArenaCombat>();
    install.Model<LeaderboardModel>();
    install.System<LeaderboardSystem>();
    // The main screen opens the rankings on the arena's.
    install.MainScreen("Right/Row/LeaderboardBtn", [] { LeaderboardView::Open(LeaderboardType::Arena); });
    install.Utility<PlayerPower, Common::IPlayerPowerQueries>();
    install.Utility<ArenaOpener, Common::IArenaOpener>();
    install.RedDots(38, [](RedDotSystem& dots) {
        // The handlers copy this pointer and run long after the installer returns, so the red-dot
        // system must live as long as its registrations.
        RedDotSystem* d = &dots;
        d->RegisterEvent<ArenaDayRewardRedDotEvent>([d] {
            // The query may give null; the dot is then sent as off. The weekly and battle-pass
            // handlers follow the same rule.
            const auto* q = d->Query<IArenaQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::ArenaDayReward(), q && q->IsContentDayReeward());
        });
        d->RegisterEvent<ArenaWeekRewardRedDotEvent>([d] {
            const auto* q = d->Query<IArenaQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::ArenaWeekReward(), q && q->IsContentWeekReeward());
        });
    });
    // A flag the bag lacks counts 0.
    install.RedDots(40, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<ChallengeTokenRedDotEvent>([d] {
            const cfg::Tables* t = RedDotSystem::Tables();
            const std::int64_t limit =
                t && t->Vertical() ? t->Vertical()->ArenaChallengeTokenContentLimit() : 0;
            RedDotSystem::SentRedDot(RedDotSystem::ArenaChallengeTokenReward(),
                                     RedDotSystem::CountOfFlag(ItemFlag::ChallengeToken) >= limit &&
                                         RedDotSystem::IsOpen(Unlock::UnlockArena));
        });
    });
    install.RedDots(44, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<ArenaTokenRedDotEvent>([d] {
            const auto* q = d->Query<IArenaQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::ArenaTokenReward(), q && q->IsArenaTokenReward());
        });
    });
}

}  // namespace App::Runtime::Arena
