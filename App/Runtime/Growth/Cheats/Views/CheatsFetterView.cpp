/*
 * Draws the fetters of one tab type as a list of entries, each with its step texts and its books.
 * A tab tap or a show sets _fetterType, and RefreshFetterList then rewrites the whole list from
 * the rows that CheatsSystem returns. Entries and book cells are kept between refreshes: missing
 * ones are copied from templates, surplus ones are hidden, so a refresh has to set again whatever
 * an earlier one may have changed. When the view parameter asks for select mode, each entry also
 * gets buttons that write the preset through IAutoTouchCheatsFetterQueries.
 */
#include "App/Runtime/Growth/Cheats/Views/CheatsFetterView.h"

#include <string>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ToggleTabs.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsTipsViews.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsViewHelpers.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/LayoutGroup.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {
namespace {

using namespace Common::ViewKit;

ORU_REGISTER_VIEW(CheatsFetterView);

// Finds a node by path and returns it as T: the node's object, the node itself, or a component on
// it. A dead root or a missing path gives an empty reference, so callers test the result instead
// of the path.
template <class T>
Vell::Ref<T> At(const Vell::Ref<Vell::Transform>& root, const char* path) {
    const auto node = root.IsAlive() ? root->Find(path) : Vell::Ref<Vell::Transform>();
    if (!node.IsSet()) return {};
    if constexpr (std::is_same_v<T, Vell::GameObject>)
        return node->gameObject();
    else if constexpr (std::is_same_v<T, Vell::Transform>)
        return node;
    else
        return node->gameObject()->template GetComponent<T>();
}

// Copies the template under the parent until it has `count` children; none is ever removed.
void GrowTo(const Vell::Ref<Vell::Transform>& parent, const Vell::Ref<Vell::GameObject>& tpl, int count) {
    // With 2 children and a count of 5, three copies are added; with 7 children nothing changes,
    // which is why callers follow up with HideFrom.
    if (!parent.IsAlive() || !tpl.IsAlive()) return;
    while (parent->childCount() < count) Vell::GameObject::Instantiate(tpl, parent);
}

// Hides children left over from a longer list: with 7 children and `first` at 5, indexes 5 and 6
// go dark. Whoever reuses such a child must activate it again.
void HideFrom(const Vell::Ref<Vell::Transform>& parent, int first) {
    if (!parent.IsAlive()) return;
    for (int i = first; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(false);
}

// Replaces the listeners instead of adding one. Entries are reused between refreshes, so a
// listener left in place would still fire with the id of the fetter shown there before.
void OnlyListener(const Vell::Ref<Vell::Button>& button, std::function<void()> action) {
    if (!button.IsAlive()) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

void Rebuild(const Vell::Ref<Vell::Transform>& node) {
    if (const auto rect = node.IsAlive() ? node.As<Vell::RectTransform>() : Vell::Ref<Vell::RectTransform>();
        rect.IsAlive())
        Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace

void CheatsFetterView::OnCreate() {
    UIView::OnCreate();
    _system = GameArchitecture::Interface().GetSystem<CheatsSystem>();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->BackBtn,
                                 Oru::Core::UI::BindWeak(this, [](CheatsFetterView& v) { v.Close(); }));
    // Tab indexes start at 0 and fetter types at 1, so the third tab, k = 2, lists type 3.
    Common::BindToggleTabs(c->Tags, Oru::Core::UI::BindWeak(this, [](CheatsFetterView& v, int k) {
                               v._fetterType = k + 1;
                               v.RefreshFetterList();
                           }));
}

void CheatsFetterView::OnShow() {
    UIView::OnShow();
    // Read before the refresh below, which takes select mode and the slot from it.
    _param = ParamAs<CheatsFetterViewParam>("CheatsFetterViewParam");
    _fetterType = 1;
    RefreshFetterList();
}

void CheatsFetterView::OnClose() {
    UIView::OnClose();
    const auto& c = controller();
    // Puts the tabs back on the first one, in step with the type 1 that OnShow starts from.
    if (c.IsAlive()) Common::SwitchFirstTabOn(c->Tags);
}

void CheatsFetterView::RefreshFetterList() {
    const auto& c = controller();
    if (!c.IsAlive() || _system == nullptr) return;
    const auto fetters = _system->GetPartsByType(_fetterType);
    if (fetters.empty()) return;
    const int count = static_cast<int>(fetters.size());
    GrowTo(c->FetterContent, c->FetterItem, count);
    // Without a parameter the view is for browsing alone, and the slot of 0 is never used.
    const bool select = _param && _param->IsShowAutoTouchSelect;
    const std::int32_t slot = _param ? _param->AutoTouchSelectIndex : 0;
    auto* preset = GameArchitecture::Interface().GetUtility<Common::IAutoTouchCheatsFetterQueries>();
    // The child count is tested as well because GrowTo adds nothing when the template is gone.
    for (int i = 0; i < count && i < c->FetterContent->childCount(); ++i) {
        const cfg::Cheatsment::CheatsFetterCfg& f = *fetters[static_cast<std::size_t>(i)];
        const Vell::Ref<Vell::Transform> entry = c->FetterContent->GetChild(i);
        SetFetterIcon(At<Vell::Image>(entry, "Top/Icon"), &f);
        if (const auto name = At<Vell::UI::Text>(entry, "Top/Name"); name.IsAlive())
            name->text(std::string(f.Name));
        const auto title = At<Vell::UI::Text>(entry, "Top/Title");
        if (title.IsAlive())
            title->text("同时装备一定数量的【" + std::string(f.Name) + "】心法可触发额外加成");
        // The hint text and the select buttons exclude each other.
        SetShown(title, !select);
        SetShown(At<Vell::GameObject>(entry, "Top/Select"), select);
        if (select) {
            // Copied out of the row so that the listener carries its own value after the loop has
            // moved on.
            const std::int32_t id = f.Id;
            // Without the preset utility no entry counts as chosen, and each one offers the select
            // button.
            const bool chosen = preset != nullptr && preset->IsAutoTouchCheatsFetter(id);
            SetShown(At<Vell::GameObject>(entry, "Top/Select/Select"), !chosen);
            SetShown(At<Vell::GameObject>(entry, "Top/Select/Selected"), chosen);
            // Choosing stores this fetter for the slot and closes the view. The utility is looked
            // up again at the tap, so the listener holds no pointer to it.
            OnlyListener(
                At<Vell::Button>(entry, "Top/Select/Select"),
                Oru::Core::UI::BindWeak(this, [slot, id](CheatsFetterView& v) {
                    if (auto* q =
                            GameArchitecture::Interface().GetUtility<Common::IAutoTouchCheatsFetterQueries>())
                        q->SetAutoTouchPrepareCheats(slot, id);
                    v.Close();
                }));
            OnlyListener(
                At<Vell::Button>(entry, "Top/Select/Selected"),
                Oru::Core::UI::BindWeak(this, [slot](CheatsFetterView& v) {
                    // Passes -1 where the other button passes a fetter id. The view stays open
                    // here, so it refreshes to redraw the buttons from the new preset.
                    if (auto* q =
                            GameArchitecture::Interface().GetUtility<Common::IAutoTouchCheatsFetterQueries>())
                        q->SetAutoTouchPrepareCheats(slot, -1);
                    v.RefreshFetterList();
                }));
        }
        // One text per step; the texts of a longer fetter shown before stay hidden.
        const auto steps = At<Vell::Transform>(entry, "SkillDescs");
        // FettersNum decides how many steps there are; the descriptions may be fewer. With numbers
        // 2 and 4 and a single description, the second text reads just "【4】". Step texts are not
        // copied from a template, so steps beyond the existing children are not shown.
        const int stepCount = static_cast<int>(f.FettersNum.size());
        for (int j = 0; steps.IsAlive() && j < stepCount && j < steps->childCount(); ++j) {
            const auto text = steps->GetChild(j)->gameObject()->GetComponent<Vell::UI::Text>();
            const std::string desc = static_cast<std::size_t>(j) < f.FetterSkillDescs.size()
                                         ? std::string(f.FetterSkillDescs[j])
                                         : "";
            if (text.IsSet()) text->text("【" + std::to_string(f.FettersNum[j]) + "】" + desc);
            // Needed because a shorter fetter shown in this entry earlier may have hidden the
            // text.
            steps->GetChild(j)->gameObject()->SetActive(true);
        }
        HideFrom(steps, stepCount);
        const auto books = _system->GetFetterCheatss(f.Id);
        const auto bookRoot = At<Vell::Transform>(entry, "Buttom/FetterCheats");
        const int bookCount = static_cast<int>(books.size());
        GrowTo(bookRoot, c->CheatsItem, bookCount);
        for (int j = 0; bookRoot.IsAlive() && j < bookCount && j < bookRoot->childCount(); ++j) {
            const cfg::Cheatsment::CheatsCfg& b = *books[static_cast<std::size_t>(j)];
            const Vell::Ref<Vell::Transform> cell = bookRoot->GetChild(j);
            if (const cfg::Items::ItemCfg* item = b.ItemID_Ref) {
                Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item,
                                                          cell->gameObject()->GetComponent<Vell::Image>());
                Common::ItemCfgEx::SetItemIconSprite(*item, At<Vell::Image>(cell, "Icon"));
            }
            SetFetterIcon(At<Vell::Image>(cell, "PartIcon"), &f);
            // The lock covers books the player does not own; they stay in the list and can still
            // be tapped.
            SetShown(At<Vell::GameObject>(cell, "Lock"), !_system->IsHave(b.ID));
            // Tips take the item id, which the design data keeps equal to the book's.
            const std::int32_t itemId = b.ItemID;
            // Captures the id alone, so the listener depends on neither the view nor the row. The
            // `true` asks the tip for its next-level column.
            OnlyListener(cell->gameObject()->GetComponent<Vell::Button>(),
                         [itemId] { OpenCheatsFirstLook(itemId, true); });
            cell->gameObject()->SetActive(true);
        }
        HideFrom(bookRoot, bookCount);
        entry->gameObject()->SetActive(true);
        // Comes after the texts are written and the children switched on or off, since the layout
        // is measured from what is active at that moment.
        Rebuild(entry);
        Rebuild(steps);
    }
    // Entries beyond this type's count belong to a longer type shown before. They are hidden
    // before the content is measured, so they take up no room in it.
    HideFrom(c->FetterContent, count);
    if (c->FetterContentRect.IsAlive())
        Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*c->FetterContentRect);
}

}  // namespace App::Runtime::Growth
