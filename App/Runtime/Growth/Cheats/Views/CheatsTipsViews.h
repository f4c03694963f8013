#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Common/Views/CheatsViewParams.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Task.h"
#include "Vell/Math/Color.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

class CheatsModel;
class CheatsSystem;
using Common::CheatsTipsBaseViewParam;

// The widgets every cheat tip's asset holds; each tip's asset leaves out
// the lower part it does not use.
class CheatsTipsBaseViewController : public Oru::Core::UI::UIControllerOf<CheatsTipsBaseViewController> {
public:
    ORU_WIDGET(Vell::Image, QualityBg, "Bg/Position/QualityBg");
    ORU_WIDGET(Vell::Image, Icon, "Bg/Position/QualityBg/Icon");
    ORU_WIDGET(Vell::Image, QualityKeyBg, "Bg/Position/QualityKeyBg");
    ORU_WIDGET(Vell::UI::Text, Name, "Bg/Position/Name");
    ORU_WIDGET(Vell::GameObject, LevelBg, "Bg/Position/QualityBg/LevelBg");
    ORU_WIDGET(Vell::UI::Text, Level, "Bg/Position/QualityBg/LevelBg/Level");
    ORU_WIDGET(Vell::Image, Progress, "Bg/Position/ProgressBg/Progress");
    ORU_WIDGET(Vell::UI::Text, Num, "Bg/Position/ProgressBg/Num");
    ORU_WIDGET(Vell::Image, PartIcon, "Bg/Position/PartRect/PartIcon");
    ORU_WIDGET(Vell::UI::Text, PartName, "Bg/Position/PartRect/PartName");
    ORU_WIDGET(Vell::Image, ZhuTiIcon, "Bg/Position/ZhuTiRect/ZhuTiIcon");
    ORU_WIDGET(Vell::UI::Text, ZhuTiName, "Bg/Position/ZhuTiRect/ZhuTiName");
    ORU_WIDGET(Vell::UI::Text, PreOneStarAttr, "Bg/Attrs/Pre/PreOneStarAttr");
    ORU_WIDGET(Vell::UI::Text, PreTwoStarAttr, "Bg/Attrs/Pre/PreTwoStarAttr");
    ORU_WIDGET(Vell::UI::Text, PreThreeStarAttr, "Bg/Attrs/Pre/PreThreeStarAttr");
    ORU_WIDGET(Vell::GameObject, AfterAttrTrans, "Bg/Attrs/AfterAttrTrans");
    ORU_WIDGET(Vell::UI::Text, AfterOneStarAttr, "Bg/Attrs/AfterAttrTrans/AfterOneStarAttr");
    ORU_WIDGET(Vell::UI::Text, AfterTwoStarAttr, "Bg/Attrs/AfterAttrTrans/AfterTwoStarAttr");
    ORU_WIDGET(Vell::UI::Text, AfterThreeStarAttr, "Bg/Attrs/AfterAttrTrans/AfterThreeStarAttr");
    ORU_WIDGET(Vell::GameObject, ButtomTrans, "Bg/ButtomTrans");
    ORU_WIDGET(Vell::Image, ResIcon, "Bg/ButtomTrans/ResIcon");
    ORU_WIDGET(Vell::UI::Text, ResNum, "Bg/ButtomTrans/ResNum");
    ORU_WIDGET(Vell::Button, IntensifyBtn, "Bg/ButtomTrans/IntensifyBtn");
    ORU_WIDGET(Vell::Image, IntensifyBtnIcon, "Bg/ButtomTrans/IntensifyBtn");
    ORU_WIDGET(Vell::UI::Text, IntensifyBtnDesc, "Bg/ButtomTrans/IntensifyBtn/IntensifyBtnDesc");
    ORU_WIDGET(Vell::GameObject, NotGetTrans, "Bg/NotGetTrans");
    ORU_WIDGET(Vell::GameObject, UplimitTrans, "Bg/UplimitTrans");
    ORU_WIDGET(Vell::Button, SelectBtn, "Bg/SelectBtn");
    ORU_WIDGET(Vell::Image, SelectBtnIcon, "Bg/SelectBtn");
    ORU_WIDGET(Vell::UI::Text, SelectBtnDesc, "Bg/SelectBtn/SelectBtnDesc");
    ORU_WIDGET(Vell::GameObject, ButtomLine, "Bg/ButtomLine");
    ORU_WIDGET(Vell::GameObject, ButtomEmpty, "Bg/ButtomEmpty");
    ORU_WIDGET(Vell::RectTransform, Bg, "Bg");
    ORU_WIDGET(Vell::RectTransform, Attrs, "Bg/Attrs");
    ORU_WIDGET(Vell::RectTransform, Position, "Bg/Position");
    ORU_WIDGET(Vell::RectTransform, PartRect, "Bg/Position/PartRect");
    ORU_WIDGET(Vell::RectTransform, ZhuTiRect, "Bg/Position/ZhuTiRect");
    ORU_WIDGET(Vell::GameObject, UpLevelFx, "Bg/Position/QualityBg/UpLevelFx");
};

// One book: its head and two fetters, and its bonus at stars 1 to 3.
class CheatsTipsBaseView
    : public Oru::Core::UI::UIViewOf<CheatsTipsBaseViewController, CheatsTipsBaseViewParam> {
public:
    void RefreshBaseInfo();
    void RefreshCheatsAttrInfoByCheatsStatus();
    void ShowCheatsInitialAttr(bool isShowUpLevelAttr);
    void RefreshButtom();
    void SetButtomLine(bool isShow);
    void PlayUpLevelFx();
    void RebuildUI();

protected:
    void OnCreate() override;
    void OnShow() override;

    // The owned record of the book shown; null when not owned.
    const ::App::CheatsInfoData* Owned() const;
    // The book's row; null for an id the table lacks.
    const cfg::Cheatsment::CheatsCfg* Row() const;

    std::shared_ptr<CheatsTipsBaseViewParam> _param;
    CheatsModel* _model = nullptr;
    CheatsSystem* _system = nullptr;
    Vell::Color _enoughColor;
    Vell::Color _notEnoughColor;

private:
    void WriteBonus(std::int32_t level, bool next);

    std::shared_ptr<int> _btnGreyToken = std::make_shared<int>(0);
};

// The first look at a book: its bonus at level 1, and at level 2 unless the
// book is about to be received.
class CheatsTipsInitialInfoView : public CheatsTipsBaseView {
protected:
    void OnShow() override;
};

// A book of the cheats tab, with its copies and the intensify button.
class CheatsTipsView : public CheatsTipsBaseView {
public:
    void OnIntensify();

protected:
    void OnCreate() override;
    void OnShow() override;
};

// Opens the first-look tip of a book, as the item bag shows a book.
void OpenCheatsFirstLook(std::int32_t id, bool isShowAfterAttr);

// A book of the wish box's list, with the button that makes it the wish.
class CheatsTipsSelectView : public CheatsTipsBaseView {
public:
    void RefreshButtonStatus();
    void OnSelectCheats();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    static Vell::Task<void> BindSelect(std::weak_ptr<CheatsTipsSelectView> weak);

    Vell::Ref<Vell::Material> _uiGreyMat;
};

}  // namespace App::Runtime::Growth
