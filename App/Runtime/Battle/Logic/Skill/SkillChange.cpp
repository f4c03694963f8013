/*
 * Applies configured changes to a skill and answers the reads that must reflect them. Some values
 * live on the skill object and change for that instance alone. The others are overrides in the
 * battle context, kept by skill ID and so shared by all instances of that ID in the battle. The
 * getters prefer an override and fall back to the config record, which is never written. Changers
 * that build on an old value read it through the getter first, then open the override with
 * EditRecord. Where a method looks at the mode, 0 replaces the value.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleGameUtil.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using Vell::FP;

namespace {

bool HasParam(const cfg::List<int>* list) {
    return list != nullptr && !list->empty();
}

// Integer arithmetic of the changes, truncating toward zero and saturating
// to the 32-bit range of the record fields.
int Clamp32(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The factor p is in ten-thousandths: 15000 on 3 gives 4.5, truncated to 4. The product is formed
// in 64 bits, so it is divided before it is clamped to an int.
int Scaled(std::int64_t p, std::int64_t value) {
    return Clamp32(p * value / 10000);
}

const cfg::Combat::FFBuffCfg* BuffRecord(int id) {
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    const cfg::Combat::FFBuff* table = tables != nullptr ? tables->FFBuff() : nullptr;
    return table != nullptr ? table->GetOrDefault(id) : nullptr;
}

}  // namespace

// ---- Record values as the battle's changes left them ----

const SkillRecordChange* Skill::RecordChange() const {
    // Null outside a battle; the getters then read the config record alone.
    return Logic != nullptr ? Logic->Context().skillRecordChanges.Find(ID) : nullptr;
}

// Returns null, with an error logged, when the skill is in no battle, so callers test the result
// before writing. The entry belongs to the battle context, and writing to it affects every skill
// with this ID.
SkillRecordChange* Skill::EditRecord() {
    if (Logic == nullptr) {
        Vell::Log::Error("Skill " + std::to_string(ID) + " is in no battle, its record is not changed");
        return nullptr;
    }
    return &Logic->Context().skillRecordChanges.Of(ID);
}

namespace {

using Record = cfg::Combat::FFSkillCfg;

// The member pointers name the same field in the override and in the record, so one helper serves
// all list getters. The span owns nothing: it looks into the stored list and must not be used
// after that list changes.
std::span<const int> ListOr(const SkillRecordChange* c, std::optional<std::vector<int>> SkillRecordChange::*f,
                            const Record* rec, cfg::List<int> Record::*g) {
    // What counts is whether the override is set, not whether it has elements. A list emptied by a
    // change therefore stays empty and does not bring the record's values back.
    if (c != nullptr && c->*f) return *(c->*f);
    return rec != nullptr ? std::span<const int>(rec->*g) : std::span<const int>();
}

int IntOr(const SkillRecordChange* c, std::optional<int> SkillRecordChange::*f, const Record* rec,
          int Record::*g) {
    // An override of 0 also wins over the record.
    if (c != nullptr && c->*f) return *(c->*f);
    return rec != nullptr ? rec->*g : 0;
}

}  // namespace

std::span<const int> Skill::CastNums() const {
    return ListOr(RecordChange(), &SkillRecordChange::CastNum, Cfg, &cfg::Combat::FFSkillCfg::CastNum);
}
int Skill::CollideMode() const {
    return IntOr(RecordChange(), &SkillRecordChange::CollideMode, Cfg, &cfg::Combat::FFSkillCfg::CollideMode);
}
int Skill::OverlayLayer() const {
    // Asks the cooldown object instead of reading the override and the record here, unlike the
    // other getters.
    return cooldown.OverlayLayer();
}
int Skill::MultiNum() const {
    return IntOr(RecordChange(), &SkillRecordChange::MultiNum, Cfg, &cfg::Combat::FFSkillCfg::MultiNum);
}
const cfg::Text& Skill::ActionName() const {
    if (const SkillRecordChange* c = RecordChange(); c != nullptr && c->ActionName) return *c->ActionName;
    // Gives the returned reference something lasting to point to when there is no record.
    static const cfg::Text none;
    return Cfg != nullptr ? Cfg->ActionName : none;
}
std::span<const int> Skill::StampsToAdd() const {
    return ListOr(RecordChange(), &SkillRecordChange::StampsToAdd, Cfg,
                  &cfg::Combat::FFSkillCfg::StampsToAdd);
}
std::span<const int> Skill::StampsToSelf() const {
    return ListOr(RecordChange(), &SkillRecordChange::StampsToSelf, Cfg,
                  &cfg::Combat::FFSkillCfg::StampsToSelf);
}
std::span<const int> Skill::BaseRatios() const {
    return ListOr(RecordChange(), &SkillRecordChange::BaseRatios, Cfg, &cfg::Combat::FFSkillCfg::BaseRatios);
}
int Skill::BasicNum() const {
    return IntOr(RecordChange(), &SkillRecordChange::BasicNum, Cfg, &cfg::Combat::FFSkillCfg::BasicNum);
}
int Skill::AttackNum() const {
    return IntOr(RecordChange(), &SkillRecordChange::AttackNum, Cfg, &cfg::Combat::FFSkillCfg::AttackNum);
}
std::span<const int> Skill::BuffIDs() const {
    return ListOr(RecordChange(), &SkillRecordChange::BuffIDs, Cfg, &cfg::Combat::FFSkillCfg::BuffIDs);
}

FP Skill::NextSkillRate() const {
    // The attribute is a bonus in ten-thousandths: 2500 gives a factor of 1.25, which lifts a
    // stored chance of 0.4 to 0.5. Without attributes the factor is 1. The result is not capped,
    // and StartCast compares its random roll with it.
    const std::int64_t rate = Caster != nullptr && Caster->Attributes != nullptr
                                  ? Caster->Attributes->GetValue(cfg::Role::AttrType::HeroSkillCastRate)
                                  : 0;
    const float factor = static_cast<float>(rate) / 10000.0f + 1.0f;
    return nextSkillRate * FP::FromFloat(factor);
}

// ---- The dispatcher ----

void Skill::ChangeSkillData(const cfg::Combat::FFChangeSkillCfg& changeData) {
    // Refused only when both parameter forms are empty. With text alone, params stays null and the
    // handlers below return without a change.
    if (changeData.ParamList.empty() && changeData.ParamStr.empty()) {
        Vell::Log::Error("No ParamList given to change Skill Data, Field: " + changeData.ChangeField);
        return;
    }
    const std::string field = BattleGameUtil::ChangeFieldKey(changeData.ChangeField);
    const cfg::List<int>* params = changeData.ParamList.empty() ? nullptr : &changeData.ParamList;
    const int mode = changeData.ChangeType;
    // The key is compared with lower-case names. The fields handled here are all values of this
    // instance; another name is logged and changes nothing, and the shared record values further
    // down are not reached from here.
    if (field == "baseratio") {
        ChangeBaseRatio(mode, params);
    } else if (field == "pitfallid") {
        ChangePitfallId(mode, params);
    } else if (field == "cd") {
        ChangeSkillCDTime(mode, params);
    } else if (field == "containattrs") {
        ChangeContainAttrs(mode, params);
    } else if (field == "nextskillrate") {
        ChangeNextSkillRate(mode, params);
    } else {
        Vell::Log::Error("Unhandled Change Field Name: " + changeData.ChangeField);
    }
}

// ---- Instance values ----

void Skill::ChangeBaseRatio(int mode, const cfg::List<int>* paramList) {
    // With a BaseRatio of 8000 and a parameter of 12000, mode 0 gives 12000, mode 1 gives 20000
    // and mode 2 gives 9600. Another mode leaves the value alone.
    if (!HasParam(paramList)) return;
    const std::int64_t p = paramList->front();
    if (mode == 0) {
        BaseRatio = static_cast<int>(p);
    } else if (mode == 1) {
        BaseRatio = Clamp32(p + BaseRatio);
    } else if (mode == 2) {
        BaseRatio = Scaled(p, BaseRatio);
    }
}

void Skill::ChangePitfallId(int, const cfg::List<int>* paramList) {
    // Replaces the id whatever the mode.
    if (HasParam(paramList)) PitfallId = paramList->front();
}

void Skill::ChangeSkillCDTime(int mode, const cfg::List<int>* paramList) {
    if (!HasParam(paramList)) return;
    const std::int64_t p = paramList->front();
    // The new base is taken from the cooldown after the caster's cast rate.
    const std::int64_t cd = CD();
    if (mode == 0) {
        cooldown.SetCD(static_cast<int>(p));
    } else if (mode == 1) {
        cooldown.SetCD(Clamp32(p + cd));
        // A reduction larger than the cooldown ends at zero: with CD() at 3000 and a parameter of
        // -5000 the sum is -2000, which is then raised to 0.
        if (CD() < 0) cooldown.SetCD(0);
    } else if (mode == 2) {
        cooldown.SetCD(Scaled(p, cd));
    }
}

void Skill::ChangeContainAttrs(int mode, const cfg::List<int>* paramList) {
    // Modes are checked up front, so the last branch in the loop can only be mode 2.
    if (!HasParam(paramList) || Cfg == nullptr || mode < 0 || mode > 2) return;
    const std::int64_t p = paramList->front();
    // Only the kinds the skill already carries change; each once.
    for (std::size_t i = 0; i < Cfg->ContainAttrs.size(); ++i) {
        const cfg::Role::AttrType kind = Cfg->ContainAttrs[i].Type;
        // If the record lists a kind twice, applying the change at each entry would double it:
        // +100 would add 200. Only the first entry of a kind counts.
        bool seen = false;
        for (std::size_t j = 0; j < i; ++j) seen = seen || Cfg->ContainAttrs[j].Type == kind;
        if (seen || !containAttrs.Contains(kind)) continue;
        const std::int64_t v = containAttrs.GetValue(kind);
        if (mode == 0) {
            containAttrs.SetValue(kind, p);
        } else if (mode == 1) {
            containAttrs.SetValue(kind, v + p);
        } else {
            // Attribute values are 64-bit, so the product with the factor is formed in 128 bits
            // and brought back after the division.
            containAttrs.SetValue(kind, static_cast<std::int64_t>(static_cast<Vell::Int128>(p) * v / 10000));
        }
    }
}

void Skill::ChangeNextSkillRate(int mode, const cfg::List<int>* paramList) {
    if (!HasParam(paramList)) return;
    const int p = paramList->front();
    // The parameter is in ten-thousandths: 2500 sets a chance of 0.25, and mode 2 with 15000 then
    // raises it to 0.375. NextSkillRate applies the caster's bonus on top at each read, so it is
    // not part of the stored value.
    if (mode == 0) {
        nextSkillRate = FP::FromDouble(static_cast<double>(p) / 10000.0);
    } else if (mode == 1) {
        nextSkillRate += FP::FromDouble(static_cast<double>(p) / 10000.0);
    } else if (mode == 2) {
        nextSkillRate = nextSkillRate * FP(p) / FP(10000);
    }
}

void Skill::ChangeAdditionalEffect(int mode, const cfg::List<int>* paramList) {
    // An empty list returns before the clear, so mode 0 can replace the effects but cannot merely
    // remove them.
    if (paramList == nullptr || paramList->empty()) return;
    if (mode == 0) CastAddEffectList.clear();
    for (int id : *paramList) AddAdditionalEffect(id);
}

// ---- Record values, changed for every instance of the id ----

namespace {

// The first change copies the current values into the override, and later ones extend that copy.
// This keeps the config record as it was and makes the span matter only the first time.
std::vector<int>& ListToChange(std::optional<std::vector<int>>& changed, std::span<const int> current) {
    if (!changed) changed.emplace(current.begin(), current.end());
    return *changed;
}

}  // namespace

void Skill::AddSkillBuff(int, const cfg::List<int>* buffIdList) {
    if (buffIdList == nullptr) return;
    for (int id : *buffIdList) {
        // An unknown id is logged and skipped, and the rest of the list is still added.
        if (BuffRecord(id) == nullptr) {
            Vell::Log::Error("No Buff Data Found By ID: " + std::to_string(id));
            continue;
        }
        // Read again for each id, because push_back may move the list that an earlier span looked
        // into.
        const std::span<const int> current = BuffIDs();
        if (SkillRecordChange* c = EditRecord()) ListToChange(c->BuffIDs, current).push_back(id);
    }
}

void Skill::ChangeCastNum(int mode, const cfg::List<int>* paramList) {
    if (!HasParam(paramList)) {
        Vell::Log::Error("Invalid ParamList to Change Cast Num: " + std::to_string(ID));
        return;
    }
    const std::span<const int> current = CastNums();
    SkillRecordChange* c = EditRecord();
    if (c == nullptr) return;
    // The values are copied before mode 0 clears them, so from here on the loop deals only with
    // the override.
    std::vector<int>& list = ListToChange(c->CastNum, current);
    if (mode == 0) list.clear();
    for (std::size_t i = 0; i < paramList->size(); ++i) {
        const int v = (*paramList)[i];
        // Positions past the end are appended as they are, and the others are added to. In a mode
        // other than 0, a list of 1, 2 changed by 0, 3, 4 becomes 1, 5, 4. After the clear of mode
        // 0, every position is appended, so the list becomes a copy of the parameters.
        if (i >= list.size()) {
            list.push_back(v);
        } else if (v != 0) {
            list[i] = Clamp32(static_cast<std::int64_t>(list[i]) + v);
        }
    }
}

void Skill::ChangeCollideMode(int, const cfg::List<int>* paramList) {
    // A missing parameter is not ignored here: it sets the mode to 0, which then hides the
    // record's value.
    if (SkillRecordChange* c = EditRecord()) c->CollideMode = HasParam(paramList) ? paramList->front() : 0;
}

void Skill::ChangeOverlayLayer(int, const cfg::List<int>* paramList) {
    if (!HasParam(paramList)) return;
    const std::int64_t layers = OverlayLayer();
    // Adds to the current layers in any mode, so a negative parameter takes layers away.
    if (SkillRecordChange* c = EditRecord()) c->OverlayLayer = Clamp32(layers + paramList->front());
}

void Skill::ChangeMultiNum(int mode, const cfg::List<int>* paramList) {
    if (!HasParam(paramList)) return;
    const std::int64_t p = paramList->front();
    const int multi = MultiNum();
    SkillRecordChange* c = EditRecord();
    if (c == nullptr) return;
    // Adding starts from at least 1: a stored 0 and a parameter of 2 give 3, not 2. Any mode but 0
    // adds.
    c->MultiNum = mode == 0 ? static_cast<int>(p) : Clamp32(std::max(multi, 1) + p);
}

void Skill::ChangeActionName(int, const std::string& paramStr) {
    SkillRecordChange* c = EditRecord();
    if (c == nullptr) return;
    c->ActionName = cfg::Text(paramStr);
    // Has to follow the new name. The name is shared by all skills with this ID, but the action is
    // set up again only for this instance.
    InitSkillAction();
}

void Skill::ChangeSkillStamps(int mode, const cfg::List<int>* paramList) {
    const std::span<const int> current = StampsToAdd();
    SkillRecordChange* c = EditRecord();
    if (c == nullptr) return;
    if (mode == 0) {
        // Mode 0 without a list stores an empty one, so the skill adds no stamps from then on,
        // whatever its record says.
        c->StampsToAdd = paramList != nullptr ? *paramList : std::vector<int>{};
        return;
    }
    if (paramList == nullptr) return;
    std::vector<int>& list = ListToChange(c->StampsToAdd, current);
    // Appends without looking for duplicates, so a stamp already present is listed twice.
    list.insert(list.end(), paramList->begin(), paramList->end());
}

void Skill::ChangeSkillToSelfStamps(int mode, const cfg::List<int>* paramList) {
    // Follows the same rules as ChangeSkillStamps, on the list returned by StampsToSelf.
    const std::span<const int> current = StampsToSelf();
    SkillRecordChange* c = EditRecord();
    if (c == nullptr) return;
    if (mode == 0) {
        c->StampsToSelf = paramList != nullptr ? *paramList : std::vector<int>{};
        return;
    }
    if (paramList == nullptr) return;
    std::vector<int>& list = ListToChange(c->StampsToSelf, current);
    list.insert(list.end(), paramList->begin(), paramList->end());
}

void Skill::ChangeSkillBaseRatios(int mode, const cfg::List<int>* paramList) {
    if (mode == 0) {
        // The whole list is replaced. A null parameter leaves an empty override, which hides the
        // ratios of the record.
        if (SkillRecordChange* c = EditRecord())
            c->BaseRatios = paramList != nullptr ? *paramList : std::vector<int>{};
    } else if (mode == 1) {
        Vell::Log::Error("Don't know how to append base ratios now");
    }
}

void Skill::ChangeSkillBasicNum(int mode, const cfg::List<int>* paramList) {
    // A mode other than 0 or 1 returns before EditRecord, so it leaves no trace in the battle's
    // changes.
    if (!HasParam(paramList) || (mode != 0 && mode != 1)) return;
    const std::int64_t p = paramList->front();
    const int basic = BasicNum();
    if (SkillRecordChange* c = EditRecord())
        c->BasicNum = mode == 0 ? static_cast<int>(p) : Clamp32(basic + p);
}

void Skill::ChangeSkillAttackNum(int mode, const cfg::List<int>* paramList) {
    if (!HasParam(paramList)) return;
    const std::int64_t p = paramList->front();
    // Checked after the parameter test, so an unknown mode is reported only when there was
    // something to apply.
    if (mode != 0 && mode != 1) {
        Vell::Log::Error("Unknown change Mode for Skill Attack Num: " + std::to_string(mode));
        return;
    }
    // Read before the override is written, so additions pile up: 3 attacks changed twice by 2 in
    // mode 1 give 5 and then 7.
    const int attacks = AttackNum();
    if (SkillRecordChange* c = EditRecord())
        c->AttackNum = mode == 0 ? static_cast<int>(p) : Clamp32(attacks + p);
}

}  // namespace App::Runtime::Battle
