#pragma once
#include <cstdint>
#include <memory>

#include "App/Runtime/Common/Item.h"
#include "App/Runtime/Growth/Veins/VeinData.h"
#include "App/Runtime/Growth/Veins/VeinEvents.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/AnimationState.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

class VeinModel;
class VeinSystem;

class VeinViewController : public Oru::Core::UI::UIControllerOf<VeinViewController> {
public:
    ORU_WIDGET(Vell::Image, RealmName, "Realm/RealmName");
    ORU_WIDGET(Vell::Button, UpRealmBtn, "Realm/UpRealmBtn");
    ORU_WIDGET(Vell::GameObject, UpRealmEffect, "Realm/UpRealmBtn/Effect");
    ORU_WIDGET(Vell::Transform, VeinGroup, "VeinGroup");
    ORU_WIDGET(Vell::GameObject, AdditionalVeinTrans, "AdditionalVein");
    ORU_WIDGET(Vell::Image, AdditionalVeinIcon, "AdditionalVein/Icon");
    ORU_WIDGET(Vell::Button, AdditionalVeinBtn, "AdditionalVein/Icon");
    ORU_WIDGET(Vell::GameObject, AdditionalVeinEffect, "AdditionalVein/Effect");
    ORU_WIDGET(Vell::UI::Text, VeinLevel, "Info/VeinLevel");
    ORU_WIDGET(Vell::UI::Text, VeinExp, "Info/Exp/VeinExp");
    ORU_WIDGET(Vell::Image, VeinProgress, "Info/Exp/VeinProgress");
    ORU_WIDGET(Vell::GameObject, ExpEffect, "Info/Exp/Effect");
    ORU_WIDGET(Vell::Transform, MainAttrs, "Info/MainAttrsRoot/MainAttrs");
    ORU_WIDGET(Vell::Transform, SecondaryAttrs, "Info/SecondaryAttrsRoot/SecondaryAttrs");
    ORU_WIDGET(Vell::Image, CostIcon, "Punch/CostIcon");
    ORU_WIDGET(Vell::UI::Text, CostNum, "Punch/CostNum");
    ORU_WIDGET(Vell::Button, PunchHoleBtn, "Punch/PunchHoleBtn");
    ORU_WIDGET(Vell::GameObject, PunchEffect, "PunchEffect");
    ORU_WIDGET(Vell::GameObject, PunchBtnEffect, "Punch/PunchHoleBtn/Effect");
    ORU_WIDGET(Vell::Button, PubicRegionBtn, "Bottom/PubicRegionBtn");
    ORU_WIDGET(Vell::UI::Text, PubicReginLevel, "Bottom/PubicRegionBtn/Level");
    ORU_WIDGET(Vell::Button, AutoPunchBtn, "Bottom/AutoPunchBtn");
    ORU_WIDGET(Vell::GameObject, AutoPunchLock, "Bottom/AutoPunchBtn/Lock");
    ORU_WIDGET(Vell::Button, GiftBtn, "Bottom/GiftBtn");
    ORU_WIDGET(Vell::Button, GrowthFundBtn, "Bottom/GrowthFundBtn");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
};

// The veins' main screen: the eight slots, the pending vein, the level and
// its experience, the summed attributes, the realm, the dantian, the punch
// with its cost and the doors to the other vein screens. Its punch animation
// drives the automatic punching.
class VeinView : public Oru::Core::UI::UIViewOf<VeinViewController> {
public:
    bool IsOpeningPunchHole() const { return _isOpeningPunchHole; }
    // The punch effect's current quality stage; -1 while none plays.
    int PunchStage() const { return _stage; }

    // The names the skeletons of the fixed effects play.
    static constexpr const char* kExpAnimation = "FX_JM_JDT";
    static constexpr const char* kPunchButtonAnimation = "FX_JM_ChongXueanniu";
    static constexpr const char* kPromoteAnimation = "FX_JM_TuPoanniu";

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void OnPunchHole();
    void OpenPendingTips();
    void RefreshRealm();
    void RefreshSlots();
    // Slot `i` of the refresh `serial`, then the next once its effect has loaded.
    void RefreshSlot(int i, int serial);
    void RefreshAdditional();
    void RefreshInfo();
    void RefreshAttrs(const Vell::Ref<Vell::Transform>& parent, bool isMain);
    void RefreshCost(std::int64_t count);
    void StartPunchAnimation(const SuccessPunchHoleEvent& e);
    void PlayStage();
    void OnStageComplete();
    void FinishPunch();
    void StopAuto();

    VeinModel* _veinModel = nullptr;
    VeinSystem* _veinSystem = nullptr;
    bool _isOpeningPunchHole = false;
    SuccessPunchHoleEvent _punch;
    int _targetQuality = 0;
    int _stage = -1;
    // Drops completions of an animation run that a newer one replaced.
    int _punchSerial = 0;
    // Drops the rest of a slot refresh that a newer one replaced.
    int _slotsSerial = 0;
    Common::ItemHasEvent::ValueListener _costListener;
};

}  // namespace App::Runtime::Growth
