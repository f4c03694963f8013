#pragma once
#include <cstdint>
#include <optional>

#include "App/Runtime/Heroes/HeroRecords.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Heroes {

class Hero;

class HeroSkillTipsViewParam : public Oru::Core::UI::UIViewParam {
public:
    // A skill id (kind 1) or a talent id (kind 2).
    std::int32_t Id = 0;
    std::int32_t HeroId = 0;
    std::int32_t iType = 0;
    std::int32_t SiteId = 0;
    // A level-up row to explain instead of the hero's current state.
    std::optional<Heroes::UpTipItemData> UpTipItemData;
    // With a row: 2 explains its right level, anything else its left.
    std::int32_t subType = 0;
};

class HeroSkillTipsViewController : public Oru::Core::UI::UIControllerOf<HeroSkillTipsViewController> {
public:
    ORU_WIDGET(Vell::RectTransform, Bg, "Bg");
    ORU_WIDGET(Vell::Image, SkillIcon, "Bg/SkillIcon");
    ORU_WIDGET(Vell::UI::Text, SkillName, "Bg/SkillName");
    ORU_WIDGET(Vell::UI::Text, SkillLevel, "Bg/SkillLevel");
    ORU_WIDGET(Vell::UI::Text, SkillDesc, "Bg/SkillDesc");
    ORU_WIDGET(Vell::UI::Text, TipsText, "Bg/TipsText");
    ORU_WIDGET(Vell::GameObject, XianObj, "Bg/XianObj");
    ORU_WIDGET(Vell::GameObject, SuoObj, "Bg/SkillIcon/SuoObj");
    ORU_WIDGET(Vell::GameObject, TalentLock, "Bg/TalentLock");
    ORU_WIDGET(Vell::UI::Text, TalentLockText, "Bg/TalentLock/TalentLockText");
    // A material of the catalog, which the prefab names by its address.
    Vell::Ref<Vell::Material> UIGray;
};

// One exclusive skill or talent of a hero: its art, level or lock and the
// condition of its next step. The panel fits the text it shows.
class HeroSkillTipsView
    : public Oru::Core::UI::UIViewOf<HeroSkillTipsViewController, HeroSkillTipsViewParam> {
public:
    static constexpr const char* kSkillIconAtlas = "SkillIconAtlas";
    // What a condition line adds to the panel, and the description's height
    // the authored panel already holds.
    static constexpr std::int32_t kTipsLineHeight = 60;
    static constexpr std::int32_t kAuthoredDescHeight = 32;

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshUI();
    void RefreshExclusiveSkillUI();
    void RefreshTalentSkillUI();
    void SetGrey(bool grey);
    void AddDescHeight();

    std::shared_ptr<HeroSkillTipsViewParam> _param;
    const Hero* _heroData = nullptr;
    std::int32_t _dy = 0;
    // The panel's height as authored: each show sizes it from there, so a
    // re-shown tip does not keep growing.
    float _bgHeight = 0;
};

}  // namespace App::Runtime::Heroes
