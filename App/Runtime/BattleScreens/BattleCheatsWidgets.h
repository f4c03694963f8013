#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Views/UIEffects.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/Component.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Slider.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {

// Three stars, the first `count` lit.
class BattleCheatsStars : public Oru::Core::UI::UIControllerOf<BattleCheatsStars, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::GameObject, ActiveStar, "ActiveStar");
    ORU_WIDGET(Vell::GameObject, DisActiveStar, "DisActiveStar");
    ORU_WIDGET(Vell::Transform, Contents, "Contents");

    void SetStars(int count);
    // The star's effect plays from the next frame, once the new stars exist.
    void SetStarEffect(int index);
};

// A "{0}/{1}" count over a filled image or a slider.
class BattleCheatsProgress : public Oru::Core::UI::UIControllerOf<BattleCheatsProgress, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::Image, ImageProgress, "ImageProgress");
    ORU_WIDGET(Vell::Slider, Progress, "Progress");
    ORU_WIDGET(Vell::UI::Text, Desc, "Desc");

    void SetImageFillAmount(int curr, int max);
    void SetProgress(int curr, int max);
};

// One fetter with the text of each of its steps.
class BattleFetterDescItem : public Oru::Core::UI::UIControllerOf<BattleFetterDescItem, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::Image, Icon, "Icon");
    ORU_WIDGET(Vell::UI::Text, FetterName, "FetterName");
    ORU_WIDGET(Vell::UI::Text, FetterStatus, "FetterStatus");
    // Its children are the step texts, in order.
    ORU_WIDGET(Vell::Transform, FetterDescRoot, "FetterDesc");

    std::vector<Vell::Ref<Vell::UI::Text>> FetterDesc() const;
    void SetData(int num, int partId, bool setStatus);

private:
    std::vector<std::shared_ptr<int>> greyTokens_;
};

// The steps of a fetter, each reached one green: "<color=#37FF53>2</color>/<color=#FFFFFF>4</color>".
std::string FetterStepsText(const cfg::Cheatsment::CheatsFetterCfg& fetter, int num);

// Destroys every child of a node at once, so a refill starts from an empty parent.
void DestroyChildren(const Vell::Ref<Vell::Transform>& root);

using Common::PlayFx;
using Common::PlayFxOnce;
using Common::SetGrey;

}  // namespace App::Runtime::BattleScreens
