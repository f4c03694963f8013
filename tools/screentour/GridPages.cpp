/*
 * Lists widget blocks that get a page of their own and builds such a page. Each entry pairs a
 * prefab address with the function that fills its instance. The caller loads the prefab and hands
 * it to ShowGridPage, which builds a root under the safe area, instantiates the block in it and
 * only then runs the fill.
 */
#include "tools/screentour/GridPages.h"

#include "App/Runtime/BattleScreens/BattleEquipGrid.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Oru/Core/Extensions/Services/RectTransformExtension.h"
#include "Oru/Core/UI/UILayer.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/Image.h"
#include "tools/screentour/ShopStallViewParams.h"

namespace ScreenTour {
namespace {

namespace Screens = App::Runtime::BattleScreens;
using App::Runtime::Equipment::EquipModel;

// The bag as the player has it, in arrival order.
template <class TGrid>
void FillWithBag(const Vell::Ref<Vell::GameObject>& block) {
    const auto* model = App::Runtime::GameArchitecture::Interface().GetModel<EquipModel>();
    const Vell::Ref<TGrid> grid = block->GetComponent<TGrid>();
    // Without a model or the grid component on the block, nothing is set and the block stays as
    // its prefab has it.
    if (model != nullptr && grid.IsAlive()) grid->SetItems(model->GetAllEquipData());
}

}  // namespace

const std::vector<GridPage>& GridPages() {
    // Static, so the returned reference and the entries in it stay valid between calls.
    static const std::vector<GridPage> pages = {
        {"BattleEquipGridAdapter", FillWithBag<Screens::BattleEquipGridAdapter>},
        {"BattleCheatsGridAdapter", FillWithBag<Screens::BattleCheatsGridAdapter>},
        {"ReplacePetGridAdapter", FillReplacePetGrid},
    };
    return pages;
}

Vell::Ref<Vell::GameObject> ShowGridPage(const GridPage& page, const Vell::Ref<Vell::GameObject>& prefab) {
    using Oru::Core::Extensions::GameObjectExtension::SetLayerRecursively;
    const auto ui = Oru::Core::UI::UIManager::Instance();
    Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create<Vell::RectTransform>(page.address + "Page");
    const auto rect = root->transform().As<Vell::RectTransform>();
    rect->SetParent(ui->SafeAreaRT, false);
    Oru::Core::Extensions::RectTransformExtension::MatchParentSize(rect, false);
    const Vell::Ref<Vell::Canvas> canvas = root->AddComponent<Vell::Canvas>();
    // The page sorts by its own layer instead of its parent's, which puts it over the screens that
    // are open.
    canvas->overrideSorting = true;
    canvas->sortingLayerID(static_cast<int>(Oru::Core::UI::UILayer::UITop));
    // A nearly opaque dark backdrop: at alpha 0.92 only a trace of the scene shows behind the
    // block.
    root->AddComponent<Vell::Image>()->color(Vell::Color(0.08f, 0.08f, 0.12f, 0.92f));
    const Vell::Ref<Vell::GameObject> block = Vell::GameObject::Instantiate(prefab, root->transform());
    // Done after the block is instantiated, so the recursive pass reaches the block's nodes and
    // not just the root.
    SetLayerRecursively(root, Oru::Core::UI::kUILayerNumber);
    // An entry may leave the function empty; its block is then shown unfilled.
    if (page.fill) page.fill(block);
    return root;
}

}  // namespace ScreenTour
