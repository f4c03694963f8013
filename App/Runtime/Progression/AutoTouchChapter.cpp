/*
 * Makes the shop and box choices of a chapter battle automatically by pressing the screens' own
 * buttons. Events come in two kinds: the ByBtn ones only store button references, while the
 * ByExecute ones store offered ids where there are any and hand a node to ExecuteNode together
 * with the screen it belongs to. The node's step then reads the stored data, so ids and buttons
 * must both have arrived before it runs. The two Select steps either press the best offer or send
 * a refresh event, which leads through its own node to the refresh button. All steps share one
 * AutoTouchChapterData, which also holds the refresh counters and the spending total.
 */
#include "App/Runtime/Progression/AutoTouchChapter.h"

#include <algorithm>
#include <optional>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/AutoTouchManager.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterBattleModel.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

namespace {

using BattleModes::RefreshShopType;
using Oru::Core::Action;

// Stand-ins until a screen of that name is registered: they match no screen.
struct LevelupScreen {};
struct ShopScreen {};
struct EliteBoxScreen {};

// Looks the screen up by name on each call, so one registered later is found from then on. The
// fallback types differ from each other, so missing screens are not mistaken for one another.
std::type_index ScreenOf(const char* name, std::type_index fallback) {
    const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName(name);
    return entry ? entry->type : fallback;
}

template <class List, class T>
bool Has(const List& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The battle's pool lists cheats that are not held as well; a star or a count above zero marks the
// held ones.
bool IsOwned(const BattleModes::BattleCheats& c) {
    return c.star > 0 || c.num > 0;
}

// Slot of `id` in `ids`, or -1.
int SlotOf(const std::vector<std::int32_t>& ids, std::int32_t id) {
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

// A slot of -1 from SlotOf, or one past the list, is logged with its number and nothing is
// pressed.
void Press(const std::vector<BattleModes::ButtonRef>& buttons, int slot, const char* error) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= buttons.size()) {
        Vell::Log::Error(std::string(error) + std::to_string(slot));
        return;
    }
    BattleModes::AutoTouchBase::ExecuteBtnOnclick(buttons[static_cast<std::size_t>(slot)]);
}

// Emptied in place: the offers keep their slots, so a late pick finds its slot and presses nothing.
void ForgetButtons(AutoTouchChapterData& d) {
    for (auto* list : {&d.CheatsBtns, &d.SkillBtns})
        for (BattleModes::ButtonRef& b : *list) b = {};
    for (auto* b :
         {&d.RefreshCheatsBtn, &d.RefreshSkillBtn, &d.CheatsBoxShowDetailBtn, &d.CheatsBoxCertainBtn})
        *b = {};
}

// Needs the config to be loaded already: the pointer is dereferenced as it is.
const cfg::Tables& Tables() {
    return *Oru::App::Config::ConfigManager::Tables();
}

}  // namespace

template <class T>
AutoTouchChapter<T>::AutoTouchChapter(System::BaseChapterBattleSystem<T>& battle)
    : _baseChapterBattleSystem(&battle) {
    auto& game = GameArchitecture::Interface();
    _eliteChapterModel = game.GetModel<EliteChapterModel>();
    _eliteChapterSystem = game.GetSystem<EliteChapterSystem>();
    // Sets the shared run flag at once, without waiting for a first event; it must come after the
    // two lookups above because it reads both.
    RefreshIsOpenAutoTouch({});
}

template <class T>
std::type_index AutoTouchChapter<T>::BattleLevelupViewType() {
    return ScreenOf("BattleLevelupView", typeid(LevelupScreen));
}
template <class T>
std::type_index AutoTouchChapter<T>::BattleShopViewType() {
    return ScreenOf("BattleShopView", typeid(ShopScreen));
}
template <class T>
std::type_index AutoTouchChapter<T>::EliteBoxViewType() {
    return ScreenOf("EliteBoxView", typeid(EliteBoxScreen));
}

template <class T>
void AutoTouchChapter<T>::Init() {
    BattleModes::AutoTouchBase::Init();
    // Created before the registrations below, whose button handlers keep a reference to this very
    // object. It has to outlive them, which is why Disable empties the buttons but keeps the
    // object.
    _autoTouchData = std::make_unique<AutoTouchChapterData>();
    // Each node is keyed by its event type, and the handlers below start it with the same type; a
    // new step needs both halves.
    AddNode<BattleModes::SelectCheatsByExecuteEvent>({[this] { SelectCheats(); }, {}});
    AddNode<BattleModes::RefreshShopCheatsByExecuteEvent>({[this] { RefreshShopCheats(); }, {}});
    AddNode<BattleModes::SelectSkillByExecuteEvent>({[this] { SelectSkill(); }, {}});
    AddNode<BattleModes::RefreshShopSkillByExecuteEvent>({[this] { RefreshShopSkill(); }, {}});
    AddNode<BattleModes::CheatsBoxShowDetailBtnByExecuteEvent>({[this] { CheatsBoxShowDetail(); }, {}});
    AddNode<BattleModes::CheatsBoxCertainByExecuteEvent>({[this] { CheatsBoxCertain(); }, {}});

    AutoTouchChapterData& d = *_autoTouchData;
    RegisterEvent<BattleModes::SelectCheatsByExecuteEvent>(
        Action<const BattleModes::SelectCheatsByExecuteEvent&>(
            [this](const auto& e) { SelectCheatsByExecute(e); }));
    RegisterEvent<BattleModes::SelectCheatsByBtnEvent>(Action<const BattleModes::SelectCheatsByBtnEvent&>(
        [&d](const auto& e) { d.CheatsBtns = e.CheatsBtn; }));
    // The event carries nothing to store; it only ties the step to its screen: cheats refresh to
    // the level-up screen, skill refresh to the shop, both box steps to the elite box.
    RegisterEvent<BattleModes::RefreshShopCheatsByExecuteEvent>(
        Action<const BattleModes::RefreshShopCheatsByExecuteEvent&>([this](const auto&) {
            ExecuteNode<BattleModes::RefreshShopCheatsByExecuteEvent>(
                _baseChapterBattleSystem->GetNeedPauseView(), BattleLevelupViewType());
        }));
    RegisterEvent<BattleModes::RefreshShopCheatsByBtnEvent>(
        Action<const BattleModes::RefreshShopCheatsByBtnEvent&>(
            [&d](const auto& e) { d.RefreshCheatsBtn = e.RefreshBtn; }));
    RegisterEvent<BattleModes::SelectSkillByExecuteEvent>(
        Action<const BattleModes::SelectSkillByExecuteEvent&>(
            [this](const auto& e) { SelectSkillByExecute(e); }));
    RegisterEvent<BattleModes::SelectSkillByBtnEvent>(Action<const BattleModes::SelectSkillByBtnEvent&>(
        [&d](const auto& e) { d.SkillBtns = e.SkillsBtn; }));
    RegisterEvent<BattleModes::RefreshShopSkillByExecuteEvent>(
        Action<const BattleModes::RefreshShopSkillByExecuteEvent&>([this](const auto&) {
            ExecuteNode<BattleModes::RefreshShopSkillByExecuteEvent>(
                _baseChapterBattleSystem->GetNeedPauseView(), BattleShopViewType());
        }));
    RegisterEvent<BattleModes::RefreshShopSkillByBtnEvent>(
        Action<const BattleModes::RefreshShopSkillByBtnEvent&>(
            [&d](const auto& e) { d.RefreshSkillBtn = e.RefreshBtn; }));
    RegisterEvent<BattleModes::CheatsBoxShowDetailBtnByExecuteEvent>(
        Action<const BattleModes::CheatsBoxShowDetailBtnByExecuteEvent&>([this](const auto&) {
            ExecuteNode<BattleModes::CheatsBoxShowDetailBtnByExecuteEvent>(
                _baseChapterBattleSystem->GetNeedPauseView(), EliteBoxViewType());
        }));
    RegisterEvent<BattleModes::CheatsBoxShowDetailByBtnEvent>(
        Action<const BattleModes::CheatsBoxShowDetailByBtnEvent&>(
            [&d](const auto& e) { d.CheatsBoxShowDetailBtn = e.ShowDetailBtn; }));
    RegisterEvent<BattleModes::CheatsBoxCertainByExecuteEvent>(
        Action<const BattleModes::CheatsBoxCertainByExecuteEvent&>([this](const auto&) {
            ExecuteNode<BattleModes::CheatsBoxCertainByExecuteEvent>(
                _baseChapterBattleSystem->GetNeedPauseView(), EliteBoxViewType());
        }));
    RegisterEvent<BattleModes::CheatsBoxCertainByBtnEvent>(
        Action<const BattleModes::CheatsBoxCertainByBtnEvent&>(
            [&d](const auto& e) { d.CheatsBoxCertainBtn = e.CertainBtn; }));
    // Registered on the architecture directly and held in settings_, which Disable clears itself.
    settings_.Add(GameArchitecture::Interface().RegisterEvent<RefreshIsOpenAutoTouchEvent>(
        [this](const RefreshIsOpenAutoTouchEvent& e) { RefreshIsOpenAutoTouch(e); }));
}

template <class T>
void AutoTouchChapter<T>::Disable() {
    settings_.Clear();
    BattleModes::AutoTouchBase::Disable();
    // A closed screen lives on until it is destroyed, and so do its buttons: a step
    // that fires after the battle must not refresh or buy through them.
    if (_autoTouchData) ForgetButtons(*_autoTouchData);
}

template <class T>
void AutoTouchChapter<T>::RefreshIsOpenAutoTouch(const RefreshIsOpenAutoTouchEvent&) {
    // The model is read, not the event: the switch and the unlock both count.
    const bool open = _eliteChapterModel != nullptr && _eliteChapterModel->IsOpenAutoTouch;
    // The flag sits on a singleton, so it is visible beyond this object. A missing model or system
    // turns it off.
    BattleModes::AutoTouchManager::Instance().IsRun =
        open && _eliteChapterSystem != nullptr && _eliteChapterSystem->EliteAutoTouchIsUnlock();
}

template <class T>
void AutoTouchChapter<T>::SelectCheatsByExecute(const BattleModes::SelectCheatsByExecuteEvent& e) {
    // Stored before ExecuteNode because SelectCheats reads the ids.
    _autoTouchData->CheatsIds = e.CheatsId;
    // One counter per opened offer, the last being the current one: two paid refreshes in the
    // first offer and then a new start give {2, 0}. An event without IsStart goes on counting in
    // the last entry.
    if (e.IsStart) _autoTouchData->RefreshCheatsCount.push_back(0);
    ExecuteNode<BattleModes::SelectCheatsByExecuteEvent>(_baseChapterBattleSystem->GetNeedPauseView(),
                                                         BattleLevelupViewType());
}

template <class T>
void AutoTouchChapter<T>::SelectSkillByExecute(const BattleModes::SelectSkillByExecuteEvent& e) {
    _autoTouchData->SkillIds = e.SkillsId;
    if (e.IsStart) _autoTouchData->RefreshSkillCount.push_back(0);
    ExecuteNode<BattleModes::SelectSkillByExecuteEvent>(_baseChapterBattleSystem->GetNeedPauseView(),
                                                        BattleShopViewType());
}

// Ranks the offered cheats and presses the best, or asks for a refresh when the offer brings
// nothing worth having and a refresh is affordable.
template <class T>
void AutoTouchChapter<T>::SelectCheats() {
    const AutoTouchChapterData& d = *_autoTouchData;
    // Ids and buttons come in separate events; with unequal counts a slot in one list says nothing
    // about the other, so nothing is pressed.
    if (d.CheatsIds.empty() || d.CheatsIds.size() != d.CheatsBtns.size()) return;
    const auto& cheats = *Tables().Cheats();
    const std::vector<BattleModes::BattleCheats>& pool = _baseChapterBattleSystem->BattleModel()->Cheats();
    const auto owned = static_cast<std::int64_t>(std::count_if(pool.begin(), pool.end(), IsOwned));
    // Whether another cheat can still be added. With a limit of 6 and 6 held this is false, so no
    // refresh is spent and the best of the offer is taken.
    const bool gain =
        owned < _baseChapterBattleSystem->GetCheatsLimit() && owned < static_cast<std::int64_t>(pool.size());

    // The order of these values is the order of preference; the index serves as rank below.
    const std::vector<std::int32_t> fetters = _eliteChapterModel->AutoTouchCheatsFetterData.Values();
    std::vector<const BattleModes::BattleCheats*> preferredPool;
    // A cheat with two preferred fetters enters twice, which does no harm because the list is only
    // searched with any_of. The pointers lead into the battle's own pool.
    for (const std::int32_t f : fetters)
        for (const BattleModes::BattleCheats& c : pool)
            if (c.cfg != nullptr && Has(c.cfg->Fetter, f)) preferredPool.push_back(&c);
    // True while some preferred cheat is not held yet; entries whose max is 0 do not count.
    const bool missingPreference =
        std::any_of(preferredPool.begin(), preferredPool.end(),
                    [](const BattleModes::BattleCheats* c) { return !IsOwned(*c) && c->max != 0; });

    struct Candidate {
        std::int32_t id;
        bool isNew, preferred;
        int rank;
        int quality;
    };
    std::vector<Candidate> candidates;
    // An id without a table row is left out of the ranking, yet the others keep their button,
    // since the slot is later looked up in CheatsIds itself.
    for (const std::int32_t id : d.CheatsIds) {
        const cfg::Cheatsment::CheatsCfg* rec = cheats.GetOrDefault(id);
        if (rec == nullptr) continue;
        // Rank 999 stays on cheats that are not preferred, behind any real index.
        Candidate c{rec->ID, true, false, 999, 0};
        c.isNew = std::none_of(pool.begin(), pool.end(), [&](const BattleModes::BattleCheats& p) {
            return IsOwned(p) && p.id == rec->ID;
        });
        c.preferred = std::any_of(preferredPool.begin(), preferredPool.end(),
                                  [&](const BattleModes::BattleCheats* p) { return p->id == rec->ID; });
        // The first fetter that matches gives the best rank: with preferences {5, 8}, a cheat
        // carrying only 8 gets rank 1, one carrying both gets 0.
        if (c.preferred)
            for (std::size_t i = 0; i < fetters.size(); ++i)
                if (Has(rec->Fetter, fetters[i])) {
                    c.rank = static_cast<int>(i);
                    break;
                }
        if (rec->ItemID_Ref != nullptr) c.quality = static_cast<int>(rec->ItemID_Ref->Quality);
        candidates.push_back(c);
    }
    // New beats preferred, preferred beats rank, rank beats quality. So a new plain cheat goes
    // ahead of a held preferred one, whatever their quality. Full ties keep the order of the
    // offer.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.isNew != b.isNew) return a.isNew;
        if (a.preferred != b.preferred) return a.preferred;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.quality > b.quality;
    });
    // As long as a preferred cheat is missing, only a new preferred one satisfies; after that any
    // new one does.
    const bool suitable = std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) {
        return missingPreference ? c.isNew && c.preferred : c.isNew;
    });
    // Returns without a pick, since the refresh is meant to replace this offer. If it cannot be
    // paid, the best of the present offer is taken after all.
    if (gain && !suitable && IsCanRefreshCheats()) {
        BattleModes::AutoTouchManager::Instance().SendEvent(BattleModes::RefreshShopCheatsByExecuteEvent{});
        return;
    }
    if (candidates.empty()) return;
    Press(d.CheatsBtns, SlotOf(d.CheatsIds, candidates.front().id), "心法按钮 选择下标错误 index ：");
}

// Two limits apply to a paid refresh: the spending total, shared by cheats and skills, and the
// number of refreshes in the current offer. Reaching the total exactly is allowed: with a budget
// of 100 and 80 spent, a price of 20 passes and 30 does not. A free refresh passes without either
// test.
template <class T>
bool AutoTouchChapter<T>::IsCanPayRefresh(RefreshShopType type,
                                          const std::vector<std::int32_t>& counts) const {
    if (_baseChapterBattleSystem->IsEnoughRefreshByFreeNum()) return true;
    // A refresh without a price cannot be paid for.
    const cfg::item::Simple* cost = _baseChapterBattleSystem->GetShopRefreshCost(type);
    if (cost == nullptr ||
        _autoTouchData->UseCollegeBadgeCount + cost->Num > _eliteChapterModel->AutoTouchUseCollegeBadgeCount)
        return false;
    // Without a counter no offer was opened to refresh.
    return !counts.empty() && counts.back() < _eliteChapterModel->AutoTouchUseCollegeBadgeRefreshCount;
}

template <class T>
bool AutoTouchChapter<T>::IsCanRefreshCheats() const {
    return IsCanPayRefresh(RefreshShopType::Cheats, _autoTouchData->RefreshCheatsCount);
}

// A free refresh changes neither the offer's counter nor the total. The question has to be asked
// before the press, because afterwards it would be answered for the state the press left behind.
template <class T>
void AutoTouchChapter<T>::CountRefresh(RefreshShopType type, std::vector<std::int32_t>& counts) {
    // Counted before the press, whether or not the refresh then succeeds.
    if (_baseChapterBattleSystem->IsEnoughRefreshByFreeNum()) return;
    if (!counts.empty()) ++counts.back();
    // Grows only here, by the same price that IsCanPayRefresh tests against the budget.
    if (const cfg::item::Simple* cost = _baseChapterBattleSystem->GetShopRefreshCost(type))
        _autoTouchData->UseCollegeBadgeCount += cost->Num;
}

template <class T>
void AutoTouchChapter<T>::RefreshShopCheats() {
    CountRefresh(RefreshShopType::Cheats, _autoTouchData->RefreshCheatsCount);
    ExecuteBtnOnclick(_autoTouchData->RefreshCheatsBtn);
}

template <class T>
void AutoTouchChapter<T>::RefreshShopSkill() {
    CountRefresh(RefreshShopType::Skill, _autoTouchData->RefreshSkillCount);
    ExecuteBtnOnclick(_autoTouchData->RefreshSkillBtn);
}

// Picks in three stages: an offered skill that matches a preference, else a refresh if one could
// bring a match, else the best offer by general ranking.
template <class T>
void AutoTouchChapter<T>::SelectSkill() {
    const AutoTouchChapterData& d = *_autoTouchData;
    const auto& skills = *Tables().FFHeroSkills();
    using Row = const cfg::Combat::FFHeroSkillsCfg*;
    std::vector<Row> preferred, offered;
    // The position in this list is the rank. An id without a row is dropped, so those after it
    // move up by one.
    for (const std::int32_t id : _eliteChapterModel->AutoTouchSkillsData.Values())
        if (Row r = skills.GetOrDefault(id)) preferred.push_back(r);
    for (const std::int32_t id : d.SkillIds)
        if (Row r = skills.GetOrDefault(id)) offered.push_back(r);

    struct Match {
        std::int32_t id;
        int rank;
        std::int32_t level;
        bool operator==(const Match&) const = default;
    };
    std::vector<Match> matches;
    // Matching goes by SupperSkill and not by ID, so a row with another ID or level of the same
    // SupperSkill counts. The outer loop runs over the preferences, so matches come out by rank
    // and, within a rank, in offer order.
    for (std::size_t rank = 0; rank < preferred.size(); ++rank)
        for (Row o : offered)
            if (o->SupperSkill == preferred[rank]->SupperSkill) {
                const Match m{o->ID, static_cast<int>(rank), o->Level};
                // Guards against the same id offered twice. Two preferences sharing a SupperSkill
                // still give two entries, because their ranks differ.
                if (!Has(matches, m)) matches.push_back(m);
            }
    const std::vector<BattleModes::BattleSkillInfo*>& owned = _baseChapterBattleSystem->GetAllSkills();
    const auto ownsId = [&](std::int32_t id) {
        return std::any_of(owned.begin(), owned.end(),
                           [id](const BattleModes::BattleSkillInfo* s) { return s->Id == id; });
    };

    std::optional<std::int32_t> chosen;
    // With several matches, the first one whose exact id is not held wins; level plays no part
    // here. For matches A (rank 0, held) and B (rank 1, not held), B is chosen.
    if (matches.size() >= 2)
        for (const Match& m : matches)
            if (!ownsId(m.id)) {
                chosen = m.id;
                break;
            }
    // Reached with a single match, held or not, or when all matches are held. The better rank
    // wins, then the higher level: of two rank 0 matches with levels 2 and 3, level 3 is taken.
    if (!matches.empty() && !chosen) {
        std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
            return a.rank != b.rank ? a.rank < b.rank : a.level > b.level;
        });
        chosen = matches.front().id;
    }
    if (matches.empty()) {
        // A refresh is worth its price only if the skills it can bring include a preferred
        // SupperSkill. Without any preference this is false, and the ranking below decides at
        // once.
        const std::vector<Row> refreshable = _baseChapterBattleSystem->GetRefreshSkillsCfgs();
        const bool refreshHelps = std::any_of(preferred.begin(), preferred.end(), [&](Row p) {
            return std::any_of(refreshable.begin(), refreshable.end(),
                               [p](Row r) { return r != nullptr && r->SupperSkill == p->SupperSkill; });
        });
        if (refreshHelps && IsCanPayRefresh(RefreshShopType::Skill, d.RefreshSkillCount)) {
            BattleModes::AutoTouchManager::Instance().SendEvent(
                BattleModes::RefreshShopSkillByExecuteEvent{});
            return;
        }
        struct Candidate {
            std::int32_t id;
            bool upgradeSecond, exclusive, newGroup;
            std::int32_t level;
            bool firstSlot;
        };
        std::vector<Candidate> candidates;
        for (Row o : offered) {
            // Two different tests of a held group: this one reads GroupId from the battle's skill,
            // the next from its table record. A held skill without a record counts here but does
            // not stop an offer from being a new group.
            const bool ownedGroup =
                std::any_of(owned.begin(), owned.end(),
                            [o](const BattleModes::BattleSkillInfo* s) { return s->GroupId == o->GroupId; });
            const bool ownedRecordGroup =
                std::any_of(owned.begin(), owned.end(), [o](const BattleModes::BattleSkillInfo* s) {
                    return s->Cfg != nullptr && s->Cfg->GroupId == o->GroupId;
                });
            // The values follow the field order of Candidate; the two flags in the middle and at
            // the end feed later sort keys, so reordering the struct means reordering this list.
            candidates.push_back({o->ID, ownedGroup && o->SkillType == 0 && o->SkillPosition == 2,
                                  o->SkillType == 2, !ownedRecordGroup, o->Level,
                                  o->SkillType == 0 && o->SkillPosition == 1});
        }
        // The keys count strictly in turn. A position 2 skill of type 0 from a held group beats a
        // type 2 skill, which beats any new group, and level only matters after that: type 2 at
        // level 1 goes ahead of a new type 0 at level 5. Position 1 settles equal levels, and the
        // offer order settles the rest.
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            if (a.upgradeSecond != b.upgradeSecond) return a.upgradeSecond;
            if (a.exclusive != b.exclusive) return a.exclusive;
            if (a.newGroup != b.newGroup) return a.newGroup;
            if (a.level != b.level) return a.level > b.level;
            return a.firstSlot && !b.firstSlot;
        });
        if (!candidates.empty()) chosen = candidates.front().id;
    }
    // Empty when no offered id has a table row; then nothing is pressed.
    if (!chosen) return;
    // The slot is searched in SkillIds, not in the filtered rows, whose positions shift when an id
    // is dropped. List lengths are not compared beforehand here; Press checks the range.
    Press(d.SkillBtns, SlotOf(d.SkillIds, *chosen), "技能按钮 选择下标错误 index ：");
}

// The box steps have no choice to make: they press the button that the last matching event stored.
template <class T>
void AutoTouchChapter<T>::CheatsBoxShowDetail() {
    ExecuteBtnOnclick(_autoTouchData->CheatsBoxShowDetailBtn);
}

template <class T>
void AutoTouchChapter<T>::CheatsBoxCertain() {
    ExecuteBtnOnclick(_autoTouchData->CheatsBoxCertainBtn);
}

// The member bodies live in this source file, so each battle model used with the template needs
// its own line here or the program will not link.
template class AutoTouchChapter<EliteChapterBattleModel>;

}  // namespace App::Runtime::Progression
