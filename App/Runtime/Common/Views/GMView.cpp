/*
 * Wires the buttons of a developer panel to small handlers. OnCreate finds the widgets by path and
 * binds them once; a press then reads the row's input fields, checks the text, and either sends a
 * request through GMApi or calls a hook in GMActions. Hooks may be empty and widgets may be
 * missing, so both are tested at the point of use. Results appear in the info text, which is
 * emptied with the fields on each show.
 */
#include "App/Runtime/Common/Views/GMView.h"
#if ORU_DEV_TOOLS
#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "App/Runtime/Common/GMApi.h"
#include "App/Runtime/Common/GMFields.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/GMActions.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/LayoutGroup.h"

namespace App::Runtime::Common {
namespace {

using GMFields::Blank;
using GMFields::Decimal;

// Finds a component by its path below the panel. A dead panel, an unknown path and a missing
// component all come back as an empty reference, so callers need just one IsAlive test.
template <class T>
Vell::Ref<T> Under(const Vell::Ref<Vell::RectTransform>& panel, std::string_view path) {
    if (!panel.IsAlive()) return {};
    Vell::Ref<Vell::Transform> t = panel->Find(path);
    return t.IsAlive() ? t->gameObject()->GetComponent<T>() : Vell::Ref<T>();
}

}  // namespace

ORU_REGISTER_VIEW(GMView);

// Without a controller nothing gets wired and the cached references stay empty; the other methods
// test for that themselves.
void GMView::OnCreate() {
    UIView::OnCreate();
    if (!controller().IsAlive()) {
        Vell::Log::Error("GMViewController not found");
        return;
    }
    GMViewController& c = *controller();
    const Vell::Ref<Vell::RectTransform> panel = c.transPanel;
    content_ = Under<Vell::RectTransform>(panel, "Scroll View/Viewport/Content");
    attrInfo_ = Under<Vell::UI::Text>(panel, "Scroll View/Viewport/Content/AttrInfo");
    dropdown_ = Under<Vell::Dropdown>(panel, "DropdownTest");

    // The widgets may outlive the view by its destroy delay.
    auto with = [this](auto f) { return Oru::Core::UI::BindWeak(this, std::move(f)); };
    // Captures the panel by reference, which works because bind is called only inside OnCreate.
    // The actions outlive this call and must hold what they need by value.
    auto bind = [&](std::string_view path, std::function<void()> action) {
        StaticHelper::BtnAddlistener(Under<Vell::Button>(panel, path), std::move(action));
    };
    // Toggles the panel, so a second press hides it again. The lambda keeps only the panel
    // reference and never touches the view, hence no weak binding.
    StaticHelper::BtnAddlistener(c.buttonOpen, [panel] {
        if (panel.IsAlive()) panel->gameObject()->SetActive(!panel->gameObject()->activeSelf());
    });
    StaticHelper::BtnAddlistener(c.buttonClose, [panel] {
        if (panel.IsAlive()) panel->gameObject()->SetActive(false);
    });
    // This is the button on the panel's own node: a press on it empties the info text and the
    // input fields.
    if (panel.IsAlive())
        StaticHelper::BtnAddlistener(panel->gameObject()->GetComponent<Vell::Button>(),
                                     with([](GMView& v) { v.Clear(); }));
    bind("Item1/Button", with([](GMView& v) { v.AddItem(); }));
    bind("Item2/Button", with([](GMView& v) { v.PassChapter(false); }));
    bind("Item2 (1)/Button", with([](GMView& v) { v.PassChapter(true); }));
    // The panel hides only after the hook has run. With an empty hook the handler logs and returns
    // early, and the panel stays open.
    bind("Item3/Button", with([panel](GMView& v) {
             if (const auto& generate = GMActions::Instance().GenerateEveryEquip)
                 generate();
             else
                 return v.Unavailable("equipment generation");
             if (panel.IsAlive()) panel->gameObject()->SetActive(false);
         }));
    bind("Item4/Button", with([](GMView& v) { v.AddRecharge(); }));
    bind("AllResouccesAddBtn",
         with([](GMView& v) { v.SetInfo("100001-100006增加：" + StaticHelper::LongFormat(1000000000)); }));
    // An empty hook makes this press do nothing, without even a log line.
    bind("SkipGuideBtn", [] {
        if (const auto& end = GMActions::Instance().EndAllGuides) end(false);
    });
    bind("SkipFuncGuideBtn", [] {
        if (const auto& end = GMActions::Instance().EndAllGuides) end(true);
    });
    bind("SkipCurrGuideTaskBtn", with([](GMView& v) { v.SkipCurrGuideTask(); }));
    StaticHelper::BtnAddlistener(c.PowerTestBtn, with([](GMView& v) {
                                     if (const auto& test = GMActions::Instance().TestPower)
                                         test();
                                     else
                                         v.Unavailable("power test");
                                 }));
    for (std::string_view idle :
         {"Item5/Button", "Item6/Button", "Item7/Button", "Item8/Button", "PlotButton"})
        bind(idle, [] {});
    if (dropdown_.IsAlive())
        dropdown_->onValueChanged.AddListener(
            [](int index) { Vell::Log::Info("GMView dropdown: " + std::to_string(index)); });
}

// Clear comes before the dropdown test, so the fields are reset even when the asset has no
// dropdown.
void GMView::OnShow() {
    Clear();
    if (!dropdown_.IsAlive()) return;
    // The options are added anew on each show; without clearing, a second show would list six
    // entries instead of three.
    dropdown_->ClearOptions();
    dropdown_->AddOptions({"装备_1", "秘籍_2", "侠客_3"});
    // Sets the first entry without calling the listener added in OnCreate, so a reset is not
    // logged as a choice.
    dropdown_->SetValueWithoutNotify(0);
    dropdown_->RefreshShownValue();
}

// The pending timer is cancelled first, so it does not fire after the close.
void GMView::OnClose() {
    if (errorTimer_.IsActive()) errorTimer_.Cancel();
    UIView::OnClose();
}

void GMView::ShowError(const std::string& text) {
    if (!controller().IsAlive()) return;
    Vell::Ref<Vell::UI::Text> label = controller()->txtError;
    if (!label.IsAlive()) return;
    label->text(text);
    // Each error gets its full time: with a first at 0 s and a second at 2 s, the old timer would
    // blank the second at 3 s; cancelled, it stays until 5 s.
    if (errorTimer_.IsActive()) errorTimer_.Cancel();
    errorTimer_ = Vell::Timer::Start(3.0f, [label] {
        if (label.IsAlive()) label->text("");
    });
}

// Joins row and name into a path below the panel: "Item1" and "InputField2" give
// "Item1/InputField2".
Vell::Ref<Vell::InputField> GMView::Field(std::string_view row, std::string_view name) const {
    if (!controller().IsAlive()) return {};
    return Under<Vell::InputField>(controller()->transPanel, std::string(row) + "/" + std::string(name));
}

// A missing field reads as empty text, the same as one left unfilled, so the handlers' blank
// checks cover both.
std::string GMView::TextOf(std::string_view row, std::string_view name) const {
    Vell::Ref<Vell::InputField> f = Field(row, name);
    return f.IsAlive() ? f->text() : std::string();
}

// Only the fields listed here are emptied; a new input row has to be added to the list to be
// reset.
void GMView::Clear() {
    SetInfo("");
    for (const auto& [row, name] :
         std::vector<std::pair<std::string_view, std::string_view>>{{"Item1", "InputField"},
                                                                    {"Item1", "InputField2"},
                                                                    {"Item2", "InputField"},
                                                                    {"Item3", "InputField"},
                                                                    {"Item4", "InputField"},
                                                                    {"Item5", "InputField"}})
        if (Vell::Ref<Vell::InputField> f = Field(row, name); f.IsAlive()) f->text("");
}

void GMView::SetInfo(const std::string& text) {
    if (attrInfo_.IsAlive()) attrInfo_->text(text);
}

void GMView::AddItem() {
    const std::string idText = TextOf("Item1"), countText = TextOf("Item1", "InputField2");
    if (Blank(idText) || Blank(countText)) {
        StaticHelper::ShowToast("不能为空");
        return;
    }
    const auto id = Decimal<std::int32_t>(idText);
    const auto count = Decimal<std::int64_t>(countText);
    // Text that is filled in but does not parse ends here without a toast; only blank input and an
    // unknown id are reported to the user.
    if (!id || !count) return;
    // The id is looked up in the item table first, so an unknown one is never sent.
    if (ItemManager::Instance()->GetItemCfg(*id) == nullptr) {
        StaticHelper::ShowToast("Id不存在");
        return;
    }
    GMApi::Instance()->GMAddItem(*id, *count, true);
    if (content_.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*content_);
}

// The two chapter rows differ only in path and flag: "12" typed in row "Item2 (1)" calls the hook
// with chapter 12 and elite true.
void GMView::PassChapter(bool elite) {
    const std::string text = TextOf(elite ? "Item2 (1)" : "Item2");
    if (Blank(text)) return;
    const auto chapter = Decimal<std::int32_t>(text);
    if (!chapter) return;
    if (const auto& pass = GMActions::Instance().PassChapter) pass(*chapter, elite);
}

void GMView::AddRecharge() {
    // Anything but plain digits adds nothing, and the total is shown all the same.
    const std::string text = TextOf("Item4");
    // isdigit needs a non-negative value, so bytes of non-ASCII text go through unsigned char.
    // "-5" fails on its minus sign and counts as 0.
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                     [](unsigned char ch) { return std::isdigit(ch) != 0; });
    const std::int32_t price = digits ? Decimal<std::int32_t>(text).value_or(0) : 0;
    const auto& add = GMActions::Instance().AddRecharge;
    // No total can mean an empty hook or a hook without an answer; both end in the same log line.
    const std::optional<std::int64_t> total = add ? add(price) : std::nullopt;
    if (!total) return Unavailable("cumulative recharge");
    SetInfo("当前累计充值CumulativeCharge:" + std::to_string(*total));
}

// The hook's answer has three states: none means no chain runs and is logged, true means nothing
// is left to skip, and only false sends the request.
void GMView::SkipCurrGuideTask() {
    const GMActions& actions = GMActions::Instance();
    const std::optional<bool> done = actions.GuideTaskChainDone ? actions.GuideTaskChainDone() : std::nullopt;
    if (!done) return Unavailable("guide task skip");
    if (*done) return;
    // The callback captures nothing of the view, so a reply that arrives after the panel has
    // closed is still applied. The hook is looked up again at that moment.
    GMApi::Instance()->GMSkipCurrGuideTask([](const Oru::App::ReplyPtr& reply) {
        if (!Common::Succeeded(reply)) return;
        if (const auto& apply = GMActions::Instance().ApplySkippedGuideTask)
            apply(reply->skipcurrguidetaskresponse());
    });
}

void GMView::Unavailable(std::string_view what) {
    // A feature that has not installed its shortcut; nothing for the panel to show.
    Vell::Log::Warning("GM: " + std::string(what) + " is not available yet");
}

}  // namespace App::Runtime::Common
#endif
