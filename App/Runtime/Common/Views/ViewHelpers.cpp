/*
 * Looks up display data in the configuration tables and plays skeleton animations on nodes. The
 * two lookups share one pattern: a missing table set, table or row ends in a default value instead
 * of a failure. PlaySkeleton is independent of them; it starts a load and finishes in the load's
 * callback.
 */
#include "App/Runtime/Common/Views/ViewHelpers.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Anim/SkeletonGraphic.h"

namespace App::Runtime::Common {

std::string ADNameOf(cfg::ADInfoType type) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::ADInfoCfg* row = t && t->ADInfo() ? t->ADInfo()->GetByADType(type) : nullptr;
    return row ? std::string(row->ADName) : std::string();
}

Vell::Color QualityColor(cfg::TypeQuality quality) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto* rank = t && t->RankToRes() ? t->RankToRes()->GetOrDefault(quality) : nullptr;
    return rank ? Oru::Core::Extensions::ColorExtension::HtmlStringToColor(
                      std::string_view(rank->QualityColor), Vell::Color::white())
                : Vell::Color::white();
}

void PlaySkeleton(const Vell::Ref<Vell::GameObject>& node, const std::string& address,
                  const std::string& first, const std::string& loop, bool hideWhenDone) {
    if (!node.IsAlive()) return;
    if (address.empty()) {
        node->SetActive(false);
        return;
    }
    Vell::Ref<Vell::SkeletonGraphic> spine = node->GetComponent<Vell::SkeletonGraphic>();
    if (!spine.IsSet()) spine = node->AddComponent<Vell::SkeletonGraphic>();
    node->SetActive(true);
    // The component owns its load and so these handlers.
    Vell::SkeletonGraphic* raw = spine.get();
    // The handler takes the raw pointer because a Ref, held by something the component itself
    // owns, would keep the component alive.
    raw->SetData(address, [raw, first, loop, hideWhenDone](bool loaded) {
        const auto& data = raw->skeletonDataAsset;
        if (!loaded || !data.IsSet() || !data->FindAnimation(first)) {
            raw->gameObject()->SetActive(false);
            return;
        }
        const std::shared_ptr<Vell::TrackEntry> entry = raw->SetAnimation(0, first, false);
        if (!entry) return;
        // A loop found in the data wins over hideWhenDone; a loop name the data lacks falls
        // through to it. The loop plays as a new entry without this handler, so the switch happens
        // once.
        if (!loop.empty() && data->FindAnimation(loop))
            entry->Complete.Add([raw, loop](Vell::TrackEntry&) { raw->SetAnimation(0, loop, true); });
        else if (hideWhenDone)
            entry->Complete.Add([raw](Vell::TrackEntry&) { raw->gameObject()->SetActive(false); });
    });
}

}  // namespace App::Runtime::Common
