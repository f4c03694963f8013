/*
 * Maps three screen names to opening parameters. For two of them the choice goes into the game's
 * shared activity model instead of the parameter, so the call has a side effect that outlasts it.
 */
#include "tools/screentour/WishBoxViewParams.h"

#include <memory>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Views/InformationViews.h"

namespace ScreenTour {
namespace {

// A UR book of the shipped cheats, so the wish, its fetters and the chosen mark show.
constexpr std::int32_t kWishBook = 30007;
constexpr std::int32_t kPetItem = 3001;

void ChooseWish() {
    namespace Activities = App::Runtime::Activities;
    // Without the model the choice is skipped silently, and the caller still returns a parameter.
    if (auto* m = App::Runtime::GameArchitecture::Interface().GetModel<Activities::OperationActivityModel>())
        m->WishBoxData.CurrSelectItem = kWishBook;
}

}  // namespace

std::shared_ptr<Oru::Core::UI::UIViewParam> WishBoxParamFor(const std::string& viewName) {
    if (viewName == "WishBoxView" || viewName == "ReplaceWishItemView") {
        ChooseWish();
        // A plain parameter rather than null, since null means the name is not handled here.
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    if (viewName == "PetTipsSelectView") {
        auto p = std::make_shared<App::Runtime::Common::ItemTipsViewParam>();
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        // If the tables or the item table are absent, itemCfg is null but the parameter is still
        // returned.
        p->itemCfg = t && t->Item() ? t->Item()->GetOrDefault(kPetItem) : nullptr;
        return p;
    }
    return nullptr;
}

}  // namespace ScreenTour
