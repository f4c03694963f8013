/*
 * Drives the artifact screen: the list of artifacts, the model and details of the selected one,
 * and the buttons that raise it or send it to battle. OnCreate fixes the row order once, and the
 * selected index into that order is the shared state from which the refreshes derive the row, the
 * id and the owned record. The action buttons check their conditions locally and send a command;
 * the widgets are redrawn when a success event or a balance change arrives. Work handed to
 * RefreshArtifactInfo waits until the model is in place, so the header changes before the rest.
 */
#include "App/Runtime/Growth/Artifacts/Views/ArtifactView.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ArtifactRules.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/PushGiftCheck.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Artifacts/ArtifactCommands.h"
#include "App/Runtime/Growth/Artifacts/ArtifactEvents.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/ArtifactSystem.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactTipsView.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactUpStarSuccessView.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth::Artifacts {
namespace {

using namespace Common::ViewKit;

// Checks the parent and then the found node, and gives an empty ref as soon as either is not
// alive, so a path missing from a cell is never dereferenced.
template <class T>
Vell::Ref<T> At(const Vell::Ref<Vell::Transform>& parent, const std::string& path) {
    const auto node = parent.IsAlive() ? parent->Find(path) : Vell::Ref<Vell::Transform>();
    return node.IsAlive() ? node->GetComponent<T>() : Vell::Ref<T>();
}

// A path that finds nothing is ignored, so a cell without the decoration is simply left as it is.
void ShowAt(const Vell::Ref<Vell::Transform>& parent, const std::string& path, bool on) {
    const auto node = parent.IsAlive() ? parent->Find(path) : Vell::Ref<Vell::Transform>();
    if (node.IsAlive()) node->gameObject()->SetActive(on);
}

// Shortest general form: 150 hundredths show as 1.5, 200 as 2.
std::string Percent(std::int64_t hundredths) {
    // Dividing as double keeps the fraction that an integer division would drop.
    return fmt::format("{}", static_cast<double>(hundredths) / 100.0);
}

// The hex digits for a rich-text color tag: white for a cost that can be met, red for one that
// cannot.
const char* Colour(bool enough) {
    return enough ? "FFFFFF" : "FF3A3A";
}

bool IsSSR(cfg::TypeQuality q) {
    return q == cfg::TypeQuality::SSR;
}
// Takes in every quality above SSR by the enum's numeric order, so it never overlaps with IsSSR.
bool IsUR(cfg::TypeQuality q) {
    return static_cast<int>(q) > static_cast<int>(cfg::TypeQuality::SSR);
}

// The centre of a widget's rectangle in world space.
Vell::Vector3 WorldCentre(const Vell::Ref<Vell::RectTransform>& rect) {
    const Vell::Vector2 size = rect->rect().size();
    const Vell::Vector2 pivot = rect->pivot();
    const Vell::Vector3 local = rect->localPosition();
    // The local position marks the pivot, so the centre lies off it by the pivot's distance from
    // 0.5. A rectangle 100 wide with pivot.x 0 has its centre 50 further along x, one with pivot.x
    // 1 has it 50 back, and pivot 0.5 needs no shift.
    const Vell::Vector3 centre(local.x + (0.5f - pivot.x) * size.x, local.y + (0.5f - pivot.y) * size.y,
                               local.z);
    // The centre is expressed in the parent's space, so the parent converts it to world space;
    // without a parent the local point already is the world point.
    const auto parent = rect->parent();
    return parent.IsAlive() ? parent->TransformPoint(centre) : centre;
}

// The push-gift offer for the missing item.
void PushGiftCheckProp(std::int32_t itemId) {
    Common::CheckPushGifts({itemId});
}

// The item detail of a cost or of the artifact's own item (its tips for an artifact item).
void ShowItemOf(std::int32_t id) {
    auto bag = Common::ItemManager::Instance();
    // An id without an item row opens nothing.
    if (const cfg::Items::ItemCfg* item = bag->GetItemCfg(id))
        bag->ShowItem(id, static_cast<std::int32_t>(item->Type), {}, 1, true);
}

void SetQualityEffects(const Vell::Ref<Vell::GameObject>& ssr, const Vell::Ref<Vell::GameObject>& ur,
                       const cfg::Items::ItemCfg* item) {
    // A null item hides both effects, and as the two tests exclude each other at most one is
    // shown.
    SetShown(ssr, item && IsSSR(item->Quality));
    SetShown(ur, item && IsUR(item->Quality));
}

}  // namespace

ORU_REGISTER_VIEW(ArtifactView);

// Null for an index outside the list, which lets the button handlers test the result instead of
// the index.
const cfg::ArtifactCfg* ArtifactView::SelectedCfg() const {
    return _currSelectArtifactIndex >= 0 &&
                   _currSelectArtifactIndex < static_cast<std::int32_t>(_artifactCfgs.size())
               ? _artifactCfgs[static_cast<std::size_t>(_currSelectArtifactIndex)]
               : nullptr;
}

// Gives 0 when the index is at or past the end, as with an empty list; the refreshes take 0 to
// mean that there is nothing to draw.
std::int32_t ArtifactView::SelectedId() const {
    return _currSelectArtifactIndex < static_cast<std::int32_t>(_artifactCfgs.size())
               ? _artifactCfgs[static_cast<std::size_t>(_currSelectArtifactIndex)]->Id
               : 0;
}

// Builds the row list before wiring the handlers that index into it. Without a live controller it
// returns before the balance listeners are added, which is why listening_ records whether they
// were.
void ArtifactView::OnCreate() {
    UIView::OnCreate();
    auto& game = GameArchitecture::Interface();
    _artifactModel = game.GetModel<ArtifactModel>();
    _artifactSystem = game.GetSystem<ArtifactSystem>();
    // Sorted on a copy, as the table is read-only; the statistics follow this order.
    if (const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables(); t && t->Artifact()) {
        // Ownership is asked for only here. Later refreshes reuse this order, so an index held by
        // a cell's handler keeps naming the same row even after a new artifact is gained.
        _artifactCfgs = cfg::Rules::ArtifactScreenOrder(
            *t->Artifact(), [this](std::int32_t id) { return _artifactModel && _artifactModel->IsHave(id); });
        std::vector<std::int32_t> order;
        order.reserve(_artifactCfgs.size());
        for (const cfg::ArtifactCfg* row : _artifactCfgs) order.push_back(row->Id);
        if (_artifactSystem) _artifactSystem->SetArtifactListOrder(std::move(order));
    }
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->BgCanvas.IsAlive()) {
        c->BgCanvas->overrideSorting = true;
        c->BgCanvas->sortingLayerID(102);
    }
    StaticHelper::BtnAddlistener(c->RuleBtn,
                                 Oru::Core::UI::BindWeak(this, [](ArtifactView& v) { v.OnShowRule(); }));
    StaticHelper::BtnAddlistener(c->ArtifactDungeonBtn, Oru::Core::UI::BindWeak(this, [](ArtifactView& v) {
                                     v.OnOpenArtifactDungeon();
                                 }));
    StaticHelper::BtnAddlistener(c->DropBtn1, Oru::Core::UI::BindWeak(this, [](ArtifactView& v) {
                                     SetShown(v.controller()->ArtifactContentGme, true);
                                 }));
    StaticHelper::BtnAddlistener(c->DropBtn2, Oru::Core::UI::BindWeak(this, [](ArtifactView& v) {
                                     SetShown(v.controller()->ArtifactContentGme, false);
                                 }));
    // The star-up slots show the cost item and the artifact's own item.
    StaticHelper::BtnAddlistener(
        c->UpStarCostBtn, Oru::Core::UI::BindWeak(this, [](ArtifactView& v) {
            const ArtifactInfo* owned =
                v._artifactModel ? v._artifactModel->GetArtifactById(v.SelectedId()) : nullptr;
            const cfg::ArtifactCfg* row = v.SelectedCfg();
            if (!row) return;
            // Star 1 stands in for an artifact that is not owned, the same default
            // RefreshAttrAndSkill uses, so the item opened is the one drawn in the slot.
            const cfg::ArtifactLevelStarData* data = ArtifactSystem::GetArtifactLevelStarData(
                owned ? owned->Star : 1, ArtifactSystem::QualityOf(*row));
            if (data) ShowItemOf(data->Cost.Id);
        }));
    StaticHelper::BtnAddlistener(c->CostOriginBtn, Oru::Core::UI::BindWeak(this, [](ArtifactView& v) {
                                     if (const cfg::ArtifactCfg* row = v.SelectedCfg())
                                         ShowItemOf(row->ItemId);
                                 }));
    StaticHelper::BtnAddlistener(c->UpLevelBtn,
                                 Oru::Core::UI::BindWeak(this, [](ArtifactView& v) { v.OnUpLevel(); }));
    StaticHelper::BtnAddlistener(c->UpStarBtn,
                                 Oru::Core::UI::BindWeak(this, [](ArtifactView& v) { v.OnUpStar(); }));
    StaticHelper::BtnAddlistener(c->ToBattleBtn,
                                 Oru::Core::UI::BindWeak(this, [](ArtifactView& v) { v.OnToBattle(); }));
    StaticHelper::BtnAddlistener(c->LeftBtn,
                                 Oru::Core::UI::BindWeak(this, [](ArtifactView& v) { v.Step(-1); }));
    StaticHelper::BtnAddlistener(c->RightBtn,
                                 Oru::Core::UI::BindWeak(this, [](ArtifactView& v) { v.Step(1); }));
    StaticHelper::BtnAddlistener(c->BackBtn,
                                 Oru::Core::UI::BindWeak(this, [](ArtifactView& v) { v.Close(); }));
    // The event handlers below capture a bare this, so each registration is tied to the
    // controller's game object and ends with it.
    const auto until = c->gameObject();
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<ArtifactUpLevelSuccessEvent>([this](const ArtifactUpLevelSuccessEvent& e) {
            // The follow-up can run after the event object is gone, so the difference is computed
            // now and captured by value. It stays in hundredths of a percent: 300 after and 150
            // before give 150, which ShowGain prints as 1.5%.
            const float gain = e.UpLevelAfterAttrValue - e.UpLevelPreAttrValue;
            RefreshArtifactInfo([gain](ArtifactView& v) {
                v.RefreshRest();
                v.ShowGain(gain);
                StaticHelper::ShowToast("强化成功");
            });
        }),
        until);
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<ArtifactUpStarSuccessEvent>([this](const ArtifactUpStarSuccessEvent& e) {
            // Copied for the same reason as the gain above; the result view reads the new star
            // from the model itself.
            const std::int32_t id = e.Id;
            RefreshArtifactInfo([id](ArtifactView& v) {
                v.RefreshRest();
                ArtifactUpStarSuccessView::Open(id);
            });
        }),
        until);
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<ArtifactToBattleEvent>([this](const ArtifactToBattleEvent&) {
            // The in-battle mark sits in the list cells, so the groups are filled again; the total
            // bonus texts are not redrawn here.
            RefreshArtifactInfo([](ArtifactView& v) {
                v.RefreshArtifactGroup();
                v.RefreshAttrAndSkill();
            });
        }),
        until);
    // Held in a member because OnDestroy has to pass the same listener to remove it. The new
    // amount is ignored: the cost texts and red dots compare against the bag, so the whole pane is
    // redrawn.
    balance_ = Common::ItemManager::ValueListener([this](std::int64_t) { RefreshAttrAndSkill(); });
    auto bag = Common::ItemManager::Instance();
    bag->RegisterOnValueChanged(Common::ItemFlag::Gold, balance_);
    bag->RegisterOnValueChanged(Common::ItemFlag::ArtifactDebris, balance_);
    listening_ = true;
}

void ArtifactView::OnDestroy() {
    // The listener captures this, so one left registered would let a later balance change call
    // into a destroyed view. Clearing the flag keeps a second pass from removing it again.
    if (listening_) {
        auto bag = Common::ItemManager::Instance();
        bag->UnRegisterOnValueChanged(Common::ItemFlag::Gold, balance_);
        bag->UnRegisterOnValueChanged(Common::ItemFlag::ArtifactDebris, balance_);
        listening_ = false;
    }
    UIView::OnDestroy();
}

void ArtifactView::OnClose() {
    // A tween killed midway leaves the arrow partly visible, so its alpha is set to 0 as well;
    // otherwise it would still be there at the next show.
    _arrowTween.Kill();
    if (const auto& c = controller(); c.IsAlive() && c->Arrow.IsAlive()) c->Arrow->alpha = 0.0f;
    // Undone by OnShow, which shows the model node again.
    if (const auto& c = controller(); c.IsAlive()) SetShown(c->ArtifactModelCtrl, false);
    UIView::OnClose();
}

void ArtifactView::OnShow() {
    UIView::OnShow();
    if (const auto& c = controller(); c.IsAlive()) SetShown(c->ArtifactModelCtrl, true);
    // Starts on the artifact in battle. When none matches, the index stays where it was, so
    // reopening the view keeps the earlier selection.
    if (_artifactModel)
        for (std::size_t i = 0; i < _artifactCfgs.size(); ++i)
            if (_artifactCfgs[i]->Id == _artifactModel->CurrBattleArtifact) {
                _currSelectArtifactIndex = static_cast<std::int32_t>(i);
                break;
            }
    RefreshArtifactGroup();
    RefreshAttrAndSkill();
    RefreshAddAttrDesc();
    // Sent only while the model flags a new artifact, so an ordinary opening sends nothing.
    if (_artifactModel && _artifactModel->IsHaveNewArtifact)
        GameArchitecture::Interface().SendCommand(EnterArtifactCommand());
    if (const auto& c = controller(); c.IsAlive()) SetShown(c->ArtifactContentGme, false);
    // Must follow RefreshArtifactGroup, which makes the cells this scrolls to.
    NevigateToSelected();
    // Needs no follow-up, as the other parts were drawn above without waiting for the model.
    RefreshArtifactInfo();
}

// The parts outside the header, grouped so that the success events can redraw them once the model
// is in place.
void ArtifactView::RefreshRest() {
    RefreshArtifactGroup();
    RefreshAttrAndSkill();
    RefreshAddAttrDesc();
}

// Both groups list the same rows in the same order and differ only in cell layout, so index i
// names the same artifact in each.
void ArtifactView::RefreshArtifactGroup() {
    const auto& c = controller();
    if (!c.IsAlive() || !_artifactSystem) return;
    FillGroup(c->ArtifactGroup1, false);
    FillGroup(c->ArtifactGroup2, true);
}

void ArtifactView::FillGroup(const Vell::Ref<Vell::Transform>& group, bool dropDown) {
    if (!group.IsAlive()) return;
    // Asks for one child per artifact; the minimum below keeps both the child index and the row
    // index in range should the counts differ.
    StaticHelper::SetTranChild(group, static_cast<std::int32_t>(_artifactCfgs.size()));
    const int n = std::min<int>(group->childCount(), static_cast<int>(_artifactCfgs.size()));
    for (int i = 0; i < n; ++i) {
        const cfg::ArtifactCfg* row = _artifactCfgs[static_cast<std::size_t>(i)];
        const auto cell = group->GetChild(i);
        if (dropDown && row->ItemId_Ref)
            SetText(At<Vell::UI::Text>(cell, "Name"), std::string(row->ItemId_Ref->Name));
        // A drop-down cell wraps the item one level deeper, beside its name; in the other group
        // the cell is itself the item.
        const auto item = dropDown ? cell->Find("ArtifactItem") : cell;
        if (!item.IsAlive()) continue;
        const ArtifactInfo* owned = _artifactModel ? _artifactModel->GetArtifactById(row->Id) : nullptr;
        const cfg::TypeQuality quality = ArtifactSystem::QualityOf(*row);
        // The quality effects are kept for owned artifacts, so a locked one shows neither even
        // when its quality would earn it.
        ShowAt(item, "Frame/SSREffect", owned && IsSSR(quality));
        ShowAt(item, "Frame/UREffect", owned && IsUR(quality));
        ShowAt(item, "SelectFrame", i == _currSelectArtifactIndex);
        if (row->ItemId_Ref) {
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*row->ItemId_Ref, At<Vell::Image>(item, "Frame"));
            Common::ItemCfgEx::SetItemIconSprite(*row->ItemId_Ref, At<Vell::Image>(item, "Frame/Icon"));
        }
        ShowAt(item, "Frame/InBattle", _artifactModel && row->Id == _artifactModel->CurrBattleArtifact);
        ShowAt(item, "Frame/Lock", !owned);
        // The owned test comes first because both checks dereference the record.
        ShowAt(item, "RedDot",
               owned && (_artifactSystem->ArtifactIsCanUpLevel(*owned) ||
                         _artifactSystem->ArtifactIsCanUpStar(*owned)));
        SetText(At<Vell::UI::Text>(item, "Star"), fmt::format("{0}", owned ? owned->Star : 0));
        SetText(At<Vell::UI::Text>(item, "Level"), fmt::format("+{0}", owned ? owned->Level : 0));
        const auto button = item->GetComponent<Vell::Button>();
        // The index is captured by value, so each cell's handler keeps its own position in the row
        // list.
        if (button.IsSet())
            StaticHelper::BtnAddlistener(button, Oru::Core::UI::BindWeak(this, [i](ArtifactView& v) {
                                             // Tapping the selected cell again would only reload
                                             // the same model.
                                             if (i == v._currSelectArtifactIndex) return;
                                             v.ChangeSelectIndex(i);
                                             // The details change at once here, whereas Step holds
                                             // them back until the model has loaded.
                                             v.RefreshAttrAndSkill();
                                             v.RefreshArtifactInfo();
                                         }));
    }
}

// Moves the selection frame by touching just the old and the new cell of each group, without
// filling the groups again. The old frame is hidden before the new one is shown, so choosing the
// same index twice still ends with the frame visible. The member is updated last because the loop
// needs the old index. Refreshing the details is left to the caller.
void ArtifactView::ChangeSelectIndex(std::int32_t index) {
    const auto& c = controller();
    if (c.IsAlive())
        for (const auto& [group, path] : {std::pair{c->ArtifactGroup1, "SelectFrame"},
                                          std::pair{c->ArtifactGroup2, "ArtifactItem/SelectFrame"}}) {
            if (!group.IsAlive()) continue;
            if (_currSelectArtifactIndex >= 0 && _currSelectArtifactIndex < group->childCount())
                ShowAt(group->GetChild(_currSelectArtifactIndex), path, false);
            if (index >= 0 && index < group->childCount()) ShowAt(group->GetChild(index), path, true);
        }
    _currSelectArtifactIndex = index;
}

void ArtifactView::Step(int by) {
    const int n = static_cast<int>(_artifactCfgs.size());
    if (n == 0) return;
    // Adding n keeps the left operand from going negative when stepping back from the first entry.
    // With 5 artifacts, index 0 and a step of -1 give (0 - 1 + 5) % 5 = 4, and index 4 with a step
    // of 1 gives 10 % 5 = 0, so both ends wrap round.
    ChangeSelectIndex((_currSelectArtifactIndex + by + n) % n);
    // The frame moves at once, while the details and the scrolling wait for the model. If another
    // step starts a load first, this follow-up is dropped and only the later one runs.
    RefreshArtifactInfo([](ArtifactView& v) {
        v.RefreshAttrAndSkill();
        v.NevigateToSelected();
    });
}

void ArtifactView::NevigateToSelected() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->ArtifactGroup1.IsAlive()) return;
    // Checked against the children really present, not the row list, as it is a child that is
    // fetched.
    if (_currSelectArtifactIndex >= 0 && _currSelectArtifactIndex < c->ArtifactGroup1->childCount())
        Nevigate(c->ArtifactGroup1->GetChild(_currSelectArtifactIndex));
}

// Scrolls so that the item's centre comes as near to the centre of the view as the content allows,
// and leaves the position alone when any needed rectangle is missing.
void ArtifactView::Nevigate(const Vell::Ref<Vell::Transform>& item) {
    const auto& c = controller();
    if (!c.IsAlive() || !c->Scro.IsAlive() || !item.IsAlive()) return;
    const Vell::Ref<Vell::ScrollRect>& scroll = c->Scro;
    const Vell::Ref<Vell::RectTransform> itemRect = item->GetComponent<Vell::RectTransform>();
    // Without a separate viewport the scroll rect's own rectangle is the visible window.
    const Vell::Ref<Vell::RectTransform> view =
        scroll->viewport.IsAlive() ? scroll->viewport : scroll->GetComponent<Vell::RectTransform>();
    if (!itemRect.IsAlive() || !view.IsAlive() || !scroll->content.IsAlive()) return;
    // Both centres are brought into the scroll rect's local space, so that their difference can be
    // set against the content and view sizes.
    const Vell::Vector3 itemCentre = scroll->transform()->InverseTransformPoint(WorldCentre(itemRect));
    const Vell::Vector3 viewCentre = scroll->transform()->InverseTransformPoint(WorldCentre(view));
    const Vell::Vector2 content = scroll->content->rect().size();
    const Vell::Vector2 viewSize = view->rect().size();
    Vell::Vector2 position = scroll->normalizedPosition();
    const float gaps[2] = {viewCentre.x - itemCentre.x, viewCentre.y - itemCentre.y};
    for (int axis = 0; axis < 2; ++axis) {
        // The distance the content can travel on this axis, which the normalized position spans
        // from 0 to 1; it is the divisor below, so it has to be positive.
        const float room = axis == 0 ? content.x - viewSize.x : content.y - viewSize.y;
        // Content no larger than its view has nowhere to scroll on that axis.
        if (!(room > 0.0f)) continue;
        float& p = axis == 0 ? position.x : position.y;
        // With content 1000 wide and a view of 400, room is 600. An item centred 150 to the right
        // of the view's centre has a gap of -150, so a position of 0.5 becomes 0.5 + 0.25 = 0.75.
        // The clamp stops at the ends, so the first and last items may stay off centre.
        p = std::clamp(p - gaps[axis] / room, 0.0f, 1.0f);
    }
    scroll->normalizedPosition(position);
}

void ArtifactView::ShowGain(float gain) {
    const auto& c = controller();
    // The gain is in hundredths of a percent, so 50 reads 0.5%.
    SetText(c->ChangeValue, fmt::format("{}%", static_cast<double>(gain) / 100.0));
    if (!c->Arrow.IsAlive()) return;
    // Ends a run still going from an earlier level-up, or two sequences would write the same
    // alpha.
    _arrowTween.Kill();
    const Vell::Ref<Vell::CanvasGroup> arrow = c->Arrow;
    // The arrow can be destroyed while the tween runs, so both accessors check it on each call;
    // reading then gives 0 and writing does nothing.
    const auto get = [arrow] { return arrow.IsAlive() ? arrow->alpha : 0.0f; };
    const auto set = [arrow](float a) {
        if (arrow.IsAlive()) arrow->alpha = a;
    };
    _arrowTween = Vell::Sequence::Create();
    // Fades the arrow in from its present alpha over one second, then out over half a second.
    _arrowTween.Append(Vell::Tween::To<float>(get, set, 1.0f, 1.0f))
        .Append(Vell::Tween::To<float>(get, set, 0.0f, 0.5f));
    _arrowTween.SetOwner({arrow.get(), [arrow] { return arrow.IsAlive(); }});
}

void ArtifactView::OnShowRule() {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    auto p = std::make_shared<Common::RulesViewParam>();
    p->Title = "规则";
    // Missing tables leave the content empty, and the rules view still opens.
    p->ShowContent = t && t->Vertical() ? std::string(t->Vertical()->ArtifactRule()) : std::string();
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::RulesView), p).Forget();
}

void ArtifactView::OnOpenArtifactDungeon() {
    // Opened by name, so an unavailable view shows up as a false result and a warning; this view
    // closes in either case.
    if (!Oru::Core::UI::UIManager::OpenByName("ArtifactDungeonView"))
        Vell::Log::Warning("ArtifactView: ArtifactDungeonView is not part of this build");
    Close();
}

// Draws the header of the selected artifact and starts loading its model. The follow-up runs at
// once when there is nothing to draw, otherwise when the load completes, and not at all when a
// later load on the same control supersedes this one. Work that must happen regardless of further
// selection changes therefore does not belong in it.
void ArtifactView::RefreshArtifactInfo(std::function<void(ArtifactView&)> then) {
    const auto& c = controller();
    const std::int32_t id = SelectedId();
    if (!c.IsAlive() || id == 0) {
        // Still run, so that the rest of a caller's work, such as the toast after a level-up, is
        // not lost when the header cannot be drawn.
        if (then) then(*this);
        return;
    }
    // The id was read through this same index, so the row is fetched without a second range check.
    const cfg::ArtifactCfg* row = _artifactCfgs[static_cast<std::size_t>(_currSelectArtifactIndex)];
    const ArtifactInfo* owned = _artifactModel ? _artifactModel->GetArtifactById(id) : nullptr;
    if (const cfg::Items::ItemCfg* item = row->ItemId_Ref) {
        SetText(c->Name, std::string(item->Name));
        if (c->Name.IsAlive()) c->Name->color(StaticHelper::GetColorByQuality(item->Quality));
        Common::ItemCfgEx::SetItemRankKey1Sprite(*item, c->QualityKey);
    }
    SetText(c->Level, std::to_string(owned ? owned->Level : 0));
    SetArtifactStars(c->StarGroup, owned ? owned->Star : 0);
    // An owned record can only have come from the model, so the model is dereferenced without a
    // check of its own.
    const bool inBattle = owned && _artifactModel->CurrBattleArtifact == id;
    // The button and the in-battle marker exclude each other, and an artifact that is not owned
    // shows neither.
    SetShown(c->ToBattleBtn, owned && !inBattle);
    SetShown(c->ToBattledBtn, inBattle);
    // What follows a header refresh waits for the model, as the player sees them in that order.
    std::function<void()> loaded;
    if (then) loaded = Oru::Core::UI::BindWeak(this, [then = std::move(then)](ArtifactView& v) { then(v); });
    ShowArtifactModel(c->ArtifactModelCtrl, id, ArtifactShowPos::ArtifactView, std::move(loaded)).Forget();
}

// Redraws the attribute, level cost, skill and star-up panes of the selection. The balance
// listener calls it at any moment, so it takes nothing from its caller and derives all it needs
// from the selected index, the model and the bag.
void ArtifactView::RefreshAttrAndSkill() {
    const auto& c = controller();
    const std::int32_t id = SelectedId();
    if (!c.IsAlive() || id == 0 || !_artifactSystem) return;
    const cfg::ArtifactCfg* row = _artifactCfgs[static_cast<std::size_t>(_currSelectArtifactIndex)];
    const ArtifactInfo* owned = _artifactModel ? _artifactModel->GetArtifactById(id) : nullptr;
    const cfg::TypeQuality quality = ArtifactSystem::QualityOf(*row);
    // An artifact not owned is previewed at star 1 and level 0, so its costs and skill are those a
    // new one would begin with.
    const std::int32_t star = owned ? owned->Star : 1;
    const std::int32_t level = owned ? owned->Level : 0;
    const cfg::ArtifactLevelStarData* data = ArtifactSystem::GetArtifactLevelStarData(star, quality);
    // Without data the limit is 0, so the level button's caption below reads as capped and agrees
    // with the refusal in OnUpLevel.
    const std::int32_t limit = data ? data->UnlockLevelLimit : 0;
    SetText(c->AttrDesc, fmt::format("{0}<color=#64E558>+{1}%</color>\n",
                                     ArtifactAttrName(static_cast<std::int32_t>(row->AddAttrType)),
                                     Percent(_artifactSystem->GetArtifactAttrValue(id))) +
                             fmt::format("强化等级上限：<color=#64E558>{0}</color>", limit));
    auto bag = Common::ItemManager::Instance();
    const auto costs = ArtifactSystem::GetUpLevelCostByQualityAndLevel(quality, level);
    if (c->UpLevelCostGroup.IsAlive()) {
        const auto& group = c->UpLevelCostGroup;
        for (int j = 0; j < group->childCount(); ++j) {
            const auto slot = group->GetChild(j);
            if (j >= static_cast<int>(costs.size())) continue;
            const cfg::item::Simple& cost = costs[static_cast<std::size_t>(j)];
            const cfg::Items::ItemCfg* item = bag->GetItemCfg(cost.Id);
            if (item) {
                Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, slot->GetComponent<Vell::Image>());
                Common::ItemCfgEx::SetItemIconSprite(*item, At<Vell::Image>(slot, "Icon"));
            }
            ShowAt(slot, "SSREffect", item && IsSSR(item->Quality));
            ShowAt(slot, "UREffect", item && IsUR(item->Quality));
            // The cost list is a local that is gone by the time the slot is tapped, so the handler
            // keeps its own copy of the id.
            const std::int32_t costId = cost.Id;
            StaticHelper::BtnAddlistener(slot->GetComponent<Vell::Button>(),
                                         [costId] { ShowItemOf(costId); });
            const char* colour = Colour(bag->IsEnough(cost.Id, cost.Num));
            // The second slot shows the amount held against the amount needed, the others only the
            // amount needed. Holding 30 of a needed 50, the second slot puts the held 30 in red
            // before the slash, while another slot would show just the needed 50 in red.
            SetText(At<Vell::UI::Text>(slot, "Num"),
                    j == 1
                        ? fmt::format("<color=#{}>{}</color>/{}", colour,
                                      StaticHelper::LongFormat(bag->GetItemCount(cost.Id)),
                                      StaticHelper::LongFormat(cost.Num))
                        : fmt::format("<color=#{}>{}</color>", colour, StaticHelper::LongFormat(cost.Num)));
        }
    }
    // Find returns a pointer to the stored skill pointer, null when this star has no skill; the
    // text then starts empty.
    const cfg::ArtifactSkillItem* const* skill = row->Skills_Index.Find(star);
    std::string desc = skill ? std::string((*skill)->Desc) : std::string();
    if (row->ArtifactType == cfg::Rules::kPassiveArtifact) {
        const auto [skillLevel, skillLimit] = _artifactSystem->GetSkillAndLevelAndLevelLimit(id);
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        for (const auto& [type, value] : _artifactSystem->GetPassiveArtifactSkillAttr(id)) {
            // Stays null when no row has this key, and the value is then printed as a plain
            // number.
            const cfg::Role::AttrCfg* attr = nullptr;
            if (t && t->Attr())
                for (const cfg::Role::AttrCfg* a : t->Attr()->DataList())
                    if (a->Key == type) attr = a;
            // Percentage attributes are kept in hundredths, so 250 shows as 2.5%; other values go
            // through the common number format.
            const std::string shown =
                attr && attr->IsPercentage == 1 ? Percent(value) + "%" : StaticHelper::LongFormat(value);
            desc += fmt::format(
                "\r\n累计加成：<color=#7BD047>{0}</color>\r\n已生效上限：<color=#7BD047>{1}/{2}</color>",
                shown, skillLevel, skillLimit);
        }
    }
    SetText(c->SkillDesc, desc);
    SetShown(c->SkillTip, row->ArtifactType == cfg::Rules::kPassiveArtifact);
    if (data) {
        const cfg::Items::ItemCfg* item = bag->GetItemCfg(data->Cost.Id);
        if (item) {
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->UpStarCostBg);
            Common::ItemCfgEx::SetItemIconSprite(*item, c->UpStarCostIcon);
        }
        SetQualityEffects(c->UpStarCostSSREffect, c->UpStarCostUREffect, item);
        SetText(c->UpStarCostNum,
                fmt::format("<color=#{}>{}</color>", Colour(bag->IsEnough(data->Cost.Id, data->Cost.Num)),
                            StaticHelper::LongFormat(data->Cost.Num)));
    }
    if (row->ItemId_Ref) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*row->ItemId_Ref, c->CostOriginBg);
        Common::ItemCfgEx::SetItemIconSprite(*row->ItemId_Ref, c->CostOriginIcon);
    }
    SetQualityEffects(c->CostOriginSSREffect, c->CostOriginUREffect, row->ItemId_Ref);
    // An artifact not owned counts as zero copies, so the count is red whenever at least one is
    // needed. Without star data the need is 0, and nothing is then marked as short.
    const std::int64_t copies = owned ? owned->Num : 0;
    const std::int32_t origin = data ? data->OriginNum : 0;
    SetText(c->CostOriginNum,
            fmt::format("<color=#{0}>{1}</color>/{2}", copies < origin ? "FF3A3A" : "FFFFFF",
                        StaticHelper::LongFormat(copies), origin));
    // Only the captions change at the cap; the buttons stay usable, and a tap is answered by the
    // toasts in OnUpLevel and OnUpStar.
    SetText(c->UpLevelBtnDesc, level < limit ? "强化" : "已达上限");
    SetText(c->UpStarBtnDesc, star < ArtifactSystem::MaxStar() ? "升星" : "已达上限");
    // The two buttons and the two not-owned notes exclude each other: owning the artifact shows
    // the buttons, otherwise the notes take over.
    SetShown(c->UpLevelBtn, owned != nullptr);
    SetShown(c->UpStarBtn, owned != nullptr);
    SetShown(c->NotHave1, owned == nullptr);
    SetShown(c->NotHave2, owned == nullptr);
    SetShown(c->UpLevelRedDot, owned && _artifactSystem->ArtifactIsCanUpLevel(*owned));
    SetShown(c->UpStarRedDot, owned && _artifactSystem->ArtifactIsCanUpStar(*owned));
}

// A total of zero or less hides its line instead of showing 0%, so the text is written only for a
// line that is visible.
void ArtifactView::RefreshAddAttrDesc() {
    const auto& c = controller();
    if (!c.IsAlive() || !_artifactSystem) return;
    const std::int64_t a = _artifactSystem->GetAttrTotalValueByType(cfg::Role::AttrType::FinalAttkEnhance);
    const std::int64_t h = _artifactSystem->GetAttrTotalValueByType(cfg::Role::AttrType::FinalHPEnhance);
    SetShown(c->AddAttackDesc, a > 0);
    SetShown(c->AddHpDesc, h > 0);
    if (a > 0)
        SetText(c->AddAttackDesc, fmt::format("神器提升总最终攻击：<color=#64E558>{0}%</color>", Percent(a)));
    if (h > 0)
        SetText(c->AddHpDesc, fmt::format("神器提升总最终生命：<color=#64E558>{0}%</color>", Percent(h)));
}

// Tests ownership, then the cap, then the cost, so a player at the cap is told that rather than
// that materials are short. Nothing is redrawn here: the command goes out, and the screen changes
// when the success event arrives.
void ArtifactView::OnUpLevel() {
    const ArtifactInfo* owned = _artifactModel ? _artifactModel->GetArtifactById(SelectedId()) : nullptr;
    if (!owned || !owned->Cfg) return;
    const cfg::TypeQuality quality = ArtifactSystem::QualityOf(*owned->Cfg);
    const cfg::ArtifactLevelStarData* data = ArtifactSystem::GetArtifactLevelStarData(owned->Star, quality);
    // Missing star data is treated like a reached cap, so no command is sent while the limit is
    // unknown.
    if (!data || owned->Level >= data->UnlockLevelLimit) {
        StaticHelper::ShowToast("神器等级已达到上限");
        return;
    }
    if (!ArtifactSystem::CostsIsEnough(
            ArtifactSystem::GetUpLevelCostByQualityAndLevel(quality, owned->Level))) {
        StaticHelper::ShowToast("材料不足");
        PushGiftCheckProp(Common::kGoldItemId);
        return;
    }
    GameArchitecture::Interface().SendCommand(ArtifactUpLevelCommand(owned->Id));
}

// Tests the star cap, then the copies, then the cost item, and answers the first failure with its
// own toast. As with levelling, the redraw is left to the success event.
void ArtifactView::OnUpStar() {
    const ArtifactInfo* owned = _artifactModel ? _artifactModel->GetArtifactById(SelectedId()) : nullptr;
    if (!owned || !owned->Cfg) return;
    if (owned->Star >= ArtifactSystem::MaxStar()) {
        StaticHelper::ShowToast("神器星级已达到上限");
        return;
    }
    // The price is read from the star held now, not from the one aimed for: going from star 2 to 3
    // is paid by the data of star 2.
    const cfg::ArtifactLevelStarData* data =
        ArtifactSystem::GetArtifactLevelStarData(owned->Star, ArtifactSystem::QualityOf(*owned->Cfg));
    // Missing data stops here as well, before its cost is read below.
    if (!data || owned->Num < data->OriginNum) {
        StaticHelper::ShowToast("神器数量不足");
        return;
    }
    if (!Common::ItemManager::Instance()->IsEnough(data->Cost.Id, data->Cost.Num)) {
        const cfg::Items::ItemCfg* item = Common::ItemManager::Instance()->GetItemCfg(data->Cost.Id);
        // Names the item that is short; without an item row only the suffix is shown.
        StaticHelper::ShowToast((item ? std::string(item->Name) : std::string()) + "不足");
        PushGiftCheckProp(data->Cost.Id);
        return;
    }
    GameArchitecture::Interface().SendCommand(ArtifactUpStarCommand(owned->Id));
}

void ArtifactView::OnToBattle() {
    const std::int32_t id = SelectedId();
    // Sends the command only for an owned artifact that is not already the one in battle, so
    // repeated taps after the change send nothing more.
    if (!_artifactModel || !_artifactModel->IsHave(id) || _artifactModel->CurrBattleArtifact == id) return;
    GameArchitecture::Interface().SendCommand(ArtifactToBattleCommand(id));
}

}  // namespace App::Runtime::Growth::Artifacts
