/*
 * Shared helpers for the vein views: access to the model and system, toasts, grey buttons,
 * skeleton effects, quality colours and table lookups. Most take references or rows that may be
 * missing and then do nothing or return an empty result, so callers can chain them, as when
 * QualityRow feeds SetNameColours. Effect and Play belong together: the first finds or adds the
 * skeleton, the second starts an animation once its data is loaded.
 */
#include "App/Runtime/Growth/Veins/Views/VeinViewHelpers.h"

#include <cstdint>
#include <unordered_map>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/VeinRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::Growth::VeinViews {

VeinModel* Model() {
    return ModelOf<VeinModel>();
}
VeinSystem* System() {
    return SystemOf<VeinSystem>();
}

void Toast(const std::string& text) {
    // A hook set on the system takes the message in place of the usual toast.
    if (VeinSystem* s = System(); s && s->Hooks.Toast)
        s->Hooks.Toast(text);
    else
        Common::StaticHelper::ShowToast(text);
}

void SetGrey(const Vell::Ref<Vell::Graphic>& graphic, bool grey) {
    if (!graphic.IsAlive()) return;
    // Only a graphic whose grey is on its way is listed, by its serial (never
    // reused), and only until that material arrives: a newer wish replaces or
    // removes its entry, so a slow load cannot undo it.
    static std::unordered_map<std::uint64_t, std::uint64_t> pending;
    // Shared by all callers without a lock, so calls and load callbacks must stay on one thread.
    static std::uint64_t requests = 0;
    if (!grey) {
        pending.erase(graphic.serial());
        graphic->material = {};
        return;
    }
    const std::uint64_t request = ++requests;
    pending[graphic.serial()] = request;
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>(
        "UIGreyMat", [graphic, request](Vell::Ref<Vell::Material> material) {
            // Grey on (request 7), off, then on again (request 8): when load 7 arrives it finds 8
            // listed and gives up, and load 8 sets the material.
            const auto it = pending.find(graphic.serial());
            if (it == pending.end() || it->second != request) return;
            // Removed even if the graphic has died meanwhile, so the map does not keep entries of
            // dead graphics.
            pending.erase(it);
            if (graphic.IsAlive()) graphic->material = material;
        });
}

Vell::Ref<Vell::Graphic> ButtonGraphic(const Vell::Ref<Vell::Button>& button) {
    if (!button.IsAlive()) return {};
    return button->gameObject()->GetComponent<Vell::Image>();
}

Vell::Color Html(std::string_view text) {
    return Oru::Core::Extensions::ColorExtension::HtmlStringToColor(std::string(text), Vell::Color::white());
}

Vell::Ref<Vell::SkeletonGraphic> Effect(const Vell::Ref<Vell::GameObject>& node) {
    if (!node.IsAlive()) return {};
    auto skeleton = node->GetComponent<Vell::SkeletonGraphic>();
    if (!skeleton.IsSet()) skeleton = node->AddComponent<Vell::SkeletonGraphic>();
    return skeleton;
}

// True means an entry was set on track 0, and PlayEffect depends on that. The animation is looked
// up first, so a wrong name in the table is logged and reported as false.
bool Play(const Vell::Ref<Vell::SkeletonGraphic>& skeleton, std::string_view animation, bool loop) {
    if (!skeleton.IsAlive() || !skeleton->valid()) return false;
    const auto& data = skeleton->animationState()->data();
    if (!data.IsAlive() || !data->FindAnimation(animation)) {
        Vell::Log::Error("vein effect has no animation " + std::string(animation));
        return false;
    }
    skeleton->SetAnimation(0, animation, loop);
    return true;
}

void SetNameColours(const Vell::Ref<Vell::UI::Text>& name, const cfg::VeinQualityTypeCfg* quality) {
    if (!name.IsAlive() || quality == nullptr) return;
    const auto [top, bottom] = cfg::Rules::VeinNameColours(*quality);
    // An empty top colour leaves the text and its gradient as they are.
    if (top.empty()) return;
    name->color(Html(top));
    if (auto gradient = name->gameObject()->GetComponent<Vell::Gradient>(); gradient.IsAlive()) {
        gradient->topColor = Html(top);
        gradient->bottomColor = Html(bottom);
    }
}

const cfg::VeinQualityTypeCfg* QualityRow(const cfg::VeinCfg* vein) {
    const cfg::Tables* t = Tables();
    if (vein == nullptr || t == nullptr || t->VeinQualityType() == nullptr) return nullptr;
    return t->VeinQualityType()->GetOrDefault(vein->VeinQuality);
}

const cfg::Items::ItemCfg* ItemByFlag(std::string_view flag) {
    const cfg::Tables* t = Tables();
    if (!t || !t->Item()) return nullptr;
    // A linear search in table order; if a flag appears twice, the first row wins.
    for (const auto* row : t->Item()->DataList())
        if (std::string_view(row->Flag) == flag) return row;
    return nullptr;
}

}  // namespace App::Runtime::Growth::VeinViews
