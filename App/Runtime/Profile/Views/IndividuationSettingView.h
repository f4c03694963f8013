/*
 * Declares the widgets of the settings panel and the view that drives them. The controller ties
 * fields to node paths; the view keeps one selected id per tab, and its refresh methods draw from
 * those ids and from the state of the toggles.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "App/Runtime/Profile/Views/IndividuationSettingGrid.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Profile {

// The path strings have to match the node names in the panel's layout, so a node renamed or moved
// there needs the same change here.
class IndividuationSettingViewController
    : public Oru::Core::UI::UIControllerOf<IndividuationSettingViewController> {
public:
    ORU_WIDGET(Vell::GameObject, HeadTrans, "Preview/HeadTrans");
    ORU_WIDGET(Vell::Image, HeadPortrait, "Preview/HeadTrans/HeadPortrait");
    ORU_WIDGET(Vell::Image, HeadFrame, "Preview/HeadTrans/HeadFrame");
    ORU_WIDGET(Vell::UI::Text, Name, "Preview/HeadTrans/Name");
    ORU_WIDGET(Vell::UI::Text, Desc, "Preview/HeadTrans/Desc");
    ORU_WIDGET(Vell::GameObject, NickNameTrans, "Preview/NickNameTrans");
    ORU_WIDGET(Vell::Image, NickName, "Preview/NickNameTrans/NickName");
    ORU_WIDGET(Vell::UI::Text, NickNameGetWay, "Preview/NickNameTrans/NickNameGetWay");
    ORU_WIDGET(Vell::UI::Text, NickNameDuration, "Preview/NickNameTrans/NickNameDuration");
    ORU_WIDGET(Vell::Toggle, HeadPortraitTog, "Tabs/HeadPortraitTog");
    ORU_WIDGET(Vell::Toggle, HeadFrameTog, "Tabs/HeadFrameTog");
    ORU_WIDGET(Vell::Toggle, NickNameTog, "Tabs/NickNameTog");
    // The type is written with its full name because the member has the same name and would
    // otherwise hide it inside this class.
    ORU_WIDGET(::App::Runtime::Profile::HeadPortraitGridAdapter, HeadPortraitGridAdapter, "HeadPortraitGrid");
    ORU_WIDGET(::App::Runtime::Profile::HeadFrameGridAdapter, HeadFrameGridAdapter, "HeadFrameGrid");
    ORU_WIDGET(::App::Runtime::Profile::NickNameGridAdapter, NickNameGridAdapter, "NickNameGrid");
    ORU_WIDGET(Vell::Button, UseBtn, "UseBtn");
    ORU_WIDGET(Vell::UI::Text, UseBtnDesc, "UseBtn/UseBtnDesc");
    ORU_WIDGET(Vell::Button, CloseBtn, "CloseBtn");
};

// The portraits, frames and nicknames of the whole catalogue, owned first;
// previews the selected one and wears it.
class IndividuationSettingView : public Oru::Core::UI::UIViewOf<IndividuationSettingViewController> {
public:
    // "{0}天{1}小时{2}分" from now to endTime (Unix seconds).
    static std::string GetDuration(std::int64_t endTime);

    // The items being previewed, which can differ from the worn ones until a replace succeeds.
    // They are 0 until OnShow first sets them, and OnShow and OnClose both return them to the worn
    // ids.
    std::int32_t _currClickHeadPortraitId = 0;
    std::int32_t _currClickHeadFrameId = 0;
    std::int32_t _currClickNickNameId = 0;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void OnTogChange(IndividuationKind kind, bool on);
    void RefreshPlayerInfo();
    void RefreshHeadPortraitInfo();
    void RefreshHeadFrameInfo();
    void RefreshNickNameInfo();
    void RefreshUseBtn();
    void OnReplaceIndividuationItem();
    void ResetSelection();
    bool IsOn(IndividuationKind kind) const;

    // Made once per view, so that each SetGrey call for the use button is given the same token.
    std::shared_ptr<int> greyToken_ = std::make_shared<int>(0);
};

}  // namespace App::Runtime::Profile
