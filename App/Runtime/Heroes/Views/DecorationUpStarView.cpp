/*
 * Shows the star-up screen for one decoration and sends the request to DecorationSystem. OnShow
 * stores the parameter and redraws everything from its DataInfo; the button handlers later read
 * that same stored state. AtTop decides both what is drawn and whether a request may go out, so
 * the label and the button's behaviour agree.
 */
#include "App/Runtime/Heroes/Views/DecorationUpStarView.h"

#include <string>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/Extensions/RichTextExtension.h"

namespace App::Runtime::Heroes {
namespace {

// Leaves the row alone when the named child or its Text component is absent, so a row may lack
// some of the labels.
void SetChildText(const Vell::Ref<Vell::Transform>& row, const char* child, const std::string& text) {
    const Vell::Ref<Vell::Transform> t = row->Find(child);
    if (!t.IsSet()) return;
    if (const auto label = t->gameObject()->GetComponent<Vell::UI::Text>(); label.IsSet()) label->text(text);
}

}  // namespace

ORU_REGISTER_VIEW(DecorationUpStarView);

void DecorationUpStarView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("DecorationUpStarViewController is null");
        return;
    }
    // Read before OnShow first overwrites sizeDelta, because every later height is computed from
    // this value.
    if (c->Bg.IsAlive()) _bgHeight = c->Bg->sizeDelta().y;
    Common::StaticHelper::BtnAddlistener(
        c->UpStarBtn, Oru::Core::UI::BindWeak(this, [](DecorationUpStarView& v) { v.OnUpStar(); }));
    Common::StaticHelper::BtnAddlistener(
        c->TipsBtn, Oru::Core::UI::BindWeak(this, [](DecorationUpStarView& v) { v.OnTips(); }));
}

// Dereferences _param, so callers check it first. A false result also guarantees that
// NeedUpStarSimples has an entry, which is what makes the front() calls elsewhere valid.
bool DecorationUpStarView::AtTop() const {
    const DecorationDataInfo& info = _param->DataInfo;
    return info.Star >= info.MaxStar || info.NeedUpStarSimples.empty();
}

void DecorationUpStarView::OnShow() {
    UIView::OnShow();
    // A parameter of the wrong kind leaves _param null, and OnUpStar then does nothing.
    _param = ParamAs<DecorationUpStarViewParam>("DecorationUpStarViewParam");
    if (!_param) {
        Vell::Log::Error("DecorationUpStarViewParam is null");
        return;
    }
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const DecorationDataInfo& info = _param->DataInfo;
    // The index is compared with the star count: at Star 3 with 5 children, children 0 to 2 are
    // shown and the rest hidden.
    if (c->StarObjList.IsAlive())
        for (int i = 0; i < c->StarObjList->childCount(); ++i)
            Common::SetShown(c->StarObjList->GetChild(i)->gameObject(), i < info.Star);
    const cfg::Items::ItemCfg* item = Common::ItemManager::Instance()->GetItemCfg(info.Id);
    // These two feed OnTips. An id without an item row falls back to the decoration's own id and
    // the decoration item type, and the icons keep their current sprites.
    _itemId = item ? item->ID : info.Id;
    _itemType = item ? item->Type : DecorationSystem::kDecorationItemType;
    if (item) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->IconBg);
        Common::ItemCfgEx::SetItemIconSprite(*item, c->Icon);
    }
    const bool top = AtTop();
    if (c->UpStarBtnText.IsAlive()) c->UpStarBtnText->text(top ? "已满星" : "升星");
    // Icon and ItemNumText are children of IconBg, so hiding it at full stars removes the cost
    // display with it; TipsObj shows in its place.
    if (c->IconBg.IsAlive()) c->IconBg->gameObject()->SetActive(!top);
    Common::SetShown(c->TipsObj, top);
    // The text is the amount needed, not the amount owned; only the colour tells whether it is
    // covered. For a need of 20, 15 shards give the red code and 20 give the green one.
    if (!top && c->ItemNumText.IsAlive()) {
        const std::int64_t need = info.NeedUpStarSimples.front().Num;
        c->ItemNumText->text(Oru::Core::Extensions::RichTextExtension::Color(
            std::to_string(need), info.DebrisNum >= need ? "#37FF51" : "#FF3838"));
    }
    float grow = 0.0f;
    if (c->AttrTsList.IsAlive()) {
        for (int i = 0; i < c->AttrTsList->childCount(); ++i) {
            const Vell::Ref<Vell::Transform> row = c->AttrTsList->GetChild(i);
            const auto at = static_cast<std::size_t>(i);
            const bool filled = at < info.AttrTitleDesc.size();
            row->gameObject()->SetActive(filled);
            if (!filled) continue;
            SetChildText(row, "attrText", info.AttrTitleDesc[at]);
            // The value lists may be shorter than the title list. A missing entry is written as
            // blank so that text from an earlier show does not remain.
            SetChildText(row, "value1",
                         at < info.CurAddAttrDesc.size() ? info.CurAddAttrDesc[at] : std::string());
            SetChildText(row, "value2",
                         at < info.NextAddAttrDesc.size() ? info.NextAddAttrDesc[at] : std::string());
            grow += kRowHeight * static_cast<float>(i);
        }
    }
    if (c->Bg.IsAlive()) c->Bg->sizeDelta(Vell::Vector2(c->Bg->sizeDelta().x, _bgHeight + grow));
}

// The full-star check has to precede the shard check, which reads the first cost entry. Owning
// exactly the needed amount is enough. The stars are not redrawn here after the request is sent.
void DecorationUpStarView::OnUpStar() {
    if (!_param) return;
    const DecorationDataInfo& info = _param->DataInfo;
    if (AtTop()) {
        Common::StaticHelper::ShowToast("已满星");
        return;
    }
    if (info.DebrisNum < info.NeedUpStarSimples.front().Num) {
        Common::StaticHelper::ShowToast("材料不够");
        return;
    }
    if (auto* decorations = GameArchitecture::Interface().GetSystem<DecorationSystem>())
        decorations->UpStar(info);
}

void DecorationUpStarView::OnTips() {
    Common::ItemManager::Instance()->ShowItem(_itemId, _itemType, {}, 1, true);
}

}  // namespace App::Runtime::Heroes
