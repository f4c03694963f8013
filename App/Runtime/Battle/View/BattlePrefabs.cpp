#include "App/Runtime/Battle/View/BattlePrefabs.h"

#include <vector>

#include "App/Runtime/Battle/View/BattleDropRewardItem.h"
#include "App/Runtime/Battle/View/BattleModel.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/Battle/View/FFAllPopupText.h"
#include "App/Runtime/Battle/View/FFSceneChange.h"
#include "App/Runtime/Battle/View/SceneSprite.h"
#include "App/Runtime/Battle/View/ShadowModel.h"
#include "App/Runtime/Battle/View/UIFloatingBar.h"
#include "App/Runtime/Battle/View/UIFloatingText.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Render/SpriteRenderer.h"
#include "Vell/UI/ComponentRegistry.h"

namespace Vell {

// The background's layer tables are lists of numbers.
template <class N>
struct JsonField<std::vector<N>, std::enable_if_t<std::is_arithmetic_v<N>>> {
    static bool Read(const nlohmann::json& j, std::vector<N>& out) {
        if (!j.is_array()) return false;
        out.clear();
        for (const auto& e : j) {
            if (!e.is_number()) return false;
            out.push_back(e.get<N>());
        }
        return true;
    }
};

}  // namespace Vell

namespace App::Runtime::Battle {

void BattlePrefabs::Register() {
    static const bool done = [] {
        BattleModel::Register();
        // The bar finds its other parts by path itself; these two are read
        // before it looks.
        Vell::ComponentRegistry::Register<UIFloatingBar>("UIFloatingBar")
            .Reference("canvasGroup", &UIFloatingBar::canvasGroup)
            .Reference("elementBG", &UIFloatingBar::elementBG, "elementbg");
        Vell::ComponentRegistry::Register<UIPopupTextController>("UIPopupTextController")
            .Reference("PopupText", &UIPopupTextController::PopupText)
            .Reference("CanvasGroup", &UIPopupTextController::CanvasGroup);
        // The bone list is found when the model first wakes.
        Vell::ComponentRegistry::Register<BonesMapping>("BonesMapping");
        Vell::ComponentRegistry::Register<UIFloatingText>("UIFloatingText")
            .Reference("_text", &UIFloatingText::_text, "Canvas/Text");
        Vell::ComponentRegistry::Register<ShadowModel>("ShadowModel").Field("scaleX", &ShadowModel::scaleX);
        Controllers::BattleDropRewardItem::Register();
        Vell::ComponentRegistry::Register<Vell::SpriteRenderer>("SpriteRenderer")
            .Field("color", &Vell::SpriteRenderer::color)
            .Field("flipX", &Vell::SpriteRenderer::flipX)
            .Field("sortingOrder", &Vell::SpriteRenderer::sortingOrder);
        Vell::ComponentRegistry::Register<SceneSprite>("SceneSprite").Field("sprite", &SceneSprite::sprite);
        using PS = Vell::ParticleSystem;
        Vell::ComponentRegistry::Register<PS>("ParticleSystem")
            .Property<float>(
                "duration", [](const PS& p) { return p.main.duration; },
                [](PS& p, float v) { p.main.duration = v; })
            .Property<bool>(
                "loop", [](const PS& p) { return p.main.loop; }, [](PS& p, bool v) { p.main.loop = v; })
            .Property<float>(
                "startLifetime", [](const PS& p) { return p.main.startLifetime; },
                [](PS& p, float v) { p.main.startLifetime = v; })
            .Property<float>(
                "startSpeed", [](const PS& p) { return p.main.startSpeed; },
                [](PS& p, float v) { p.main.startSpeed = v; })
            .Property<float>(
                "startSize", [](const PS& p) { return p.main.startSize; },
                [](PS& p, float v) { p.main.startSize = v; })
            .Property<Vell::Color>(
                "startColor", [](const PS& p) { return p.main.startColor; },
                [](PS& p, Vell::Color v) { p.main.startColor = v; })
            .Property<float>(
                "rateOverTime", [](const PS& p) { return p.emission.rateOverTime; },
                [](PS& p, float v) { p.emission.rateOverTime = v; });
        // The layers are named by paths below the model, found when it is shown.
        Vell::ComponentRegistry::Register<FFSceneChange>("FFSceneChange")
            .Field("moveScenes", &FFSceneChange::moveScenePaths)
            .Field("needChangeMovePosition", &FFSceneChange::needChangeMovePositionPaths)
            .Field("needChangeMovePositionType", &FFSceneChange::needChangeMovePositionType)
            .Field("needChangeMovePositionFromScene", &FFSceneChange::needChangeMovePositionFromScene)
            .Field("allLength", &FFSceneChange::allLength)
            .Field("LeftPicScene", &FFSceneChange::LeftPicScene)
            .Field("LeftScene", &FFSceneChange::LeftScene)
            .Field("RightScene", &FFSceneChange::RightScene)
            .Field("RightPicScene", &FFSceneChange::RightPicScene)
            .Field("isMovespeedwithPlayer", &FFSceneChange::isMovespeedwithPlayer)
            .Field("yPos", &FFSceneChange::yPos);
        return true;
    }();
    (void)done;
}

namespace {
[[maybe_unused]] const bool registered = (BattlePrefabs::Register(), true);
}  // namespace

}  // namespace App::Runtime::Battle
