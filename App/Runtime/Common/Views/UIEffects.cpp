/*
 * Applies two asynchronous effects to UI nodes: a grey material on a graphic and a skeleton
 * animation on an effect node. Both start a load and finish in its callback, which first checks
 * that the target is still there and the result still wanted. PlayFx and PlayFxOnce are thin
 * fronts for Play and differ in looping and in hiding at the end.
 */
#include "App/Runtime/Common/Views/UIEffects.h"

#include <string>

#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/Log.h"
#include "Vell/Render/Material.h"

namespace App::Runtime::Common {
namespace {

void Play(const Vell::Ref<Vell::GameObject>& fx, const char* data, const char* animation, bool loop,
          bool hideAtEnd) {
    if (!fx.IsAlive()) return;
    fx->SetActive(true);
    Vell::Ref<Vell::SkeletonGraphic> skeleton = fx->GetComponent<Vell::SkeletonGraphic>();
    if (!skeleton.IsSet()) skeleton = fx->AddComponent<Vell::SkeletonGraphic>();
    skeleton->unscaledTime = true;
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::SkeletonDataAsset>(
        data, [fx, skeleton, address = std::string(data), name = std::string(animation), loop,
               hideAtEnd](Vell::Ref<Vell::SkeletonDataAsset> asset) {
            // activeSelf reads the node's own flag, so a hidden parent alone does not cancel the
            // start.
            if (!fx.IsAlive() || !skeleton.IsAlive() || !fx->activeSelf()) return;
            if (!asset.IsSet() || asset->FindAnimation(name) == nullptr) {
                Vell::Log::Warning("effect \"" + fx->name() + "\": no animation \"" + name + "\" in \"" +
                                   address + "\"");
                if (!loop && hideAtEnd) fx->SetActive(false);
                return;
            }
            if (skeleton->skeletonDataAsset != asset) skeleton->SetData(asset);
            skeleton->Initialize(true);
            const std::shared_ptr<Vell::TrackEntry> entry = skeleton->SetAnimation(0, name, loop);
            if (loop || !hideAtEnd || !entry) return;
            // The entry lives in the node's own skeleton, so the node outlives every
            // call of this handler; a Ref here would keep the node alive for ever.
            Vell::GameObject* node = fx.get();
            auto id = std::make_shared<int>(0);
            // The entry holds this handler, so a shared pointer back to the entry would form a
            // cycle. The id is shared because Add returns it only after the handler has taken its
            // captures.
            std::weak_ptr<Vell::TrackEntry> weak = entry;
            *id = entry->Complete.Add([node, weak, id](Vell::TrackEntry&) {
                if (const auto e = weak.lock()) e->Complete.Remove(*id);
                node->SetActive(false);
            });
        });
}

}  // namespace

void SetGrey(const Vell::Ref<Vell::Graphic>& graphic, bool grey, const std::shared_ptr<int>& token,
             const char* address) {
    if (!graphic.IsAlive()) return;
    // Counting before the branch lets taking the grey off cancel a pending load too: from 0, a
    // grey call makes the serial 1, an ungrey call makes it 2, and the material arriving for 1 is
    // dropped. The token must not be null.
    const int serial = ++*token;
    if (!grey) {
        graphic->material = {};
        return;
    }
    std::weak_ptr<int> weak = token;
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>(
        address, [graphic, weak, serial](Vell::Ref<Vell::Material> material) {
            const auto live = weak.lock();
            if (!live || *live != serial || !graphic.IsAlive() || !material.IsAlive()) return;
            graphic->material = material;
        });
}

void PlayFx(const Vell::Ref<Vell::GameObject>& fx, const char* data, const char* animation) {
    Play(fx, data, animation != nullptr ? animation : data, true, false);
}

void PlayFxOnce(const Vell::Ref<Vell::GameObject>& fx, const char* data, const char* animation,
                bool hideAtEnd) {
    Play(fx, data, animation, false, hideAtEnd);
}

}  // namespace App::Runtime::Common
