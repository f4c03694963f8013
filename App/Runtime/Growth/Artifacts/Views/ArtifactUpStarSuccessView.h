/*
 * Declares the star-up result view, the widgets it fills and the parameter that carries the
 * artifact's id from Open to OnShow.
 */
#pragma once
#include <cstdint>

#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth::Artifacts {

class ArtifactUpStarSuccessViewParam : public Oru::Core::UI::UIViewParam {
public:
    // Only the id travels; the star values are read from the model when the view shows.
    std::int32_t Id = 0;
};

class ArtifactUpStarSuccessViewController
    : public Oru::Core::UI::UIControllerOf<ArtifactUpStarSuccessViewController> {
public:
    ORU_WIDGET(Vell::Image, CubeBg, "Panel/CubeBg");
    ORU_WIDGET(Vell::Image, Icon, "Panel/CubeBg/Icon");
    // Bound as a plain transform because its children are the stars, which SetArtifactStars sets
    // one by one; the same holds for the After group.
    ORU_WIDGET(Vell::Transform, UpLevelPreStarGroup, "Panel/Pre/StarGroup");
    ORU_WIDGET(Vell::Transform, UpLevelAfterStarGroup, "Panel/After/StarGroup");
    // The Pre texts take the star before the rise and its level cap, the After texts the star
    // reached and its cap.
    ORU_WIDGET(Vell::UI::Text, PreStarNum, "Panel/Pre/StarNum");
    ORU_WIDGET(Vell::UI::Text, AfterStarNum, "Panel/After/StarNum");
    ORU_WIDGET(Vell::UI::Text, PreLevelLimit, "Panel/Pre/LevelLimit");
    ORU_WIDGET(Vell::UI::Text, AfterLevelLimit, "Panel/After/LevelLimit");
};

// The star an artifact left and the one it reached, with the level cap of each.
class ArtifactUpStarSuccessView
    : public Oru::Core::UI::UIViewOf<ArtifactUpStarSuccessViewController, ArtifactUpStarSuccessViewParam> {
public:
    static void Open(std::int32_t id);

protected:
    void OnShow() override;
};

}  // namespace App::Runtime::Growth::Artifacts
