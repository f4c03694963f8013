#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Activities {

// One cheats book of the wish-item picker: owned with its level and copies, or greyed.
class ReplaceCheatsItemViewsHolder : public Oru::Core::UI::UICellOf<ReplaceCheatsItemViewsHolder> {
public:
    static constexpr const char* kColorGreen = "#58C92F";
    static constexpr const char* kColorYellow = "#DB8B2C";

    ORU_WIDGET(Vell::Image, QualityBg, "Views/Top");
    ORU_WIDGET(Vell::Button, ShowTipsBtn, "Views/Top");
    ORU_WIDGET(Vell::Image, Icon, "Views/Top/Icon");
    ORU_WIDGET(Vell::Image, Fetter1, "Views/Top/Fetter1");
    ORU_WIDGET(Vell::Image, Fetter2, "Views/Top/Fetter2");
    ORU_WIDGET(Vell::GameObject, LevelBg, "Views/Top/LevelBg");
    ORU_WIDGET(Vell::UI::Text, Level, "Views/Top/LevelBg/Level");
    ORU_WIDGET(Vell::GameObject, ProgressBg, "Views/ProgressBg");
    ORU_WIDGET(Vell::Image, Progress, "Views/ProgressBg/Progress");
    ORU_WIDGET(Vell::UI::Text, Num, "Views/ProgressBg/Num");
    ORU_WIDGET(Vell::GameObject, Mask, "Views/Mask");
    ORU_WIDGET(Vell::GameObject, NotHave, "Views/NotHave");
    ORU_WIDGET(Vell::GameObject, URSpine, "Views/Top/URSpine");

    // The wish item chosen now; set by the grid before each draw.
    std::int32_t CurrSelectItem = 0;

    void UpdateCheatsInfo(const cfg::Cheatsment::CheatsCfg* model);
    std::int32_t CheatsId() const { return _cheatsId; }

protected:
    void OnCollected() override;

private:
    void Draw();
    void OnShowTips() const;

    // The row by id: a recycled cell may still wait on the material.
    std::int32_t _cheatsId = 0;
    enum class GreyState { None, Loading, Loaded };
    Vell::Ref<Vell::Object> _greyMat;
    GreyState _grey = GreyState::None;
};

// The wish box's cheats grid: every UR book, owned ones first. It keeps the
// rows' ids, so a data reload between two draws leaves nothing dangling.
class ReplaceCheatsGridAdapter
    : public Vell::Cloneable<ReplaceCheatsGridAdapter,
                             Vell::RecyclingListAdapter<std::int32_t, ReplaceCheatsItemViewsHolder>> {
public:
    std::int32_t CurrSelectItem = 0;

protected:
    void UpdateViewsHolder(ReplaceCheatsItemViewsHolder& holder, const std::int32_t& id) override;
    void Remap(const Vell::RefRemap& remap) override;
};

}  // namespace App::Runtime::Activities
