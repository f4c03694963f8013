#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

class VeinModel;
class VeinSystem;

// What every vein screen reads: the feature views' opening, and the vein model
// and system, each null until it exists.
namespace VeinViews {

using namespace Common::ViewKit;

VeinModel* Model();
VeinSystem* System();

// Through the system's toast when a test replaced it.
void Toast(const std::string& text);
// The grey material on the graphic, or none; loaded by address, applied only
// if the last call for that graphic still asks for it.
void SetGrey(const Vell::Ref<Vell::Graphic>& graphic, bool grey);
// The image a button draws with.
Vell::Ref<Vell::Graphic> ButtonGraphic(const Vell::Ref<Vell::Button>& button);
// An HTML colour text, white when it cannot be read.
Vell::Color Html(std::string_view text);
// The effect node's skeleton, added on first use.
Vell::Ref<Vell::SkeletonGraphic> Effect(const Vell::Ref<Vell::GameObject>& node);
// Plays one animation on track 0; false (logged) when the skeleton is not
// there or lacks it.
bool Play(const Vell::Ref<Vell::SkeletonGraphic>& skeleton, std::string_view animation, bool loop);
// A vein name's two-colour gradient (and its text colour) from its quality row.
void SetNameColours(const Vell::Ref<Vell::UI::Text>& name, const cfg::VeinQualityTypeCfg* quality);
const cfg::VeinQualityTypeCfg* QualityRow(const cfg::VeinCfg* vein);
// The item row published under a flag, found in the item table; null without one.
const cfg::Items::ItemCfg* ItemByFlag(std::string_view flag);

}  // namespace VeinViews
}  // namespace App::Runtime::Growth
