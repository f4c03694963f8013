#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Common/RedDotTipUI.h"
#include "App/Runtime/Heroes/HeroRecords.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {
struct HeroGoToBattleEvent;
struct HeroRefreshUIEvent;
}  // namespace App::Runtime::Common

namespace App::Runtime::Heroes {

struct HeroSelectShowEvent;

// One hero of the hero screen's icon strip. It follows the selection, the
// battle hero and the hero's own refreshes by itself.
class HeroIconItem : public Oru::Core::UI::UICellOf<HeroIconItem> {
public:
    static constexpr const char* kAtlas = "HeroMainViewAtlas";
    static constexpr const char* kNormalBg = "Hero_Role_1_1";
    static constexpr const char* kSelectedBg = "Hero_Role_1_2";

    ORU_WIDGET(Vell::Image, Bg, "");
    ORU_WIDGET(Vell::UI::Text, Desc, "Desc");
    ORU_WIDGET(Vell::Image, Icon, "Icon");
    ORU_WIDGET(Vell::GameObject, Suo, "suo");
    ORU_WIDGET(Vell::Button, Btn, "");
    ORU_WIDGET(Common::RedDotTipUI, RedDotTipUI, "");

    ~HeroIconItem() override;

    void UpdateViews(const HeroIconItemData& row);
    const HeroIconItemData& Data() const { return _data; }
    const std::string& res() const { return res_; }
    // The material a locked hero's icon takes when the prefab's icon carries none.
    void LockMaterial(Vell::Ref<Vell::Object> material) { fallbackMaterial_ = std::move(material); }

protected:
    void OnCollected() override;

private:
    void OnClickBtn();
    void OnHeroSelectShowEvent(const HeroSelectShowEvent& e);
    void OnHeroGoToBattleEvent(const Common::HeroGoToBattleEvent& e);
    void OnHeroRefreshUIEvent(const Common::HeroRefreshUIEvent& e);
    void RefreshUI();

    std::int32_t _curSelectHeroId = 0;
    HeroIconItemData _data;
    // The icon's own material in the prefab, taken when the views are collected.
    Vell::Ref<Vell::Object> _material;
    Vell::Ref<Vell::Object> fallbackMaterial_;
    std::string res_ = kNormalBg;
    // The event handlers go with the holder, which may be dropped before its node.
    std::vector<Oru::Core::EventSystems::UnregisterHandle> registrations_;
};

class HeroIconScrollView
    : public Vell::Cloneable<HeroIconScrollView, Vell::RecyclingListAdapter<HeroIconItemData, HeroIconItem>> {
public:
    Vell::Ref<Vell::Object> lockMaterial;

protected:
    void UpdateViewsHolder(HeroIconItem& holder, const HeroIconItemData& item) override {
        holder.LockMaterial(lockMaterial);
        holder.UpdateViews(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

}  // namespace App::Runtime::Heroes
