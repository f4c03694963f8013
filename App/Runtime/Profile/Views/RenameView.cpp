/*
 * Runs the rename dialog against the profile model and the Vertical config row. Typing goes
 * through OnInputNameClick, which shortens the field on the spot; the button goes through
 * OnConfirmClick, which tests the whole text again and sends a command. The view writes nothing to
 * the model: the outcome comes back as events wired in OnCreate, one closing the view and one
 * reporting a taken name. RefreshUI redraws the day's count and the price on show and when a new
 * day starts.
 */
#include "App/Runtime/Profile/Views/RenameView.h"

#include <algorithm>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/ProfanityFilter.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Profile/IndividuationCommands.h"
#include "App/Runtime/Profile/IndividuationEvents.h"
#include "App/Runtime/Profile/IndividuationSystem.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "Vell/Core/Text/Utf16.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Profile {
namespace {

using namespace Common::ViewKit;
using Progression::IndividuationModel;
constexpr auto Model = &ModelOf<IndividuationModel>;

// Null while the tables are not there, so callers test the result before use.
const cfg::Vertical* Vertical() {
    const cfg::Tables* t = Tables();
    return t ? t->Vertical() : nullptr;
}

// True for empty text too, since all_of holds over no units. The list goes beyond ASCII, so a name
// of nothing but full-width spaces (U+3000) is blank as well.
bool IsBlank(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t u) {
        return u == u' ' || (u >= u'\t' && u <= u'\r') || u == 0x85 || u == 0xA0 || u == 0x1680 ||
               (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F ||
               u == 0x3000;
    });
}

// The bag as the profile system reads it, so the screen and the system agree.
bool HoldsRenameCost(const cfg::Vertical& v) {
    // The system's hook decides when it is set; ItemManager is asked only without one.
    const IndividuationSystem* system = SystemOf<IndividuationSystem>();
    if (system && system->Hooks.IsEnough)
        return system->Hooks.IsEnough(v.PlayerNameChangeCost().Id, v.PlayerNameChangeCost().Num);
    return Common::ItemManager::Instance()->IsEnough(v.PlayerNameChangeCost().Id, v.PlayerNameChangeCost().Num);
}

void ProfileToast(const std::string& text) {
    const IndividuationSystem* system = SystemOf<IndividuationSystem>();
    if (system && system->Hooks.Toast)
        system->Hooks.Toast(text);
    else
        StaticHelper::ShowToast(text);
}

}  // namespace

ORU_REGISTER_VIEW(RenameView);

void RenameView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    const cfg::Vertical* v = Vertical();
    _nameLengthLimit = v ? v->PlayerNameLength() : 0;
    if (!c.IsAlive()) return;
    if (c->InputField.IsAlive()) {
        // Cleared first so that the field ends up with just this one handler.
        c->InputField->onValueChanged.RemoveAllListeners();
        c->InputField->onValueChanged.AddListener(
            BindWeak(this, [](RenameView& view, const std::string& name) { view.OnInputNameClick(name); }));
    }
    StaticHelper::BtnAddlistener(c->RenameBtn,
                                 BindWeak(this, [](RenameView& view) { view.OnConfirmClick(); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<SuccessRenameEvent>(
        owner, BindWeak(this, [](RenameView& view, const SuccessRenameEvent&) { view.Close(); }));
    // Only a toast: the view stays open so that another name can be typed.
    RegisterUntilDestroyed<SameNameEvent>(
        owner, [](const SameNameEvent&) { ProfileToast("该昵称已存在，请重新输入"); });
    RegisterUntilDestroyed<IndividuationEnterNewDayEvent>(
        owner,
        BindWeak(this, [](RenameView& view, const IndividuationEnterNewDayEvent&) { view.RefreshUI(); }));
}

void RenameView::OnShow() {
    UIView::OnShow();
    RefreshUI();
}

void RenameView::RefreshUI() {
    const auto& c = controller();
    const IndividuationModel* m = Model();
    const cfg::Vertical* v = Vertical();
    if (!c.IsAlive() || !m || !v) return;
    // TodayCanRenameNum counts down, so the used number is the difference: with 3 allowed and 1
    // left the label reads 2/3.
    SetText(c->RenameNum, Vell::Lang::StringFormat::Format("今日已改名：{0}/{1}次",
                                                           v->PlayerNameChangeCount() - m->TodayCanRenameNum,
                                                           v->PlayerNameChangeCount()));
    SetShown(c->Free, !m->IsChangedName);
    SetShown(c->CostTrans, m->IsChangedName);
    // The first rename is free, so the price widgets are hidden and need no filling.
    if (!m->IsChangedName) return;
    if (v->PlayerNameChangeCost().Id_Ref)
        Common::ItemCfgEx::SetItemIconSprite(*v->PlayerNameChangeCost().Id_Ref, c->CostIcon);
    SetText(c->CostNum, std::to_string(v->PlayerNameChangeCost().Num));
}

// Counts an ASCII unit as 1 and any other UTF-16 unit as 2, and cuts the field before the first
// unit that goes over the limit. With a limit of 14, seven Chinese characters fit exactly; an
// eighth brings the sum to 16 and the text is cut back to seven.
void RenameView::OnInputNameClick(const std::string& name) {
    const auto& c = controller();
    const std::u16string units = Vell::Text::ToUtf16(name);
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        sum += units[i] < 0x80 ? 1 : 2;
        if (sum <= _nameLengthLimit) continue;
        // Never between the halves of a surrogate pair.
        std::size_t cut = i;
        // After 12 ASCII letters and a limit of 14, the high half still fits and the low half does
        // not; stepping back drops the whole pair, leaving 12 units.
        if (cut > 0 && units[cut] >= 0xDC00 && units[cut] <= 0xDFFF && units[cut - 1] >= 0xD800 &&
            units[cut - 1] <= 0xDBFF)
            --cut;
        if (c.IsAlive() && c->InputField.IsAlive())
            c->InputField->text(Vell::Text::ToUtf8(std::u16string_view(units).substr(0, cut)));
        ProfileToast(Vell::Lang::StringFormat::Format("昵称最长为{0}个中文字符或{1}个英文字符！",
                                                      _nameLengthLimit / 2, _nameLengthLimit));
        return;
    }
}

void RenameView::OnConfirmClick() {
    const auto& c = controller();
    const IndividuationModel* m = Model();
    const cfg::Vertical* v = Vertical();
    if (!c.IsAlive() || !c->InputField.IsAlive() || !m || !v) return;
    // Daily count and price bind only after the first, free rename.
    if (m->IsChangedName) {
        if (m->TodayCanRenameNum < 1) return ProfileToast("今日次数已达上限");
        if (!HoldsRenameCost(*v)) {
            const auto* item = v->PlayerNameChangeCost().Id_Ref;
            return ProfileToast((item ? std::string(item->Name) : std::string()) + "不足");
        }
    }
    std::string text = c->InputField->text();
    if (IsBlank(Vell::Text::ToUtf16(text))) return ProfileToast("|昵称不能为空！");
    // The filter works on a copy, so the text tested and sent below stays as typed. A hit empties
    // the field.
    if (std::string masked = text; ProfanityFilter::Filter(masked)) {
        c->InputField->text(std::string());
        return ProfileToast("非法字符，请重新尝试！");
    }
    if (text == m->Name) return ProfileToast("该昵称与当前昵称一致！");
    if (text.find(' ') != std::string::npos) return ProfileToast("昵称不能含有空格！");
    if (IndividuationSystem::CountedNameLength(text) > v->PlayerNameLength())
        return ProfileToast("昵称长度最多七个汉字或14个中文字符");
    // Nothing is closed or charged here; the view waits for SuccessRenameEvent.
    GameArchitecture::Interface().SendCommand(ChangePlayerNameCommand(std::move(text)));
}

}  // namespace App::Runtime::Profile
