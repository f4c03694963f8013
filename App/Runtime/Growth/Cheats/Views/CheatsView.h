#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/BattleModes/CheatsGridModel.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Math/Color.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

class CheatsModel;
class CheatsSystem;
using BattleModes::CheatsGridModel;

class CheatsGridItemViewsHolder : public Oru::Core::UI::UICellOf<CheatsGridItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Image, QualityBg, "Views/Top");
    ORU_WIDGET(Vell::Button, ShowTipsBtn, "Views/Top");
    ORU_WIDGET(Vell::Image, Icon, "Views/Top/Icon");
    ORU_WIDGET(Vell::Image, ZhuTiIcon, "Views/Top/ZhuTi");
    ORU_WIDGET(Vell::Image, PartIcon, "Views/Top/Part");
    ORU_WIDGET(Vell::GameObject, UpArrow, "Views/Top/UpArrow");
    ORU_WIDGET(Vell::UI::Text, Level, "Views/Top/LevelBg/Level");
    ORU_WIDGET(Vell::Image, Progress, "Views/ProgressBg/Progress");
    ORU_WIDGET(Vell::UI::Text, Num, "Views/ProgressBg/Num");
    ORU_WIDGET(Vell::GameObject, Stars, "Views/Top/Stars");
    ORU_WIDGET(Vell::GameObject, UpLevelFx, "Views/Top/UpLevelFx");
    ORU_WIDGET(Vell::GameObject, SSRGlow, "Views/Top/SSRGlow");
    ORU_WIDGET(Vell::GameObject, URGlow, "Views/Top/URGlow");

    CheatsGridModel Model;
    Vell::Color colorGreen;
    Vell::Color colorYellow;

    void UpdateCheatsInfo(const CheatsGridModel& model, bool playUpLevelFx);
    void SetProgress(std::int64_t curr, std::int32_t max, bool isFull);
    void SetColor(bool isHave);
    void OnShowTips();

protected:
    void OnCollected() override;

private:
    // One per greyed graphic, so a material that arrives after a refill is dropped.
    std::shared_ptr<int> _greyTokens[4] = {std::make_shared<int>(0), std::make_shared<int>(0),
                                           std::make_shared<int>(0), std::make_shared<int>(0)};
};

// Every cheat book, owned ones first; cells bound just after a refresh light
// the level-up effect of the books it names.
class CheatsGridAdapter
    : public Vell::Cloneable<CheatsGridAdapter,
                             Vell::RecyclingListAdapter<CheatsGridModel, CheatsGridItemViewsHolder>> {
public:
    // Ids whose cells play the level-up effect; replaced by each refresh.
    std::vector<std::int32_t> UpLevelCheatsId;

    void SetItems(std::vector<CheatsGridModel> items);
    void OnDataRetrieved(std::vector<CheatsGridModel> newItems) { AddItems(std::move(newItems)); }
    double SetTime() const { return _setTime; }

protected:
    void UpdateViewsHolder(CheatsGridItemViewsHolder& cell, const CheatsGridModel& item) override;

private:
    double _setTime = 0;
};

class CheatsViewController : public Oru::Core::UI::UIControllerOf<CheatsViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, CheatsNum, "Top/CheatsNum");
    ORU_WIDGET(Vell::Button, ShowFetterBtn, "Top/ShowFetterBtn");
    ORU_WIDGET(Vell::Button, OneKeyIntensifyBtn, "Bottom/OneKeyIntensifyBtn");
    ORU_WIDGET(Growth::CheatsGridAdapter, CheatsGridAdapter, "Grid");
    // Its children are the quality toggles, all qualities first.
    ORU_WIDGET(Vell::Transform, Tags, "Tags");
};

// The cheats tab of the bottom bar: the owned count, the grid of books by
// quality, one-key intensify and the way to the fetters.
class CheatsView : public Oru::Core::UI::UIViewOf<CheatsViewController> {
public:
    // -1 for every quality, else a quality.
    std::int32_t CurrSelectTag() const { return _currSelectTag; }

    void RefreshCheatsGrid(std::int32_t quality, const std::vector<std::int32_t>* successLevelUpCheats);
    void OnCheatsGridItemClicked(const CheatsGridModel& model);
    void OnOneKeyIntensify();
    void OnShowFetter();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void OnOneKeyConfirm();

    CheatsModel* _model = nullptr;
    CheatsSystem* _system = nullptr;
    std::int32_t _currSelectTag = -1;
};

}  // namespace App::Runtime::Growth
