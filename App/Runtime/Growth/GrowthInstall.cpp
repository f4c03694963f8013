#include "App/Runtime/Growth/GrowthInstall.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/GrowthQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Growth/Artifacts/ArtifactsInstall.h"
#include "App/Runtime/Growth/Pets/PetsInstall.h"
#include "App/Runtime/Growth/Wings/WingsInstall.h"

namespace App::Runtime::Growth {
namespace {

using Common::ArtifactCanUpLevelOrStarEvent;
using Common::CanUpPubicRegionRedDotEvent;
using Common::CheckWingRedDotEvent;
using Common::CheckWingSpiritRedDotEvent;
using Common::GetNewArtifactEvent;
using Common::IArtifactQueries;
using Common::IPetQueries;
using Common::ItemManager;
using Common::IVeinQueries;
using Common::IWingQueries;
using Common::PetLevelUpRedDotEvent;
using Common::RedDotSystem;
using Common::StaticHelper;
using Common::VeinGiftUpdateEvent;
using Common::VeinGrowthFundRedDotEvent;

}  // namespace

void InstallGrowth(Common::FeatureInstall& install) {
    InstallPets(install);
    InstallWings(install);
    Artifacts::InstallArtifacts(install);
    install.RedDots(12, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<CheckWingRedDotEvent>([d] {
            const auto* q = d->Query<IWingQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::WingEnhane(), q && q->IsWingRedDot());
        });
        d->RegisterEvent<CheckWingSpiritRedDotEvent>([d] {
            const auto* q = d->Query<IWingQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::WingSpirit(), q && q->SpiritRedDot());
        });
    });
    // One leaf, two rules; a new artifact lights it even while locked.
    install.RedDots(22, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<ArtifactCanUpLevelOrStarEvent>([d] {
            const auto* q = d->Query<IArtifactQueries>();
            RedDotSystem::SentRedDot(
                RedDotSystem::Artifact(),
                q && (q->HaveArtifactCanUpLevelOrStar() || q->IsHaveNewArtifact()) && q->IsUnlock());
        });
        d->RegisterEvent<GetNewArtifactEvent>([d] {
            const auto* q = d->Query<IArtifactQueries>();
            RedDotSystem::SentRedDot(
                RedDotSystem::Artifact(),
                q && (q->IsHaveNewArtifact() || (q->HaveArtifactCanUpLevelOrStar() && q->IsUnlock())));
        });
    });
    // The first free daily gift, only where paying is on.
    install.RedDots(30, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<VeinGiftUpdateEvent>([d] {
            const auto* q = d->Query<IVeinQueries>();
            const cfg::Tables* t = RedDotSystem::Tables();
            const cfg::VeinEveryDayGiftCfg* free = nullptr;
            if (t && t->VeinEveryDayGift())
                for (const auto* row : t->VeinEveryDayGift()->DataList())
                    if (row->IsFree) {
                        free = row;
                        break;
                    }
            RedDotSystem::SentRedDot(RedDotSystem::VeinGift(),
                                     q && free && q->IsUnlock() && q->GetGiftBoughtNum(free->Id) == 0 &&
                                         StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed());
        });
    });
    install.RedDots(31, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<PetLevelUpRedDotEvent>([d] {
            const auto* q = d->Query<IPetQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::Pet(), q && q->IsContentLevelUpPet());
        });
    });
    install.RedDots(43, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<CanUpPubicRegionRedDotEvent>([d] {
            const auto* q = d->Query<IVeinQueries>();
            const cfg::Tables* t = RedDotSystem::Tables();
            const cfg::PubicRegionLevelCfg* row =
                q && t && t->PubicRegionLevel() ? t->PubicRegionLevel()->GetOrDefault(q->PubicRegionLevel())
                                                : nullptr;
            RedDotSystem::SentRedDot(
                RedDotSystem::PubicRegion(),
                row && q->CurPunchHoleCount() >= row->NeedPunchHoleNum &&
                    ItemManager::Instance()->IsEnough(row->UpLevelCost.Id, row->UpLevelCost.Num) &&
                    !q->IsUpdatingPubicRegionLevel());
        });
    });
    install.RedDots(45, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<VeinGrowthFundRedDotEvent>([d] {
            const auto* q = d->Query<IVeinQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::VeinGrowthFundReward(), q && q->IsGrowthFundReward());
        });
    });
}

}  // namespace App::Runtime::Growth
