/*
 * Registers the vein model and system under the query interfaces they answer, then adds three red
 * dot checks. Each check is a handler that runs when its event arrives, looks the vein queries up
 * again and sends its dot a plain true or false. Nothing is cached between runs, so a change shows
 * only once the matching event has been raised. Missing queries or a missing config row give
 * false, which also clears a dot lit earlier.
 */
#include "App/Runtime/Growth/Veins/VeinsInstall.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/VeinRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"

namespace App::Runtime::Growth {
namespace {

using Common::CanUpPubicRegionRedDotEvent;
using Common::ItemManager;
using Common::IVeinQueries;
using Common::RedDotSystem;
using Common::StaticHelper;
using Common::VeinGiftUpdateEvent;
using Common::VeinGrowthFundRedDotEvent;

}  // namespace

// The screens open by their registered names (the equipment screen's vein
// button, the task jumps); the feature adds their dots: the daily gift, the
// dantian and the growth fund.
void InstallVeins(Common::FeatureInstall& install) {
    install.Model<VeinModel, Common::IVeinLoadoutQueries>();
    install.System<VeinSystem, Common::IVeinQueries, Common::IVeinAttrQueries>();
    // The first free daily gift, only where paying is on.
    install.RedDots(30, [](RedDotSystem& dots) {
        // The handler runs long after this function has returned, so it copies a pointer to the
        // dot system instead of capturing the reference parameter; the system has to outlive its
        // handlers.
        RedDotSystem* d = &dots;
        d->RegisterEvent<VeinGiftUpdateEvent>([d] {
            const auto* q = d->Query<IVeinQueries>();
            const cfg::Tables* t = RedDotSystem::Tables();
            const cfg::VeinEveryDayGiftCfg* free = nullptr;
            if (t && t->VeinEveryDayGift())
                for (const auto* row : t->VeinEveryDayGift()->DataList())
                    if (row->IsFree) {
                        // The first free row in table order decides the dot; later free rows are
                        // not looked at.
                        free = row;
                        break;
                    }
            RedDotSystem::SentRedDot(RedDotSystem::VeinGift(),
                                     q && free && q->IsUnlock() &&
                                         cfg::Rules::VeinGiftTakable(q->GetGiftBoughtNum(free->Id)) &&
                                         StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed());
        });
    });
    install.RedDots(43, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<CanUpPubicRegionRedDotEvent>([d] {
            const auto* q = d->Query<IVeinQueries>();
            const cfg::Tables* t = RedDotSystem::Tables();
            // The row is found only when the queries exist, so the test of row below also guards
            // the calls through q. The count and cost tests match those the upgrade button makes,
            // and a running upgrade keeps the dot off.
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
