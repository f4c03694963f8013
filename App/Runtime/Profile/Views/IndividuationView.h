#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "App/Runtime/Common/Queries/ProfileQueries.h"
#include "App/Runtime/Common/Views/PetAnimationCtrl.h"
#include "App/Runtime/Common/Views/StarsItem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Profile {

using Common::IndividuationViewData;
using Common::IndividuationViewParams;

// One equipment slot of the card; its part is set in the screen's asset.
// Its widgets sit below its own node: EquipInfo (QualityBg, QualityBg/Icon, Level, Step, Suit) and
// ShowInfoBtn.
class IndividuationEquipItem : public Oru::Core::UI::UIControllerOf<IndividuationEquipItem, Vell::Behaviour> {
public:
    std::int32_t PartType = 0;

    // None hides the piece.
    void SetEquipInfo(const Common::LoadoutEquipItem* equip, const Common::LoadoutPart* partData,
                      std::int32_t suitCount);
    // The remembered piece's tip, shown as the card holds it.
    void ShowInfoOnclick() const;

    std::optional<Common::LoadoutEquipItem> _equipItemData;
    std::optional<Common::LoadoutPart> _equipPartData;
    std::int32_t _suitCount = 0;

protected:
    void Awake() override;
};

class IndividuationViewController : public Oru::Core::UI::UIControllerOf<IndividuationViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, ID, "Info/ID");
    ORU_WIDGET(Vell::UI::Text, Name, "Info/Name");
    ORU_WIDGET(Vell::UI::Text, BattleValue, "Info/BattleValue");
    ORU_WIDGET(Vell::Image, HeadPortrait, "Info/Head/HeadPortrait");
    ORU_WIDGET(Vell::Image, HeadFrame, "Info/Head/HeadFrame");
    ORU_WIDGET(Vell::Image, NickName, "Info/NickName");
    ORU_WIDGET(Vell::Button, IndividuationSettingBtn, "Info/Head/IndividuationSettingBtn");
    ORU_WIDGET(Vell::Button, RenameBtn, "Info/RenameBtn");
    ORU_WIDGET(Vell::Button, CloseBtn, "CloseBtn");
    ORU_WIDGET(Vell::Transform, EquipGrid, "EquipGrid");
    ORU_WIDGET(Vell::GameObject, PetTrans, "Pet");
    ORU_WIDGET(Vell::Image, PetQualityBg, "Pet/PetQualityBg");
    ORU_WIDGET(Vell::Image, PetIcon, "Pet/PetQualityBg/PetIcon");
    ORU_WIDGET(Vell::UI::Text, PetLevel, "Pet/PetLevel");
    ORU_WIDGET(Vell::Button, ShowPetBtn, "Pet/ShowPetBtn");
    ORU_WIDGET(Vell::GameObject, ArtifactTrans, "Artifact");
    ORU_WIDGET(Vell::Image, ArtifactQualityBg, "Artifact/ArtifactQualityBg");
    ORU_WIDGET(Vell::Image, ArtifactIcon, "Artifact/ArtifactQualityBg/ArtifactIcon");
    ORU_WIDGET(Vell::UI::Text, ArtifactLevel, "Artifact/ArtifactLevel");
    ORU_WIDGET(Vell::UI::Text, ArtifactStarNum, "Artifact/ArtifactStarNum");
    ORU_WIDGET(Vell::Button, ShowArtifactBtn, "Artifact/ShowArtifactBtn");
    ORU_WIDGET(Vell::Image, WinBg, "Wing/WinBg");
    ORU_WIDGET(Vell::UI::Text, WinName, "Wing/WinName");
    ORU_WIDGET(Common::StarsItem, WinStars, "Wing/WinStars");
    // Mount nodes: the hero and artifact models are put there by their own features.
    ORU_WIDGET(Vell::Transform, HeroAnimationCtrl, "Models/Hero");
    ORU_WIDGET(Vell::Transform, ArtifactModelCtrl, "Models/Artifact");
    ORU_WIDGET(Common::PetAnimationCtrl, PetAnimationCtrl, "Models/PetAniCtrl");
    ORU_WIDGET(Vell::GameObject, FunctionsRoot, "FunctionsRoot");
    ORU_WIDGET(Vell::Button, QuestionBtn, "FunctionsRoot/QuestionBtn");
    ORU_WIDGET(Vell::Button, NoticeBtn, "FunctionsRoot/NoticeBtn");
    ORU_WIDGET(Vell::Button, SettingBtn, "FunctionsRoot/SettingBtn");
    ORU_WIDGET(Vell::Button, KeFuBtn, "FunctionsRoot/KeFuBtn");
};

// The profile card: the player's own, with the rename, look and function
// buttons, or another player's as its opener filled it.
class IndividuationView : public Oru::Core::UI::UIViewOf<IndividuationViewController> {
public:
    static IndividuationViewData GetSelfIndividuationVieData();
    // Pieces of `suitType` whose record is of `Step`; suit type 0 is none.
    static std::int32_t GetEquipSuitCount(const IndividuationViewData& data, std::int32_t suitType,
                                          std::int32_t Step);
    // Fills every widget; the pet model and the slots once the artifact model has loaded.
    void RefreshView();
    void SetModelActive(bool active);
    // The customer-service prompt; no button is bound to it.
    void WeChatKeFuBtnOnclick();

    const IndividuationViewData& ShowData() const { return _showData; }
    bool IsSelf() const { return _isSelf; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void OnProfileChanged();
    void RefreshAfterArtifactModel();
    void ShowPetOnclick() const;
    void ShowArtifactOnclick() const;
    void ShowQuestionBtn();

    IndividuationViewData _showData;
    bool _isSelf = true;
    bool _openedWithData = false;
    bool _modelActive = false;
    bool _heroLoaded = false;
    // Only the latest refresh goes on after its artifact model loads.
    std::uint32_t _refreshSerial = 0;
};

}  // namespace App::Runtime::Profile
