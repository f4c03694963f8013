/*
 * Registers the wing feature with the app: hero display, model, main screen button, system and red
 * dots. The dots follow events: a check event reaches a handler here, which asks IWingQueries for
 * the current answer and publishes it.
 */
#include "App/Runtime/Growth/Wings/WingsInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Growth/Wings/Views/WingHeroDisplay.h"
#include "App/Runtime/Growth/Wings/Views/WingViews.h"
#include "App/Runtime/Growth/Wings/WingModel.h"
#include "App/Runtime/Growth/Wings/WingSystem.h"

namespace App::Runtime::Growth {

using Common::RedDotSystem;

void InstallWings(Common::FeatureInstall& install) {
    InstallWingHeroDisplay();
    install.Model<WingModel, Common::IWornWingQueries, Common::IHighestWingQueries>();
    install.MainScreen("Bottom/WingBtn", [] { WingMainView::Open(WingViewType::WingEnhance); });
    install.System<WingSystem, Common::IWingQueries>();
    install.RedDots(12, [](RedDotSystem& dots) {
        // The handlers run after this lambda has returned, so they copy a pointer to the red dot
        // system instead of referring to the local parameter.
        RedDotSystem* d = &dots;
        d->RegisterEvent<Common::CheckWingRedDotEvent>([d] {
            // The query is looked up on each event, not kept; if no wing system answers, the dot
            // is switched off.
            const auto* q = d->Query<Common::IWingQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::WingEnhane(), q && q->IsWingRedDot());
        });
        d->RegisterEvent<Common::CheckWingSpiritRedDotEvent>([d] {
            const auto* q = d->Query<Common::IWingQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::WingSpirit(), q && q->SpiritRedDot());
        });
    });
}

}  // namespace App::Runtime::Growth
