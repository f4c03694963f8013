/*
 * Draws the elite chapter's auto-touch settings and the picker for one skill slot. Player input
 * goes to EliteChapterSystem, while the screen is redrawn from EliteChapterModel, on show or when
 * a settings event arrives on the game architecture. OnShow takes a snapshot of the settings and
 * OnClose compares it with the model, so the system is asked to record only if something differs
 * in the end. The picker gets its slot index through its view parameter, writes the choice through
 * the system and closes once a skill is chosen.
 */
#include "App/Runtime/Progression/Views/EliteChapterAutoTouchPrepareView.h"

#include <algorithm>
#include <functional>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/Views/CheatsViewParams.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "App/Runtime/Progression/Views/SideViewHelpers.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Lang/NumberParse.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Progression {
namespace {

using namespace Common::ViewKit;

// A dead parent or an unknown path gives an empty reference, so callers can chain lookups without
// testing each step.
Vell::Ref<Vell::GameObject> Child(const Vell::Ref<Vell::Transform>& parent, const char* path) {
    const auto t = parent.IsAlive() ? parent->Find(path) : Vell::Ref<Vell::Transform>();
    return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}

// Empty when the node is not found, so callers test the result before use.
template <class C>
Vell::Ref<C> ChildComponent(const Vell::Ref<Vell::Transform>& parent, const char* path) {
    const auto node = Child(parent, path);
    return node.IsSet() ? node->GetComponent<C>() : Vell::Ref<C>();
}

// One slot of the settings: the chosen entry's icon and name, or the empty marks.
void ShowSlot(const Vell::Ref<Vell::Transform>& slot, const std::string* atlas, const std::string& icon,
              const std::string& name) {
    // A null atlas marks the slot as empty; icon and name are then not used.
    const bool found = atlas != nullptr;
    SetShown(Child(slot, "icon"), found);
    SetShown(Child(slot, "name"), found);
    SetShown(Child(slot, "add"), !found);
    SetShown(Child(slot, "addimg"), !found);
    if (!found) return;
    StaticHelper::SetImageSpriteByRes(ChildComponent<Vell::Image>(slot, "icon"), *atlas, icon);
    if (auto text = ChildComponent<Vell::UI::Text>(slot, "name"); text.IsAlive()) text->text(name);
}

// Slot i of the parent shows the row of the id stored for slot i; its button picks the slot's entry.
template <class Table>
void DrawSlots(const Vell::Ref<Vell::Transform>& parent, const SlotMap& slots, const std::string& atlas,
               const Table* table, const std::function<void(std::int32_t)>& pick) {
    if (!parent.IsAlive()) return;
    // Slots are read by the keys 0 to Count - 1 and bounded by the children: 4 stored slots on 3
    // children draw 0, 1 and 2. Children beyond the stored count are left as they are.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(slots.Count()) && i < parent->childCount(); ++i) {
        const std::int32_t* id = slots.Find(i);
        // A missing table and an id without a row both draw the slot as empty, yet its button
        // still picks.
        const auto* row = id && table ? table->GetOrDefault(*id) : nullptr;
        const Vell::Ref<Vell::Transform> slot = parent->GetChild(i);
        ShowSlot(slot, row ? &atlas : nullptr, row ? std::string(row->Icon) : "",
                 row ? std::string(row->Name) : "");
        // pick and i are captured by value because the click comes long after this call has
        // returned.
        StaticHelper::BtnAddlistener(slot->gameObject()->GetComponent<Vell::Button>(),
                                     [pick, i] { pick(i); });
    }
}

// Runs one redraw method on each Event and ignores what the event carries. The view is bound
// weakly, and the registration ends when owner is destroyed.
template <class Event>
void Listen(EliteChapterAutoTouchPrepareView* view, const Vell::Ref<Vell::GameObject>& owner,
            void (EliteChapterAutoTouchPrepareView::*redraw)()) {
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        GameArchitecture::Interface().RegisterEvent<Event>(
            BindWeak(view, [redraw](EliteChapterAutoTouchPrepareView& v, const Event&) { (v.*redraw)(); })),
        owner);
}

}  // namespace

ORU_REGISTER_VIEW(EliteChapterAutoTouchPrepareView);
ORU_REGISTER_VIEW(EliteChapterAutoTouchPrepareSkillView);

EliteChapterAutoTouchPrepareView::RecordData EliteChapterAutoTouchPrepareView::RecordData::Of(
    const EliteChapterModel& model) {
    RecordData r;
    // Copied entry by entry into maps of its own, so later edits to the model leave the snapshot
    // as it was.
    for (const auto& [slot, id] : model.AutoTouchCheatsFetterData) r.AutoTouchCheatsFetterData.Set(slot, id);
    for (const auto& [slot, id] : model.AutoTouchSkillsData) r.AutoTouchSkillsData.Set(slot, id);
    r.AutoTouchUseCollegeBadgeRefreshCount = model.AutoTouchUseCollegeBadgeRefreshCount;
    r.AutoTouchUseCollegeBadgeCount = model.AutoTouchUseCollegeBadgeCount;
    r.IsOpenAutoTouch = model.IsOpenAutoTouch;
    return r;
}

bool EliteChapterAutoTouchPrepareView::RecordData::operator==(const RecordData& other) const {
    // Entries are matched by slot, not by position. {0: 5, 1: 7} and {0: 5, 2: 7} have equal
    // counts but differ, since slot 1 is not found in the second.
    auto same = [](const SlotMap& a, const SlotMap& b) {
        if (a.Count() != b.Count()) return false;
        for (const auto& [slot, id] : a) {
            const std::int32_t* theirs = b.Find(slot);
            if (theirs == nullptr || *theirs != id) return false;
        }
        return true;
    };
    return IsOpenAutoTouch == other.IsOpenAutoTouch &&
           AutoTouchUseCollegeBadgeRefreshCount == other.AutoTouchUseCollegeBadgeRefreshCount &&
           AutoTouchUseCollegeBadgeCount == other.AutoTouchUseCollegeBadgeCount &&
           same(AutoTouchCheatsFetterData, other.AutoTouchCheatsFetterData) &&
           same(AutoTouchSkillsData, other.AutoTouchSkillsData);
}

// Turns field text into a count that may be stored: "12" gives 12 and "0" gives 0, while "-3" and
// text that is no number give nullopt.
std::optional<std::int32_t> EliteChapterAutoTouchPrepareView::ParseCount(std::string_view text) {
    std::int32_t value = 0;
    if (!Vell::Lang::NumberParse::TryParseInt32(text, value) || value < 0) return std::nullopt;
    return value;
}

void EliteChapterAutoTouchPrepareView::OnCreate() {
    UIView::OnCreate();
    _eliteChapterSystem = SystemOf<EliteChapterSystem>();
    _eliteChapterModel = ModelOf<EliteChapterModel>();
    const auto& c = controller();
    // Without the widgets or the system nothing is wired and no event is listened to.
    if (!c.IsAlive() || !_eliteChapterSystem) return;
    // The listeners capture this plain pointer rather than the view, so the system has to outlive
    // the widgets.
    EliteChapterSystem* system = _eliteChapterSystem;
    StaticHelper::BtnAddlistener(c->OpenOrCloseBtn, [system] { system->SetIsOpenAutoTouch(); });
    // The rule text is looked up at the tap, and is an empty string while the tables are not
    // there.
    StaticHelper::BtnAddlistener(c->TipBtn, [] {
        const cfg::Tables* t = Tables();
        StaticHelper::ShowRuleView(t && t->Vertical()
                                       ? std::string(t->Vertical()->EliteChapterAutoTouchPrepareRule())
                                       : std::string());
    });
    // Wires one count field to its setter. Each change that parses is stored at once, so typing 12
    // stores 1 and then 12; typing -5 stores nothing, and ending the edit brings the old count
    // back.
    auto watch = [this, system](const Vell::Ref<Vell::InputField>& field,
                                void (EliteChapterSystem::*set)(std::int32_t)) {
        if (!field.IsAlive()) return;
        field->onValueChanged.AddListener([system, set](const std::string& text) {
            if (const auto count = ParseCount(text)) (system->*set)(*count);
        });
        // Text that was not stored gives way to the stored count.
        field->onEndEdit.AddListener(BindWeak(
            this, [](EliteChapterAutoTouchPrepareView& v, const std::string&) { v.RefreshFields(); }));
    };
    watch(c->CollegeBadgeRefreshCount, &EliteChapterSystem::SetCollegeBadgeRefreshCount);
    watch(c->CollegeBadgeUseCount, &EliteChapterSystem::SetCollegeBadgeUseCount);
    // The registrations hang on the controller's object, so they end with the widgets that the
    // redraws write to.
    Listen<RefreshIsOpenAutoTouchEvent>(this, c->gameObject(),
                                        &EliteChapterAutoTouchPrepareView::RefreshSwitch);
    // Both count events redraw both fields, which is harmless as the text comes from the model.
    Listen<RefreshCollegeBadgeRefreshCountEvent>(this, c->gameObject(),
                                                 &EliteChapterAutoTouchPrepareView::RefreshFields);
    Listen<RefreshCollegeBadgeUseCountEvent>(this, c->gameObject(),
                                             &EliteChapterAutoTouchPrepareView::RefreshFields);
    Listen<RefreshAutoTouchPrepareCheatsEvent>(this, c->gameObject(),
                                               &EliteChapterAutoTouchPrepareView::RefreshCheats);
    Listen<AutoTouchPrepareSkillsEvent>(this, c->gameObject(),
                                        &EliteChapterAutoTouchPrepareView::RefreshSkills);
}

void EliteChapterAutoTouchPrepareView::OnShow() {
    // Kept so that OnClose ends the pause on the same battle system that was paused here.
    _param = param();
    if (_param->IsNeedPause && _param->BaseBattleSystem)
        _param->BaseBattleSystem->OpenNeedPauseView(typeid(EliteChapterAutoTouchPrepareView));
    if (!_eliteChapterModel) return;
    // Taken before the player can edit anything, as it is the state that OnClose compares with.
    _recordData = RecordData::Of(*_eliteChapterModel);
    RefreshCheats();
    RefreshSkills();
    RefreshSwitch();
    RefreshFields();
}

// Redraws the fetter slots from the model; without tables they are all drawn empty.
void EliteChapterAutoTouchPrepareView::RefreshCheats() {
    const auto& c = controller();
    if (!c.IsAlive() || !_eliteChapterModel) return;
    const cfg::Tables* t = Tables();
    // The fetter screen of the cheats feature picks the slot's fetter.
    DrawSlots(c->CheatsTran, _eliteChapterModel->AutoTouchCheatsFetterData, "IconFetterAtlas",
              t ? t->CheatsFetter() : nullptr, [](std::int32_t i) {
                  auto p = std::make_shared<Common::CheatsFetterViewParam>();
                  p->IsShowAutoTouchSelect = true;
                  p->AutoTouchSelectIndex = i;
                  OpenViewByName("CheatsFetterView", p);
              });
}

void EliteChapterAutoTouchPrepareView::RefreshSkills() {
    const auto& c = controller();
    if (!c.IsAlive() || !_eliteChapterModel) return;
    const cfg::Tables* t = Tables();
    DrawSlots(c->SkillTran, _eliteChapterModel->AutoTouchSkillsData, "SkillIconAtlas",
              t ? t->FFHeroSkills() : nullptr, [](std::int32_t i) {
                  // The picker learns only the slot index; the chosen skill comes back through the
                  // model and AutoTouchPrepareSkillsEvent, not as a result of the view.
                  auto p = std::make_shared<EliteChapterAutoTouchPrepareSkillViewParam>();
                  p->SkillIndex = i;
                  Oru::Core::UI::UIManager::Instance()
                      ->OpenView(typeid(EliteChapterAutoTouchPrepareSkillView), p)
                      .Forget();
              });
}

void EliteChapterAutoTouchPrepareView::RefreshSwitch() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->SelectOpenItem.IsAlive() || !_eliteChapterModel) return;
    // The knob sits at x = -130 when the switch is on and at 130 when it is off.
    c->SelectOpenItem->anchoredPosition(
        Vell::Vector2(_eliteChapterModel->IsOpenAutoTouch ? -130.0f : 130.0f, 0.0f));
}

void EliteChapterAutoTouchPrepareView::RefreshFields() {
    const auto& c = controller();
    if (!c.IsAlive() || !_eliteChapterModel) return;
    // Written without notifying, because a notified change would run the listener from OnCreate
    // and store the count again.
    if (c->CollegeBadgeRefreshCount.IsAlive())
        c->CollegeBadgeRefreshCount->SetTextWithoutNotify(
            std::to_string(_eliteChapterModel->AutoTouchUseCollegeBadgeRefreshCount));
    if (c->CollegeBadgeUseCount.IsAlive())
        c->CollegeBadgeUseCount->SetTextWithoutNotify(
            std::to_string(_eliteChapterModel->AutoTouchUseCollegeBadgeCount));
}

void EliteChapterAutoTouchPrepareView::OnClose() {
    UIView::OnClose();
    // Mirrors the condition in OnShow, so a pause is ended only where one was asked for.
    if (_param && _param->IsNeedPause && _param->BaseBattleSystem)
        _param->BaseBattleSystem->CloseNeedPauseView(typeid(EliteChapterAutoTouchPrepareView));
    if (!_eliteChapterModel || !_eliteChapterSystem) return;
    // Compares end states, not edits: a count changed from 3 to 5 and back to 3 asks for no
    // record.
    if (!(RecordData::Of(*_eliteChapterModel) == _recordData))
        _eliteChapterSystem->RecordEliteChapterAutoTouchData();
}

// Builds the two skill lists once, since they depend only on the config table; what is locked or
// chosen is worked out in Fill each time.
void EliteChapterAutoTouchPrepareSkillView::OnCreate() {
    UIView::OnCreate();
    _eliteChapterSystem = SystemOf<EliteChapterSystem>();
    _eliteChapterModel = ModelOf<EliteChapterModel>();
    _chapterModle = ModelOf<ChapterModle>();
    if (const auto& c = controller(); c.IsAlive())
        StaticHelper::BtnAddlistener(
            c->BackBtn, BindWeak(this, [](EliteChapterAutoTouchPrepareSkillView& v) { v.Close(); }));
    const cfg::Tables* t = Tables();
    // Without the skill table both lists stay empty, and Fill then asks for 0 rows.
    if (!t || !t->FFHeroSkills()) return;
    for (const auto* skill : t->FFHeroSkills()->DataList()) {
        // Each skill has to pass all four tests, which keeps its higher levels out of the picker.
        if (skill->Level != 1 || skill->SkillType != 0 || skill->SkillPosition != 1 ||
            skill->Quality != cfg::TypeQuality::R)
            continue;
        // Skills with any other HurtType go into neither list.
        if (skill->HurtType == cfg::HurtType::PAtt) _physicalSkill.push_back(skill);
        if (skill->HurtType == cfg::HurtType::MAtt) _magicSkill.push_back(skill);
    }
    auto byChapter = [](const auto* a, const auto* b) {
        return a->SkillChapterCondition < b->SkillChapterCondition;
    };
    // Skills with the lowest chapter condition come first, and ties keep their table order:
    // conditions 5, 2, 5 become 2, 5, 5 with the two fives in the order they had.
    std::stable_sort(_physicalSkill.begin(), _physicalSkill.end(), byChapter);
    std::stable_sort(_magicSkill.begin(), _magicSkill.end(), byChapter);
}

void EliteChapterAutoTouchPrepareSkillView::OnShow() {
    // Set before Refresh, because Fill copies it into the row buttons.
    _skillIndex = param()->SkillIndex;
    // The task is not awaited, so it is given a shared pointer to the view.
    Refresh(std::dynamic_pointer_cast<EliteChapterAutoTouchPrepareSkillView>(shared_from_this())).Forget();
}

// Works through self alone: the coroutine keeps its own copy of the pointer, so the view stays
// alive across the await.
Vell::Task<void> EliteChapterAutoTouchPrepareSkillView::Refresh(
    std::shared_ptr<EliteChapterAutoTouchPrepareSkillView> self) {
    // Loaded on the first refresh and kept, so later ones fill the rows without waiting.
    if (!self->_uigrayMat.IsSet()) {
        Vell::Ref<Vell::Material> gray =
            co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>("UIGray");
        self->_uigrayMat = gray;
    }
    // Fetched after the await, since the widgets may have been destroyed while the material was
    // loading.
    const auto& c = self->controller();
    if (!c.IsAlive()) co_return;
    self->Fill(c->PhysicalSkillTran, self->_physicalSkill);
    self->Fill(c->MagicSkillTran, self->_magicSkill);
}

// Binds one row to each skill and can be run again on the same rows, so every state is set both
// ways, shown or hidden, gray or not.
void EliteChapterAutoTouchPrepareSkillView::Fill(
    const Vell::Ref<Vell::Transform>& parent,
    const std::vector<const cfg::Combat::FFHeroSkillsCfg*>& skills) {
    if (!parent.IsAlive() || !_eliteChapterModel || !_chapterModle || !_eliteChapterSystem) return;
    // The loop takes child i for skill i, so the rows have to be in place before it starts.
    StaticHelper::SetTranChild(parent, static_cast<std::int32_t>(skills.size()));
    const cfg::Tables* t = Tables();
    // Held weakly so that the row buttons do not keep the view alive.
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    EliteChapterSystem* system = _eliteChapterSystem;
    // Copied by value, so a row goes on writing to the slot it was filled for until the next Fill.
    const std::int32_t slot = _skillIndex;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const cfg::Combat::FFHeroSkillsCfg& skill = *skills[i];
        const Vell::Ref<Vell::Transform> row = parent->GetChild(static_cast<int>(i));
        const auto bg = ChildComponent<Vell::Image>(row, "iconBg");
        const auto icon = ChildComponent<Vell::Image>(row, "iconBg/icon");
        // A quality without a rank row leaves the background sprite unchanged.
        const auto* rank = t && t->RankToRes() ? t->RankToRes()->GetOrDefault(skill.Quality) : nullptr;
        if (rank) StaticHelper::SetImageSpriteByRes(bg, "CommonAtlas", std::string(rank->BattleSkillKey));
        const std::int32_t id = skill.ID;
        StaticHelper::BtnAddlistener(ChildComponent<Vell::Button>(row, "iconBg"), [id] {
            auto p = std::make_shared<Common::SkillTipViewParams>();
            p->SkillId = id;
            Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::SkillTipView), p).Forget();
        });
        StaticHelper::SetImageSpriteByRes(icon, "SkillIconAtlas", std::string(skill.Icon));
        if (auto name = ChildComponent<Vell::UI::Text>(row, "name"); name.IsAlive())
            name->text(std::string(skill.Name));

        // True when any slot holds the skill, not just the one being edited.
        const bool chosen = _eliteChapterModel->AutoTouchSkillsData.ContainsValue(id);
        // A condition of 5 is locked while PassingChapter is 4 and opens when it reaches 5.
        const bool locked = _chapterModle->PassingChapter() < skill.SkillChapterCondition;
        // One of three states shows: selectable, selected or locked. Locked wins, so a chosen
        // skill that is locked shows neither button.
        SetShown(Child(row, "SelectBtn"), !chosen && !locked);
        SetShown(Child(row, "SelectedBtn"), chosen && !locked);
        SetShown(Child(row, "lock"), locked);
        SetShown(Child(row, "locktxt"), locked);
        // An empty reference takes the gray off again when a row is filled anew after its skill
        // has been unlocked.
        const Vell::Ref<Vell::Object> material = locked ? _uigrayMat : Vell::Ref<Vell::Object>();
        if (bg.IsAlive()) bg->material = material;
        if (icon.IsAlive()) icon->material = material;
        StaticHelper::BtnAddlistener(ChildComponent<Vell::Button>(row, "SelectBtn"),
                                     [weak, system, slot, id] {
                                         // The choice is stored first and does not depend on the
                                         // view, which may already be gone.
                                         system->SetAutoTouchPrepareSkills(slot, id);
                                         if (auto self = weak.lock()) self->Close();
                                     });
        // Empties the slot being edited, wherever the skill sits.
        StaticHelper::BtnAddlistener(ChildComponent<Vell::Button>(row, "SelectedBtn"), [weak, system, slot] {
            system->SetAutoTouchPrepareSkills(slot, -1);
            // The picker stays open here, unlike after a choice, and refills its rows from the
            // model. If the view is gone, the cast gives null and nothing is redrawn.
            if (auto self = std::dynamic_pointer_cast<EliteChapterAutoTouchPrepareSkillView>(weak.lock()))
                Refresh(self).Forget();
        });
    }
}

}  // namespace App::Runtime::Progression
