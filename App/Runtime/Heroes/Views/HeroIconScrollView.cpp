/*
 * Draws the hero icons of the strip and keeps them current. UpdateViews copies a row into _data,
 * events later change single flags of that copy, and RefreshUI draws from the copy alone. A tap
 * only sends a command; the background changes when the selection event comes back. A holder
 * registers its handlers in OnCollected and takes them off in its destructor.
 */
#include "App/Runtime/Heroes/Views/HeroIconScrollView.h"

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Heroes/Hero.h"
#include "App/Runtime/Heroes/HeroCommands.h"
#include "App/Runtime/Heroes/HeroEvents.h"
#include "Oru/Core/Extensions/RichTextExtension.h"

namespace App::Runtime::Heroes {
namespace {

using namespace Common::ViewKit;
namespace Rich = Oru::Core::Extensions::RichTextExtension;

}  // namespace

ORU_REGISTER_LIST(HeroIconScrollView);

void HeroIconScrollView::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// The handlers capture this, so they must be gone before the holder is; an unset handle is
// skipped.
HeroIconItem::~HeroIconItem() {
    for (const auto& r : registrations_)
        if (r) r->Unregister();
}

void HeroIconItem::OnCollected() {
    // Taken before any draw, since RefreshUI clears the material for an unlocked hero.
    if (Icon.IsAlive()) _material = Icon->material;
    // The list owns this holder and its node; the handlers leave with the holder.
    StaticHelper::BtnAddlistener(Btn, [this] { OnClickBtn(); });
    GameArchitecture& game = GameArchitecture::Interface();
    registrations_.push_back(game.RegisterEvent<HeroSelectShowEvent>(
        [this](const HeroSelectShowEvent& e) { OnHeroSelectShowEvent(e); }));
    registrations_.push_back(game.RegisterEvent<HeroGoToBattleEvent>(
        [this](const HeroGoToBattleEvent& e) { OnHeroGoToBattleEvent(e); }));
    registrations_.push_back(game.RegisterEvent<HeroRefreshUIEvent>(
        [this](const HeroRefreshUIEvent& e) { OnHeroRefreshUIEvent(e); }));
}

void HeroIconItem::UpdateViews(const HeroIconItemData& row) {
    _data = row;
    RefreshUI();
}

void HeroIconItem::OnClickBtn() {
    // The "Item" flag marks a tap on an icon, which HeroMainView acts on; it ignores other flags.
    GameArchitecture::Interface().SendCommand(HeroSelectShowCommand(_data.HeroId, "Item"));
}

void HeroIconItem::OnHeroSelectShowEvent(const HeroSelectShowEvent& e) {
    // A holder may outlive its node until its list lets it go.
    if (!root.IsAlive()) return;
    // Skips setting the same picture again. res_ has to match what Bg shows for this to hold.
    if (e.HeroId == _data.HeroId && res_ == kSelectedBg) return;
    _curSelectHeroId = e.HeroId;
    // For a cell of hero 3, an event for 3 gives the selected background and one for 5 puts the
    // normal one back, so the old choice needs no event of its own.
    res_ = e.HeroId == _data.HeroId ? kSelectedBg : kNormalBg;
    StaticHelper::SetImageSpriteByRes(Bg, kAtlas, res_);
}

void HeroIconItem::OnHeroGoToBattleEvent(const Common::HeroGoToBattleEvent& e) {
    if (!root.IsAlive()) return;
    _data.IsGoToBattle = e.HeroId == _data.HeroId;
    SetText(Desc, _data.IsGoToBattle ? Rich::Color("出战", "#61E65B") : "");
}

void HeroIconItem::OnHeroRefreshUIEvent(const Common::HeroRefreshUIEvent& e) {
    if (!root.IsAlive() || !e.Hero || e.Hero->HeroId() != _data.HeroId) return;
    // The flags go into _data first, as RefreshUI looks only there and not at the hero.
    _data.UnLock = e.Hero->Data.unlock();
    _data.IsGoToBattle = e.Hero->Data.isgointobattle();
    RefreshUI();
}

void HeroIconItem::RefreshUI() {
    SetShown(Suo, !_data.UnLock);
    // iTb is the tab that HeroMainView writes into the rows: 0 gives the dot for levelling up, any
    // other value the one for stars.
    if (RedDotTipUI.IsAlive())
        RedDotTipUI->Register(_data.iTb != 0 ? Common::RedDotSystem::HeroStarUp(_data.HeroId)
                                             : Common::RedDotSystem::HeroLevelUp(_data.HeroId));
    StaticHelper::SetImageSpriteByRes(Icon, "HeroIconAtlas", _data.HeroIconRes);
    if (_data.UnLock) {
        SetText(Desc, _data.IsGoToBattle ? Rich::Color("出战", "#61E65B") : "");
        if (Icon.IsAlive()) Icon->material = {};
    } else {
        SetText(Desc, Rich::Color("未解锁", "#DBDBDB"));
        // The prefab's own material comes first and the list's lockMaterial is used only when
        // there is none. Both branches write the material, because a cell can pass from a locked
        // hero to an unlocked one and back.
        if (Icon.IsAlive()) Icon->material = _material.IsSet() ? _material : fallbackMaterial_;
    }
}

}  // namespace App::Runtime::Heroes
