/*
 * Tells the component registry how the battle view components are read from prefab data: which
 * names map to which members, and how lists of nodes are stored. Plain fields, references and
 * properties are declared on the registry directly, while bone lists go through a custom reader
 * that records paths first and resolves them in a deferred step. Registration runs once per
 * process, triggered by static initialization here or by any explicit call, whichever comes first.
 */
#include "App/Runtime/Battle/View/BattlePrefabs.h"

#include <optional>
#include <string>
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
#include "Vell/Core/Log.h"
#include "Vell/Render/SpriteRenderer.h"
#include "Vell/UI/ComponentRegistry.h"

namespace Vell {

// The background's layer tables are lists of numbers.
template <class N>
struct JsonField<std::vector<N>, std::enable_if_t<std::is_arithmetic_v<N>>> {
    // Accepts an array made up of numbers only; a string, null or boolean entry makes it return
    // false. The list is filled as it goes, so [1, 2, "x"] returns false with 1 and 2 already in
    // out, and the result has to be checked before the list is used. An empty array is valid and
    // gives an empty list.
    static bool Read(const nlohmann::json& j, std::vector<N>& out) {
        if (!j.is_array()) return false;
        out.clear();
        for (const auto& e : j) {
            if (!e.is_number()) return false;
            // The number is converted to the element type, so 2.7 read into a list of int becomes
            // 2.
            out.push_back(e.get<N>());
        }
        return true;
    }
};

}  // namespace Vell

namespace App::Runtime::Battle {

namespace {

// A list of nodes stored with the model: paths from the prefab's root, null
// where the model has none. Its copies follow the component's own Remap.
Vell::ComponentRegistry::FieldInfo TransformList(
    std::string name, std::vector<Vell::Ref<Vell::Transform>> Controllers::BonesMapping::*member) {
    // The member pointer lets one reader serve both lists of BonesMapping. It is captured by
    // value, because the reader runs long after this function has returned.
    Vell::ComponentRegistry::FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Vell::Component& c, const nlohmann::json& j, Vell::PrefabContext& ctx,
                      const std::string& where) {
        if (!j.is_array()) ctx.Fail(where, "must be a list of paths");
        std::vector<std::optional<std::string>> paths;
        for (const auto& e : j) {
            if (e.is_null()) {
                // A null keeps its place as an empty entry, so positions in the list stay
                // meaningful: ["a", null, "b"] gives three entries, with "b" still at index 2.
                paths.emplace_back();
            } else if (e.is_string()) {
                paths.emplace_back(e.get<std::string>());
            } else {
                ctx.Fail(where, "must be a list of paths");
            }
        }
        // The deferred step outlives this call, so it captures a handle made from the component's
        // own shared pointer instead of the reference c. The list gets its full length now, with
        // unset slots that the deferred step fills in by index.
        Vell::Ref<Controllers::BonesMapping> self(
            std::static_pointer_cast<Controllers::BonesMapping>(c.shared_from_this()));
        (self.get()->*member).assign(paths.size(), {});
        Vell::PrefabContext* context = &ctx;
        // Paths are resolved only when the context runs its deferred steps, not while this
        // component is being read. The context is captured as a plain pointer, so those steps must
        // run while it still exists.
        ctx.deferred.push_back([self, member, paths = std::move(paths), context, where] {
            auto& list = self.get()->*member;
            // Both lengths are checked because the member list is reached again through the
            // component and could have changed size since it was assigned.
            for (std::size_t i = 0; i < paths.size() && i < list.size(); ++i) {
                if (!paths[i]) continue;
                const Vell::Ref<Vell::GameObject> node = context->Resolve(*paths[i]);
                if (node.IsSet()) {
                    list[i] = node->transform();
                } else {
                    // A path that resolves to nothing costs only its own slot, which stays unset;
                    // the remaining paths are still tried. Code that walks these lists must
                    // therefore expect unset entries.
                    Vell::Log::Warning("prefab '" + context->address + "': " + where + ": path '" + *paths[i] +
                                       "' not found");
                }
            }
        });
    };
    return f;
}

}  // namespace

void BattlePrefabs::Register() {
    // The local static makes the first call do the work and later calls return at once. Nothing
    // registered inside may call back into this function, since re-entering the initializer of a
    // local static is undefined behaviour.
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
        // The bone and decoration lists are stored with the model when it is made.
        Vell::ComponentRegistry::Register<Controllers::BonesMapping>("BonesMapping")
            .Add(TransformList("bonesList", &Controllers::BonesMapping::bonesList))
            .Add(TransformList("decorationEffectList", &Controllers::BonesMapping::decorationEffectList));
        Vell::ComponentRegistry::Register<UIFloatingText>("UIFloatingText")
            .Reference("_text", &UIFloatingText::_text, "Canvas/Text");
        Vell::ComponentRegistry::Register<ShadowModel>("ShadowModel").Field("scaleX", &ShadowModel::scaleX);
        Controllers::BattleDropRewardItem::Register();
        // Engine components such as the sprite renderer and the particle system are declared here
        // beside the battle's own.
        Vell::ComponentRegistry::Register<Vell::SpriteRenderer>("SpriteRenderer")
            .Field("color", &Vell::SpriteRenderer::color)
            .Field("flipX", &Vell::SpriteRenderer::flipX)
            .Field("sortingOrder", &Vell::SpriteRenderer::sortingOrder);
        Vell::ComponentRegistry::Register<SceneSprite>("SceneSprite").Field("sprite", &SceneSprite::sprite);
        using PS = Vell::ParticleSystem;
        // These values sit inside the nested main and emission structs, which a pointer to a
        // member of ParticleSystem cannot name, so each one goes through a getter and setter pair.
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
        // The value only gives the static something to hold; what counts is that the initializer
        // ran.
        return true;
    }();
    (void)done;
}

namespace {
// Registers during static initialization, so everything Register touches has to work before main
// begins, whatever the order in which other files' statics are built. BattlePresentation::Install
// calls Register again, which then does nothing.
[[maybe_unused]] const bool registered = (BattlePrefabs::Register(), true);
}  // namespace

}  // namespace App::Runtime::Battle
