/*
 * Declares a hero screen in two halves: a controller that pairs typed widget members with path
 * strings, and a view that keeps the shown hero, the selected index, the open tab and the scroll
 * state. Button clicks and hero events have private handlers in the view, and separate private
 * methods rebuild parts of the screen. Work that can finish late, such as a sprite load or the
 * scroll lock, is tied back to the view by a serial number or a weak pointer. Other code sees the
 * state through four getters, one of which hands out a mutable hero pointer.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "App/Runtime/Common/Item.h"
#include "App/Runtime/Common/RedDotTipUI.h"
#include "App/Runtime/Heroes/HeroRecords.h"
#include "App/Runtime/Heroes/Views/HeroIconScrollView.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Tween.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Heroes {

// Declared but not defined here: the header uses these types only through pointers, references and
// a shared_ptr, which accept an incomplete type. Code that dereferences ShownHero() must include
// the definition of Hero itself.
class Hero;
class HeroSystem;
using Common::HeroRefreshUIEvent;
struct HeroSelectShowEvent;

// Star rows, tabs and arrows are containers whose children are the list's
// entries in order.
class HeroMainViewController : public Oru::Core::UI::UIControllerOf<HeroMainViewController> {
public:
    // Each entry gives a component type, a member name and a path string. The path is plain text,
    // so the compiler cannot notice when a node is renamed or moved; change the string together
    // with the layout.
    ORU_WIDGET(Vell::Button, CloseBtn, "CommonViewBackButton/CloseBtn");
    ORU_WIDGET(Vell::Button, ClothesBtn, "Hero/ClothesBtn");
    ORU_WIDGET(Vell::Button, LeftBtn, "Hero/LeftBtn");
    ORU_WIDGET(Vell::Button, RightBtn, "Hero/RightBtn");
    ORU_WIDGET(Vell::Button, GoToBattleBtn, "Hero/GoToBattleBtn");
    ORU_WIDGET(Vell::Button, UpLevelBtn, "UpLevelContent/MaterialContent/UpLevelBtn");
    ORU_WIDGET(Vell::Button, AllAttrBtn, "Hero/AllAttrBtn");
    ORU_WIDGET(Vell::UI::Text, HeroName, "Hero/HeroName");
    ORU_WIDGET(Vell::UI::Text, HeroLevel, "Hero/HeroLevel");
    ORU_WIDGET(Vell::Image, TopPropFirstImage, "Top/First/Image");
    ORU_WIDGET(Vell::UI::Text, TopPropFirstText, "Top/First/Text");
    ORU_WIDGET(Vell::Image, TopPropSecondImage, "Top/Second/Image");
    ORU_WIDGET(Vell::UI::Text, TopPropSecondText, "Top/Second/Text");
    ORU_WIDGET(Vell::UI::Text, AttackCurAttrText, "UpLevelContent/Attr/AttackCur");
    ORU_WIDGET(Vell::UI::Text, AttackNextAttrText, "UpLevelContent/Attr/AttackNext");
    ORU_WIDGET(Vell::UI::Text, HpCurAttrText, "UpLevelContent/Attr/HpCur");
    ORU_WIDGET(Vell::UI::Text, HpNextAttrText, "UpLevelContent/Attr/HpNext");
    ORU_WIDGET(Vell::Image, MaterialFirstImage, "UpLevelContent/MaterialContent/Materials/First/Image");
    ORU_WIDGET(Vell::UI::Text, MaterialFirstText, "UpLevelContent/MaterialContent/Materials/First/Text");
    ORU_WIDGET(Vell::Image, MaterialSecondImage, "UpLevelContent/MaterialContent/Materials/Second/Image");
    ORU_WIDGET(Vell::UI::Text, MaterialSecondText, "UpLevelContent/MaterialContent/Materials/Second/Text");
    // Same path as GoToBattleBtn: one node seen as two component types, so both entries must
    // change if the node moves.
    ORU_WIDGET(Vell::Image, GoToBattleImage, "Hero/GoToBattleBtn");
    ORU_WIDGET(Vell::UI::Text, UpLeveTipsText, "UpLevelContent/MaterialContent/UpTips/Text");
    ORU_WIDGET(Vell::UI::Text, UpLevelBtnText, "UpLevelContent/MaterialContent/UpLevelBtn/Text");
    ORU_WIDGET(Common::RedDotTipUI, UpLevelBtnRedDotTipUI, "UpLevelContent/MaterialContent/UpLevelBtn/Dot");
    ORU_WIDGET(Common::RedDotTipUI, UpStarBtnRedDotTipUI, "UpStarContent/UpStarBtn1/Dot");
    // The path puts this item beside the Skills container, not inside it, so it does not count
    // among the container's children.
    ORU_WIDGET(Vell::GameObject, SkillItemObj, "UpLevelContent/SkillItem");
    ORU_WIDGET(Vell::Transform, SkillTransform, "UpLevelContent/Skills");
    ORU_WIDGET(Vell::GameObject, TalentItemObj, "Hero/TalentItem");
    ORU_WIDGET(Vell::Transform, TalentTransform, "Hero/Talents");
    ORU_WIDGET(HeroIconScrollView, ScrollView, "Icons");
    // Parent path of the level-up button, the Materials group and the tips, so hiding this node
    // hides them as well, while UnLockTip sits outside it and can be shown in its place.
    ORU_WIDGET(Vell::GameObject, MaterialContentObj, "UpLevelContent/MaterialContent");
    ORU_WIDGET(Vell::GameObject, UnLockTipObj, "UpLevelContent/UnLockTip");
    ORU_WIDGET(Vell::GameObject, MaterialsObj, "UpLevelContent/MaterialContent/Materials");
    ORU_WIDGET(Vell::GameObject, JianContentObj, "UpLevelContent/Attr/Jian");
    ORU_WIDGET(Vell::GameObject, UpTipsObj, "UpLevelContent/MaterialContent/UpTips");
    ORU_WIDGET(Vell::Transform, HeroResTransform, "Hero/HeroRes");
    ORU_WIDGET(Vell::GameObject, UpSk, "Hero/UpSk");
    // Where the hero's model is shown.
    ORU_WIDGET(Vell::GameObject, HeroAnimationCtrl, "Hero/HeroAnimationCtrl");
    ORU_WIDGET(Vell::GameObject, UpLevelContentObj, "UpLevelContent");
    ORU_WIDGET(Vell::GameObject, UpStarContentObj, "UpStarContent");
    ORU_WIDGET(Vell::Transform, Tags, "CommonViewBackButton/Tags");
    // One of two star-up buttons: this one sits in the level content under UnLockTip, while
    // UpStarBtn1 belongs to the star content. Their images and texts are separate widgets too.
    ORU_WIDGET(Vell::Button, UpStarBtn, "UpLevelContent/UnLockTip/UpStarBtn");
    ORU_WIDGET(Vell::Image, UpStarImage, "UpLevelContent/UnLockTip/UpStarImage");
    ORU_WIDGET(Vell::UI::Text, UpStarText, "UpLevelContent/UnLockTip/UpStarText");
    ORU_WIDGET(Vell::Transform, CurStarList, "UpStarContent/Cur/Stars");
    ORU_WIDGET(Vell::Transform, TopStarList, "UpStarContent/TopStars");
    ORU_WIDGET(Vell::Transform, NextStarList, "UpStarContent/Next/Stars");
    ORU_WIDGET(Vell::Transform, JianObjs, "UpStarContent/Jian");
    ORU_WIDGET(Vell::Transform, RightObjs, "UpStarContent/Right");
    ORU_WIDGET(Vell::Transform, CurStarTextList, "UpStarContent/Cur/Texts");
    // The path is under Next, so these texts belong to the next star's side, paired with
    // NextStarList, whatever the member name suggests.
    ORU_WIDGET(Vell::Transform, PreStarTextList, "UpStarContent/Next/Texts");
    ORU_WIDGET(Vell::UI::Text, StarTips, "UpStarContent/StarTips");
    ORU_WIDGET(Vell::Button, UpStarBtn1, "UpStarContent/UpStarBtn1");
    ORU_WIDGET(Vell::UI::Text, UpStarBtn1Text, "UpStarContent/UpStarBtn1/Text");
    ORU_WIDGET(Vell::Image, UpStarImage1, "UpStarContent/Cost/UpStarImage1");
    ORU_WIDGET(Vell::UI::Text, UpStarText1, "UpStarContent/Cost/UpStarText1");
    ORU_WIDGET(Vell::Image, TalentTipsImage, "UpStarContent/TalentTips/Image");
    // This button's node is the parent of TalentTipsImage, so deactivating it takes the image away
    // too.
    ORU_WIDGET(Vell::Button, TalentTipsBtn, "UpStarContent/TalentTips");
    ORU_WIDGET(Vell::UI::Text, WText, "Conversion/WText");
    ORU_WIDGET(Vell::Button, WBtn, "Conversion/Box/WBtn");
    ORU_WIDGET(Vell::Button, RuleBtn, "Hero/RuleBtn");
    ORU_WIDGET(Vell::Image, TagBg, "Hero/Tag/TagBg");
    ORU_WIDGET(Vell::UI::Text, TagText, "Hero/Tag/TagText");
    // Shares its node with TagText: the gradient and the text are two components of one object.
    ORU_WIDGET(Vell::Gradient, TagTextUIGradient, "Hero/Tag/TagText");
    ORU_WIDGET(Vell::GameObject, TagSk, "Hero/Tag/TagBg/TagSk");
    ORU_WIDGET(Vell::GameObject, HeroUnlockTipGme, "UpStarContent/HeroUnlockTipGme");
};

// Every hero in a strip, the shown one with its level tab (attributes, cost,
// exclusive skills) and star tab (star rows, star-up cost, the talent the
// next star brings). Growth rules are the hero system's; this shows and forwards.
class HeroMainView : public Oru::Core::UI::UIViewOf<HeroMainViewController> {
public:
    static constexpr std::int32_t kTopStar = 5;
    static constexpr float kScrollLockSeconds = 0.1f;

    // Borrowed pointer, null while no hero is set. The view's shared_ptr keeps the object alive,
    // so do not store the result beyond the current use: the view may switch to another hero or be
    // destroyed.
    Hero* ShownHero() const { return _hero.get(); }
    std::int32_t CurSelectIndex() const { return _curSelectIndex; }
    std::int32_t Tab() const { return _Tab; }
    bool IsScrolling() const { return _isScrollToIng; }

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void OnClickCloseBtn() { Close(); }
    void OnClickLeftBtn();
    void OnClickRightBtn();
    void OnClickGoToBattleBtn();
    void OnClickUpLevelBtn();
    void OnUpStarBtn();
    // Both parameters are plain 32-bit integers, site first and id second, so swapped arguments
    // would still compile. The talent handler below keeps the same order.
    void OnClickSkillItemBtn(std::int32_t siteId, std::int32_t skillId);
    void OnClickTalentSkillItemBtn(std::int32_t siteId, std::int32_t talentId);
    void OnHeroRefreshUIEvent(const HeroRefreshUIEvent& e);
    void OnHeroGoToBattleEvent();
    void OnHeroSelectShowEvent(const HeroSelectShowEvent& e);
    void RefreshAttrTexts();

    void RefreshSelectUI(std::int32_t tab);
    // A refresh of the hero just refreshed is left out unless `refreshSame`.
    void ScrollTo(bool refreshSame = true);
    // Takes a list index, not a hero id; both are integers, so the compiler will not catch a
    // mix-up.
    void SmoothScroll(int index);
    void RefreshUI();
    void RefreshTopUI();
    void CreateSkillUI();
    void CreateTalentSkillUI();
    void CreateExpendUI();
    void RefreshStarUI();
    void RefreshTopTagUI();
    // The amount is 64-bit, unlike the 32-bit ids and indexes around it; narrowing it on the way
    // would cut large counts.
    void SetFirst(std::int64_t num);
    void SetSecond(std::int64_t num);
    std::int32_t LastRowOf(std::int32_t heroId) const;
    void Gray(const Vell::Ref<Vell::Image>& image, bool gray) const;

    // Static, so the running task holds no `this`. The weak pointer does not keep a closed view
    // alive, and it has to be locked before use because the view may be gone by the time the wait
    // ends. It carries the base type, so reaching members of this class takes a cast.
    static Vell::Task<void> EndScrollLock(std::weak_ptr<Oru::Core::UI::UIView> weak);

    // Not owned by the view, and null until it is assigned.
    HeroSystem* _heroSystem = nullptr;
    // Shared with the model, which updates it in place.
    std::shared_ptr<Hero> _hero;
    std::int32_t _curSelectIndex = 0;
    SkillUpDict _upSkillDict;
    std::int32_t _Tab = 0;
    // Starts false and is what IsScrolling() reports.
    bool _isScrollToIng = false;
    Vell::Ref<Vell::Object> _gray;
    // Count listeners on the two currencies, from show to close.
    Common::ItemHasEvent::ValueListener _onFirst;
    Common::ItemHasEvent::ValueListener _onSecond;
    // Tells the sprite loads of an earlier refresh from the current one.
    int _refreshSerial = 0;
    // Held as a member so the view still has a handle on the tween after the call that starts it
    // returns.
    Vell::Tween _scrollTween;
};

}  // namespace App::Runtime::Heroes
