/*
 * Declares two battle views built on one pattern: a parameter object carries the battle, the role
 * and a filter, a controller binds widgets by their path under the prefab's root, and the view
 * joins the two and overrides the create, show and close hooks. The two free functions format one
 * attribute config and its value as rich text. Battle and role travel as raw pointers, so they
 * must outlive every use made through them.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Battle {
// A forward declaration is enough, since Role is used here only through pointers and references.
class Role;
}

namespace App::Runtime::BattleScreens {

using AttrFilter = std::function<bool(const Battle::Role&, cfg::Role::AttrType)>;

class BattleAttrViewParam : public Oru::Core::UI::UIViewParam {
public:
    Common::IBaseBattleSystem* BattleSystem = nullptr;
    Battle::Role* Role = nullptr;
    // Empty by default, and calling an empty std::function throws, so test it first.
    AttrFilter AttrFilterFunc;
};

class BattleAttrViewController : public Oru::Core::UI::UIControllerOf<BattleAttrViewController> {
public:
    ORU_WIDGET(Vell::Transform, AttrRoot, "Root/Bg/Attr/AttrRoot");
    // Its path lies under AttrRoot, so destroying all of AttrRoot's children would take this
    // object along.
    ORU_WIDGET(Vell::GameObject, AttrItem, "Root/Bg/Attr/AttrRoot/AttrItem");
    ORU_WIDGET(Vell::RectTransform, BgRect, "Root/Bg");
    ORU_WIDGET(Vell::RectTransform, AttrRect, "Root/Bg/Attr");
    ORU_WIDGET(Vell::RectTransform, RootRect, "Root");
};

// A role's attributes in battle, with the hero's artifact.
class BattleAttrView : public Oru::Core::UI::UIViewOf<BattleAttrViewController, BattleAttrViewParam> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    Common::IBaseBattleSystem* _battleSystem = nullptr;
    std::shared_ptr<BattleAttrViewParam> _param;
};

// Adds no fields; the separate type gives the elite view its own parameter class.
class BattleEliteEntryTipsViewParam : public BattleAttrViewParam {};

class BattleEliteEntryTipsViewController
    : public Oru::Core::UI::UIControllerOf<BattleEliteEntryTipsViewController> {
public:
    ORU_WIDGET(Vell::Transform, TipsRoot, "Root/Bg/Tips/TipsRoot");
    ORU_WIDGET(Vell::GameObject, TipItem, "Root/Bg/Tips/TipsRoot/TipItem");
    ORU_WIDGET(Vell::RectTransform, BgRect, "Root/Bg");
    ORU_WIDGET(Vell::RectTransform, TipsRect, "Root/Bg/Tips");
    ORU_WIDGET(Vell::RectTransform, RootRect, "Root");
};

// The attribute entries of an elite.
class BattleEliteEntryTipsView
    : public Oru::Core::UI::UIViewOf<BattleEliteEntryTipsViewController, BattleEliteEntryTipsViewParam> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    Common::IBaseBattleSystem* _battleSystem = nullptr;
    std::shared_ptr<BattleEliteEntryTipsViewParam> _param;
};

// "name：<color=#7FDA40>value</color>", the percentage attributes as "0.#%".
std::string BattleAttrLine(const cfg::Role::AttrCfg* attr, std::int64_t value);
// "<color=#ECCD31>name</color>：value", without a bit key the value in whole percent.
std::string EliteEntryLine(const cfg::Role::AttrCfg* attr, std::int64_t value);

}  // namespace App::Runtime::BattleScreens
