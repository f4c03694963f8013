#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Vell/Lang/OrderedMap.h"
#include "Vell/Math/Vector3.h"

namespace cfg {
struct DecorationData;
struct WingCfg;
}  // namespace cfg

namespace App::Runtime::Heroes {

class DecorationModel;

// A hero look as the model display shows it.
struct HeroAnimationData {
    std::string RoleModelName;
    // A bone model's address -> the bone it hangs on: the weapon, then the wing.
    Vell::Lang::OrderedMap<std::string, std::string> BoneModelResDict;
    Vell::Vector3 Position;
    Vell::Vector3 Scale;
    // A decoration anchor's name -> its effect: an object inside the weapon
    // model for the two weapon anchors, an effect model's address elsewhere.
    Vell::Lang::OrderedMap<std::string, std::string> DecorationEffectDic;
};

// What one look is made of. Id 1 is the hero's own body or weapon; a star of
// 0 or less shows no effects of its decoration.
struct HeroLookSpec {
    std::int32_t heroId = 0;
    std::int32_t skinId = 1;
    std::int32_t skinStar = 0;
    std::int32_t weaponId = 1;
    std::int32_t weaponStar = 0;
    const cfg::WingCfg* wing = nullptr;
    // The player's own look shows a worn decoration's star entry even at star 0; another player's shows
    // none below star 1, its default skin included.
    bool ownLook = false;
};

// Null without the hero's catalogue row. A key met twice keeps the later value.
std::shared_ptr<HeroAnimationData> BuildHeroAnimationData(const HeroLookSpec& spec);

// The star row of a skin (kind 1) or weapon (kind 2), or null.
const cfg::DecorationData* DecorationStarRow(std::int32_t kind, std::int32_t id, std::int32_t star);
// Writes the row's effects under their anchor names, replacing what is there.
void AddDecorationEffects(HeroAnimationData& data, const cfg::DecorationData& row);
// The star a held decoration shows: its record's, or 1 when not held.
std::int32_t ShownStar(const DecorationModel* model, std::int32_t kind, std::int32_t id);

}  // namespace App::Runtime::Heroes
