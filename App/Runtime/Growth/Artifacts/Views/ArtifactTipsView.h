#pragma once
#include <cstdint>
#include <string>

#include "App/Runtime/Common/Views/StarsItem.h"
#include "App/Runtime/Common/Views/TipViewParams.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth::Artifacts {

using Common::ArtifactTipsViewParam;

class ArtifactTipsViewController : public Oru::Core::UI::UIControllerOf<ArtifactTipsViewController> {
public:
    ORU_WIDGET(Vell::Image, QualityBg, "Panel/QualityBg");
    ORU_WIDGET(Vell::Image, Icon, "Panel/QualityBg/Icon");
    ORU_WIDGET(Vell::UI::Text, Name, "Panel/Name");
    ORU_WIDGET(Vell::Image, QualityKey, "Panel/QualityKey");
    ORU_WIDGET(Vell::UI::Text, Level, "Panel/Level");
    ORU_WIDGET(Common::StarsItem, StarsItem, "Panel/StarsItem");
    ORU_WIDGET(Vell::UI::Text, Attr, "Panel/Attr");
    ORU_WIDGET(Vell::UI::Text, SkillDesc, "Panel/SkillDesc");
};

// One artifact, owned or not: its item, level against the star's cap, stars,
// attribute and the skill of its star. A touch outside closes it.
class ArtifactTipsView : public Oru::Core::UI::UIViewOf<ArtifactTipsViewController, ArtifactTipsViewParam> {
public:
    static void Open(std::int32_t id);

protected:
    void OnShow() override;
};

// "最终攻击" and "最终生命" for the final enhancements, empty for every other type.
std::string ArtifactAttrName(std::int32_t attrType);
// The lit star image on the first `lit` children of `row`, the unlit one on the rest.
void SetArtifactStars(const Vell::Ref<Vell::Transform>& row, std::int32_t lit);

}  // namespace App::Runtime::Growth::Artifacts
