/*
 * Fills two battle popups with attribute lines, one for a role's attributes and artifact, one for
 * elite entries. Both take the same path: OnShow reports a pausing view to the battle system,
 * ShownTypes picks the attributes, FillLines writes them in the view's own line format, and
 * Rebuild lays the popup out again. OnClose reports the same view type to the system that OnShow
 * stored, so that the two reports pair up.
 */
#include "App/Runtime/BattleScreens/BattleAttrView.h"

#include <vector>

#include "App/Config/Rules/HeroRules.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/UI/LayoutGroup.h"

namespace App::Runtime::BattleScreens {
namespace {

const cfg::Role::AttrCfg* AttrCfgOf(cfg::Role::AttrType type) {
    const cfg::Tables* t = Tables();
    return t && t->Attr() ? t->Attr()->GetByKey(type) : nullptr;
}

// The shown attributes the role has and the opener lets through, in table order.
std::vector<cfg::Role::AttrType> ShownTypes(const BattleAttrViewParam& p) {
    std::vector<cfg::Role::AttrType> out;
    const cfg::Tables* t = Tables();
    if (p.Role == nullptr || p.Role->Attributes == nullptr || !t || !t->FFVertical()) return out;
    // Values below 1 are left out, and an empty filter lets every type through.
    for (const cfg::Role::AttrType type : t->FFVertical()->ShowInfoAttrTypes())
        if (p.Role->Attributes->GetValue(type) >= 1 && (!p.AttrFilterFunc || p.AttrFilterFunc(*p.Role, type)))
            out.push_back(type);
    return out;
}

// Takes the children of `root` as lines by position, cloning `item` until `index` exists, so
// `root` should hold nothing but lines. Clones are kept and reused by later shows; activating the
// node brings back a line that FillLines hid.
Vell::Ref<Vell::UI::Text> LineText(const Vell::Ref<Vell::Transform>& root,
                                   const Vell::Ref<Vell::GameObject>& item, int index) {
    while (root->childCount() <= index) Vell::GameObject::Instantiate(item, root);
    const auto node = root->GetChild(index)->gameObject();
    node->SetActive(true);
    auto text = node->GetComponent<Vell::UI::Text>();
    if (!text.IsSet()) text = node->GetComponentInChildren<Vell::UI::Text>(true);
    return text;
}

// Fills one line per type and hides the lines left over from an earlier show.
template <class Format>
int FillLines(const Vell::Ref<Vell::Transform>& root, const Vell::Ref<Vell::GameObject>& item,
              const BattleAttrViewParam& p, const std::vector<cfg::Role::AttrType>& types, Format format) {
    if (!root.IsAlive() || !item.IsAlive()) return 0;
    const int n = static_cast<int>(types.size());
    for (int i = 0; i < n; ++i)
        if (auto text = LineText(root, item, i); text.IsSet())
            text->text(format(AttrCfgOf(types[i]), p.Role->Attributes->GetValue(types[i])));
    for (int i = n; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(false);
    // The count is also the index of the first free line, where BattleAttrView::OnShow puts the
    // artifact.
    return n;
}

// Done at once, so that the rects fit the new set of lines without waiting for a later layout
// pass.
void Rebuild(std::initializer_list<Vell::Ref<Vell::RectTransform>> rects) {
    for (const auto& r : rects)
        if (r.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
}

}  // namespace

ORU_REGISTER_VIEW(BattleAttrView);
ORU_REGISTER_VIEW(BattleEliteEntryTipsView);

// Percentages are stored in ten-thousandths: 1250 becomes 0.125 and shows as "12.5%". A missing
// row leaves the name empty and shows the plain number.
std::string BattleAttrLine(const cfg::Role::AttrCfg* attr, std::int64_t value) {
    std::string shown;
    if (attr && attr->IsPercentage == 1) {
        shown = Vell::Lang::NumberFormat::Format(static_cast<float>(value) / 10000.0f, "0.#%");
    } else {
        shown = StaticHelper::LongFormat(value);
    }
    return (attr ? attr->Name : std::string()) + "：<color=#7FDA40>" + shown + "</color>";
}

// Here the BitKey decides, not IsPercentage: a type with a key other than NU shows a plain number.
// The others, a missing row included, show a percentage.
std::string EliteEntryLine(const cfg::Role::AttrCfg* attr, std::int64_t value) {
    const bool keyed = attr && attr->BitKey != cfg::Role::AttrType::NU;
    return "<color=#ECCD31>" + (attr ? attr->Name : std::string()) + "</color>：" +
           (keyed ? StaticHelper::LongFormat(value) : cfg::Rules::PercentAttrText(value));
}

void BattleAttrView::OnCreate() {
    UIView::OnCreate();
    // Left null until OnShow, so that a close without a show reports nothing.
    _battleSystem = nullptr;
}

void BattleAttrView::OnShow() {
    _param = param();
    _battleSystem = _param->BattleSystem;
    // Reported before the early return below, because OnClose reports the close whether or not any
    // line was drawn.
    if (_battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattleAttrView));
    const auto& c = controller();
    if (!c.IsAlive() || _param->Role == nullptr) return;
    const auto types = ShownTypes(*_param);
    const int n = FillLines(c->AttrRoot, c->AttrItem, *_param, types, BattleAttrLine);
    const auto& artifacts = _param->Role->HeroInfo.artiList;
    if (!artifacts.empty() && c->AttrRoot.IsAlive() && c->AttrItem.IsAlive()) {
        const cfg::Tables* t = Tables();
        const auto* row = t && t->Artifact() ? t->Artifact()->GetOrDefault(artifacts.front().Id) : nullptr;
        const std::string name = row && row->ItemId_Ref ? row->ItemId_Ref->Name : std::string();
        // Has to follow FillLines, which hides every line from index `n` on; LineText shows this
        // one again or clones it. Only the first artifact is named.
        if (auto text = LineText(c->AttrRoot, c->AttrItem, n); text.IsSet())
            text->text("神器：<color=#C639EF>" + name + "</color>");
    }
    Rebuild({c->RootRect, c->BgRect, c->AttrRect});
}

void BattleAttrView::OnClose() {
    if (_battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattleAttrView));
    UIView::OnClose();
}

void BattleEliteEntryTipsView::OnCreate() {
    UIView::OnCreate();
    _battleSystem = nullptr;
}

// Keeps the order of BattleAttrView::OnShow, with the open reported before the early return, but
// adds no line after the attributes.
void BattleEliteEntryTipsView::OnShow() {
    _param = param();
    _battleSystem = _param->BattleSystem;
    if (_battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattleEliteEntryTipsView));
    const auto& c = controller();
    if (!c.IsAlive() || _param->Role == nullptr) return;
    FillLines(c->TipsRoot, c->TipItem, *_param, ShownTypes(*_param), EliteEntryLine);
    Rebuild({c->RootRect, c->BgRect, c->TipsRect});
}

void BattleEliteEntryTipsView::OnClose() {
    if (_battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattleEliteEntryTipsView));
    UIView::OnClose();
}

}  // namespace App::Runtime::BattleScreens
