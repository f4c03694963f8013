/*
 * Wires the three dungeons into the game: their models and systems first, then the handlers that
 * switch their red dots. Each handler is registered for one event and works out its dot afresh
 * when that event arrives, asking the owning system through a query interface or reading tables
 * and item counts. Nothing is cached between events, so a change shows on a dot only once its
 * event is raised.
 */
#include "App/Runtime/Dungeons/DungeonsInstall.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Dungeons/ArtifactDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/ArtifactDungeonSystem.h"
#include "App/Runtime/Dungeons/GodWarDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonSystem.h"

namespace App::Runtime::Dungeons {
namespace {

using Common::ArtifactDungeonTokenRewardReddotEvent;
using Common::ArtifactDungeonTrailReelChangeEvent;
using Common::GodWarDungeonCanFastChallengeEvent;
using Common::GodWarDungeonGrowthFundRedDotEvent;
using Common::HaveLavaSecretRewardCanReceiveEvent;
using Common::IArtifactDungeonQueries;
using Common::IGodWarDungeonQueries;
using Common::ILavaSecretDungeonQueries;
namespace ItemFlag = Common::ItemFlag;
using Common::LavaSecretGrowthFundRedDotEvent;
using Common::RedDotSystem;
using Unlock = Common::ConstantField;

}  // namespace

void InstallDungeons(Common::FeatureInstall& install) {
    // The pre-battle preparation the dungeons and the arena share.
    install.Model<BattleModes::DungeonBattlePrepareModel>();
    install.System<BattleModes::DungeonBattlePrepareSystem>();
    // The second type argument is the interface the rest of the game uses in place of the concrete
    // class. The handlers below look systems up by these query interfaces, so the type named here
    // and the type queried there must stay the same.
    install.Model<ArtifactDungeonModel, Common::IArtifactDungeonLevelState>();
    install.System<ArtifactDungeonSystem, IArtifactDungeonQueries>();
    install.System<ArtifactDungeonBattleSystem, Common::IArtifactDungeonBattle>();
    install.Model<GodWarDungeonModel, Common::IGodWarDungeonBattleModel>();
    install.System<GodWarDungeonSystem, IGodWarDungeonQueries>();
    install.System<GodWarDungeonBattleSystem>();
    install.Model<LavaSecretDungeonModel, Common::ILavaSecretDungeonBattleModel>();
    install.System<LavaSecretDungeonSystem, ILavaSecretDungeonQueries>();
    install.System<LavaSecretDungeonBattleSystem>();
    install.RedDots(29, [](RedDotSystem& dots) {
        // The inner handler outlives this callback, so it copies a plain pointer to the
        // RedDotSystem. That object therefore has to live as long as its registered handlers.
        RedDotSystem* d = &dots;
        d->RegisterEvent<ArtifactDungeonTokenRewardReddotEvent>([d] {
            // The query is looked up at each event, not at install time, and a null result turns
            // the dot off.
            const auto* q = d->Query<IArtifactDungeonQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::ArtifactDungeonTokenReward(),
                                     q && q->IsAritfactdungeonTokenReward());
        });
    });
    install.RedDots(33, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<HaveLavaSecretRewardCanReceiveEvent>([d] {
            const auto* q = d->Query<ILavaSecretDungeonQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::LavaSecretReward(), q && q->HaveRewardCanReceive());
        });
    });
    // A flag the bag lacks counts 0.
    install.RedDots(41, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<ArtifactDungeonTrailReelChangeEvent>([d] {
            const cfg::Tables* t = RedDotSystem::Tables();
            // The dot needs at least the table's daily limit of reels: with a limit of 2, one reel
            // leaves it off and two light it, provided the dungeon is unlocked. Without the table
            // the limit is 0, which any count from 0 up meets, so the unlock alone decides.
            const std::int64_t limit = t && t->Vertical() ? t->Vertical()->EverydayTrialReelLimit() : 0;
            RedDotSystem::SentRedDot(RedDotSystem::ArtifactDungeon(),
                                     RedDotSystem::CountOfFlag(ItemFlag::TrialReel) >= limit &&
                                         RedDotSystem::IsOpen(Unlock::UnlockArtifactDungeon));
        });
    });
    // From floor 4 on.
    install.RedDots(42, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<GodWarDungeonCanFastChallengeEvent>([d] {
            const auto* q = d->Query<IGodWarDungeonQueries>();
            // The highest row is fetched only through a valid query, so it is null whenever the
            // query is. The condition below tests both before reading them. A DungeonID of 4 gives
            // 4 - 2 = 2, which is above 1 and passes; 3 gives 1 and fails.
            const cfg::GodWarDungeonCfg* highest = q ? q->HighestGodWarDungeonCfg() : nullptr;
            RedDotSystem::SentRedDot(RedDotSystem::GodWarDungeonQuickChanllenge(),
                                     RedDotSystem::IsOpen(Unlock::UnlockGodWarDungeon) && q &&
                                         !q->TodayIsChallenge() && highest && highest->DungeonID - 2 > 1);
        });
    });
    install.RedDots(46, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<LavaSecretGrowthFundRedDotEvent>([d] {
            const auto* q = d->Query<ILavaSecretDungeonQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::LavaSecretGrowthFundReward(),
                                     q && q->IsGrowthFundReward());
        });
    });
    install.RedDots(47, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<GodWarDungeonGrowthFundRedDotEvent>([d] {
            const auto* q = d->Query<IGodWarDungeonQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::GodWarDungeonGrowthFundReward(),
                                     q && q->IsGrowthFundReward());
        });
    });
}

}  // namespace App::Runtime::Dungeons
