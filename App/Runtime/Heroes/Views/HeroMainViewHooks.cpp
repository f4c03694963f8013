/*
 * Opens hero-related screens and plays skeleton animations on nodes. The three Show functions
 * first look in one shared set of hooks and, when a hook is set, hand the whole call to it;
 * otherwise they gather their data and do the default work. Both screen openers end in
 * OpenHeroScreen, which logs unknown names. The two animation functions reuse or add a skeleton on
 * the node and start playback only from the load callback.
 */
#include "App/Runtime/Heroes/Views/HeroMainViewHooks.h"

#include <string>
#include <utility>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Heroes/HeroAnimationCtrl.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/Views/HeroConversionView.h"
#include "App/Runtime/Heroes/Views/HeroSkillTipsView.h"
#include "Oru/Core/Extensions/StringExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {

// Returns the one shared instance by reference, so assigning a field changes what later Show calls
// do; a copy would have no effect. The initializer lambda runs once, so the reset hook is
// registered once however often this is called.
HeroScreenHooks& HeroScreens() {
    static HeroScreenHooks& hooks = []() -> HeroScreenHooks& {
        static HeroScreenHooks h;
        // Assigns over the object instead of replacing it, so references obtained earlier stay
        // valid and simply see empty hooks.
        Vell::Engine::AddResetHook([] { h = HeroScreenHooks{}; });
        return h;
    }();
    return hooks;
}

void ShowSkillTips(const HeroSkillTipsArgs& args) {
    if (HeroScreens().OpenSkillTips) return HeroScreens().OpenSkillTips(args);
    auto param = std::make_shared<HeroSkillTipsViewParam>();
    param->Id = args.Id;
    param->HeroId = args.HeroId;
    param->iType = args.iType;
    param->SiteId = args.SiteId;
    param->UpTipItemData = args.Row;
    param->subType = args.subType;
    OpenHeroScreen("HeroSkillTipsView", std::move(param));
}

// The hook is tried before the lookup, so it also receives ids that are not in HeroDict. On the
// default path a missing model and an unknown id end alike: a warning and no screen.
void ShowConversion(std::int32_t heroId) {
    if (HeroScreens().OpenConversion) return HeroScreens().OpenConversion(heroId);
    const auto* heroes = GameArchitecture::Interface().GetModel<HeroModel>();
    const auto* hero = heroes ? heroes->HeroDict.Find(heroId) : nullptr;
    if (!hero) {
        Vell::Log::Warning("heroes: no hero " + std::to_string(heroId) + " to convert shards for");
        return;
    }
    auto param = std::make_shared<HeroConversionViewParam>();
    param->Hero = *hero;
    OpenHeroScreen("HeroConversionView", std::move(param));
}

void ShowHeroModel(const Vell::Ref<Vell::GameObject>& node, std::int32_t heroId) {
    if (HeroScreens().ShowHeroModel) return HeroScreens().ShowHeroModel(node, heroId);
    auto* heroes = GameArchitecture::Interface().GetSystem<HeroSystem>();
    // Checked only after the hook, which may therefore be given a node that is no longer alive.
    if (!node.IsAlive() || !heroes) return;
    std::shared_ptr<HeroAnimationData> look = heroes->GetHeroAnimationDataByHeroId(heroId);
    if (!look) return;
    Vell::Ref<HeroAnimationCtrl> ctrl = node->GetComponent<HeroAnimationCtrl>();
    // An existing controller is reused, so showing a second hero on the same node does not stack
    // another component.
    if (!ctrl.IsSet()) ctrl = node->AddComponent<HeroAnimationCtrl>();
    ctrl->LoadRes(std::move(look), false, HeroAnimationCtrl::UILayer::UIFloating);
}

namespace {

// Dereferences the node unchecked; callers test IsAlive() first.
Vell::Ref<Vell::SkeletonGraphic> SkeletonOf(const Vell::Ref<Vell::GameObject>& node) {
    Vell::Ref<Vell::SkeletonGraphic> skeleton = node->GetComponent<Vell::SkeletonGraphic>();
    if (!skeleton.IsSet()) skeleton = node->AddComponent<Vell::SkeletonGraphic>();
    return skeleton;
}

}  // namespace

// `completed` runs at once if the load fails or the animation is missing, even with `loop` set.
// When playback starts it runs only for a non-looping animation, through the track's Complete
// event. It is not called when the node is dead.
void PlayHeroEffect(const Vell::Ref<Vell::GameObject>& node, const std::string& address,
                    const std::string& animation, bool loop, std::function<void()> completed) {
    if (!node.IsAlive()) return;
    node->SetActive(true);
    const Vell::Ref<Vell::SkeletonGraphic> skeleton = SkeletonOf(node);
    // The node owns the skeleton and so every handler below: they hold it by pointer.
    Vell::SkeletonGraphic* raw = skeleton.get();
    // The strings are captured by value because the callback may run after the caller's references
    // are gone.
    skeleton->SetData(
        address, [raw, address, animation, loop, completed = std::move(completed)](bool loaded) {
            const auto& data = raw->skeletonDataAsset;
            // The order matters: the asset is searched only once it is known to be loaded and set.
            if (!loaded || !data.IsSet() || !data->FindAnimation(animation)) {
                Vell::Log::Warning("heroes: no animation \"" + animation + "\" in \"" + address + "\"");
                if (completed) completed();
                return;
            }
            const std::shared_ptr<Vell::TrackEntry> entry = raw->SetAnimation(0, animation, loop);
            if (loop || !entry || !completed) return;
            entry->Complete.Add([completed](Vell::TrackEntry&) { completed(); });
        });
}

void LoopRankSpine(const Vell::Ref<Vell::GameObject>& node, const std::string& address) {
    if (!node.IsAlive()) return;
    // A blank address means no rank effect, so the node is hidden; a later call with a real
    // address activates it again.
    if (Oru::Core::Extensions::StringExtension::IsNullOrEmptyOrWhiteSpace(address)) {
        node->SetActive(false);
        return;
    }
    node->SetActive(true);
    const Vell::Ref<Vell::SkeletonGraphic> skeleton = SkeletonOf(node);
    Vell::SkeletonGraphic* raw = skeleton.get();
    skeleton->SetData(address, [raw, address](bool loaded) {
        const auto& data = raw->skeletonDataAsset;
        // The empty check protects front() below, which needs at least one animation. On failure
        // the node stays active.
        if (!loaded || !data.IsSet() || data->animations.empty()) {
            Vell::Log::Warning("heroes: no rank animation in \"" + address + "\"");
            return;
        }
        raw->SetAnimation(0, data->animations.front().name, true);
    });
}

// `param` is moved into the open call, so the caller's pointer is spent even when this returns
// false.
bool OpenHeroScreen(const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param) {
    if (Oru::Core::UI::UIManager::OpenByName(name, std::move(param))) return true;
    Vell::Log::Warning("heroes: " + name + " is not a registered screen");
    return false;
}

}  // namespace App::Runtime::Heroes
