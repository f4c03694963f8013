/*
 * Compares the worn vein with a newly found one and lets the player equip or decompose the new
 * one. OnShow takes both veins from the parameter, and a dress event can replace them while the
 * view is open; either way Refresh redraws from _curr and _new. The same Fill code serves both
 * panels, with its pending flag choosing the widgets and turning on the comparison arrows. Buttons
 * only send commands, and the view closes or redraws when the matching event comes back.
 */
#include "App/Runtime/Growth/Veins/Views/VeinTipsView.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/VeinRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Veins/VeinCommands.h"
#include "App/Runtime/Growth/Veins/VeinEvents.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "App/Runtime/Growth/Veins/Views/VeinViewHelpers.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/LayoutGroup.h"

namespace App::Runtime::Growth {
namespace {

using namespace VeinViews;

void Send(auto command) {
    GameArchitecture::Interface().SendCommand(std::move(command));
}

// root must be set; a missing path gives an empty reference.
Vell::Ref<Vell::UI::Text> TextAt(const Vell::Ref<Vell::Transform>& root, const char* path) {
    const auto t = root->Find(path);
    return t.IsSet() ? t->gameObject()->GetComponent<Vell::UI::Text>() : Vell::Ref<Vell::UI::Text>();
}

void Rebuild(const Vell::Ref<Vell::RectTransform>& rect) {
    if (rect.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace

ORU_REGISTER_VIEW(VeinTipsView);

void VeinTipsView::OnCreate() {
    UIView::OnCreate();
    // Model and system are fetched once here and reused by the handlers and by Refresh.
    _veinModel = Model();
    _veinSystem = System();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->DressBtn, BindWeak(this, [](VeinTipsView& v) { v.OnDress(); }));
    StaticHelper::BtnAddlistener(c->DecomposeBtn, [] { Send(DecomposeVeinCommand()); });
    StaticHelper::BtnAddlistener(c->Mask, BindWeak(this, [](VeinTipsView& v) {
                                     // Closing by the mask also ends automatic punching if it is
                                     // running, and the command goes out before the view closes.
                                     if (const VeinSystem* s = v._veinSystem; s && s->IsOpeningAutoPunchHole)
                                         Send(SetOpenAutoPunchHoleStateCommand(false));
                                     v.Close();
                                 }));
    if (c->SelectDeomposeTog.IsAlive())
        c->SelectDeomposeTog->onValueChanged.AddListener(BindWeak(this, [](VeinTipsView& v, bool on) {
            // Sends only when the toggle differs from the model, so a change that merely repeats
            // the stored state causes no command.
            if (const VeinModel* m = v._veinModel; m && on != m->IsAfterReplaceToDecompose)
                Send(ChangeDecomposeStateCommand(on));
        }));
    const auto owner = c->gameObject();
    RegisterUntilDestroyed<DressVeinEvent>(owner,
                                           BindWeak(this, [](VeinTipsView& v, const DressVeinEvent& e) {
                                               // A dress event without a current vein closes the
                                               // view. Otherwise its two veins become the new pair,
                                               // and a null AdditionalVein hides the new panel.
                                               if (!e.CurrVein) return v.Close();
                                               v._curr = e.CurrVein;
                                               v._new = e.AdditionalVein;
                                               v.Refresh();
                                           }));
    RegisterUntilDestroyed<DecomposeVeinEvent>(
        owner, BindWeak(this, [](VeinTipsView& v, const DecomposeVeinEvent&) { v.Close(); }));
}

void VeinTipsView::OnShow() {
    UIView::OnShow();
    const auto p = ParamAs<VeinTipsParam>("VeinTipsParam");
    _hasParam = p != nullptr;
    // Without the parameter nothing is redrawn, and _curr and _new keep their earlier values.
    if (!p) {
        Vell::Log::Error("VeinTipsParam is Null");
        return;
    }
    _curr = p->CurrVeinData;
    _new = p->NewVeinData;
    Refresh();
}

void VeinTipsView::Refresh() {
    const auto& c = controller();
    const VeinModel* m = _veinModel;
    if (!c.IsAlive() || !m) return;
    if (c->SelectDeomposeTog.IsAlive())
        c->SelectDeomposeTog->SetIsOnWithoutNotify(m->IsAfterReplaceToDecompose);
    SetShown(c->CurrBg, _curr != nullptr);
    SetShown(c->NewBg, _new != nullptr);
    // Either vein may be null; its panel is then hidden and not filled.
    if (_curr) Fill(false, *_curr);
    if (_new) Fill(true, *_new);
    // Comes last because the outer layout depends on the sizes the filled panels ended up with.
    Rebuild(c->RootRect);
}

// Pending means the new vein. Its action buttons are updated here too, so they change only when
// there is a new vein to fill.
void VeinTipsView::Fill(bool pending, const VeinData& vein) {
    const auto& c = controller();
    const cfg::VeinQualityTypeCfg* q = QualityRow(vein.Cfg);
    const auto& bg = pending ? c->NewBg : c->CurrBg;
    if (q) StaticHelper::SetImageSpriteByRes(bg, q->QualityFrameAtlas, q->QualityFrameIcon);
    if (vein.Cfg)
        StaticHelper::SetImageSpriteByRes(pending ? c->NewVeinIcon : c->CurrVeinIcon, vein.Cfg->AltasName,
                                          vein.Cfg->Icon);
    SetText(pending ? c->NewVeinLevel : c->CurrVeinLevel,
            Vell::Lang::StringFormat::Format("Lv.{0}", vein.Level));
    const auto& name = pending ? c->NewVeinName : c->CurrVeinName;
    // The quality name stands in brackets before the vein's name. Without a quality row the
    // brackets stay but are empty, and without a config row the name part is empty.
    SetText(name, "[" + (q ? std::string(q->TypeName) : std::string()) + "] " +
                      (vein.Cfg ? std::string(vein.Cfg->VeinName) : std::string()));
    SetNameColours(name, q);
    FillRows(pending ? c->NewMainAttrTrans : c->CurrMainAttrTrans, vein.MainAttr, true, pending);
    FillRows(pending ? c->NewSecAttrTrans : c->CurrSecAttrTrans, vein.SecondaryAttr, false, pending);
    if (pending) {
        // With nothing worn the button reads equip instead of replace, and decomposing is not
        // offered.
        SetText(c->DressBtnDesc, _curr ? "替换" : "装备");
        SetShown(c->DecomposeTrans, _curr != nullptr);
    }
    // The layouts are rebuilt only after the texts and rows are set, as an earlier pass would
    // measure the old content.
    Rebuild(pending ? c->NewSecAttrRect : c->CurrSecAttrRect);
    Rebuild(pending ? c->NewSecAttrRootRect : c->CurrSecAttrRootRect);
    Rebuild(pending ? c->NewTipsRect : c->CurrTipsRect);
}

void VeinTipsView::FillRows(const Vell::Ref<Vell::Transform>& parent, const std::vector<VeinAttrData>& lines,
                            bool isMain, bool pending) {
    const cfg::Tables* t = Tables();
    if (!parent.IsAlive()) return;
    // The child count is matched to the lines first, and the loop still checks it before taking a
    // row.
    StaticHelper::SetTranChild(parent, static_cast<std::int32_t>(lines.size()));
    for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < parent->childCount(); ++i) {
        const VeinAttrData& line = lines[i];
        const Vell::Ref<Vell::Transform> row = parent->GetChild(static_cast<int>(i));
        const auto type = static_cast<cfg::Role::AttrType>(line.Type);
        const cfg::VeinRandomAttrTypeCfg* attr =
            t && t->VeinRandomAttrType() ? t->VeinRandomAttrType()->GetOrDefault(type) : nullptr;
        SetText(TextAt(row, pending ? "Left/Name" : "Name"), attr ? std::string(attr->Name) : std::string());
        // Main values are shown as whole numbers, so 250 reads +250. Secondary values are
        // hundredths of a percent, so 250 becomes 2.5 and is shown with a plus and a percent sign.
        SetText(
            TextAt(row, "Value"),
            isMain ? "+" + std::to_string(line.Value)
                   : "+" + Vell::Lang::NumberFormat::ToString(static_cast<float>(line.Value) / 100.0f) + "%");
        // Only the new panel has arrows, so rows of the worn vein are finished here.
        if (!pending) continue;
        // With no worn vein to compare against, every line counts as a gain.
        bool up = true;
        bool down = false;
        if (_curr) {
            // Compares the two veins by attribute type, not by line position, so the order of
            // their lines does not matter. Here mine is the new vein and theirs the worn one: 300
            // against 250 shows the up arrow, 250 against 250 shows neither.
            const double mine = VeinSystem::GetVeinAttrValueByType(_new.get(), type);
            const double theirs = VeinSystem::GetVeinAttrValueByType(_curr.get(), type);
            up = mine > theirs;
            down = mine < theirs;
        }
        const auto find = [&row](const char* path) {
            const auto n = row->Find(path);
            return n.IsSet() ? n->gameObject() : Vell::Ref<Vell::GameObject>();
        };
        SetShown(find("Left/UpArrow"), up);
        SetShown(find("Left/DownArrow"), down);
        if (const auto left = row->Find("Left"); left.IsSet()) Rebuild(left.As<Vell::RectTransform>());
    }
}

void VeinTipsView::OnDress() {
    if (!_new) return;
    const cfg::VeinCfg* mine = _new->Cfg;
    const cfg::VeinCfg* theirs = _curr ? _curr->Cfg : nullptr;
    // Only a drop in quality needs a confirmation. A new vein of quality 3 over a worn 5 asks
    // first, 5 over 5 is sent at once, and so is any case where nothing is worn or a config row is
    // missing.
    if (!_curr || !mine || !theirs || mine->VeinQuality >= theirs->VeinQuality)
        return Send(DressVeinCommand());
    Oru::App::AlertParam alert;
    alert.title = "提示";
    alert.content = "您正在用低品质经脉替换高品质经脉\n请确认是否继续替换？";
    alert.btnConfirmText = "确定";
    alert.btnCancelText = "取消";
    alert.btnCancelIcon = std::string(Common::ConstantField::CommonAtlas) + "/Common_Btn_1_2_M";
    alert.btnConfirmIcon = std::string(Common::ConstantField::CommonAtlas) + "/Common_Btn_1_1_M";
    // Captures nothing, so confirming does not depend on this view still being open.
    alert.btnConfirmCallback = [] { Send(DressVeinCommand()); };
    // If no dialog service is present, no question appears and no command is sent.
    if (auto* dialogs = Oru::App::AppDialogs::Current()) dialogs->ShowAlert(std::move(alert));
}

}  // namespace App::Runtime::Growth
