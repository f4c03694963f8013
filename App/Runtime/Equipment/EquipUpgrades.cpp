// The equipment system's upgrades: strength levels, stars, washes,
// enhancement, locks and disassembly.
#include "App/Runtime/Equipment/EquipSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/PushGiftCheck.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Equipment {

namespace {

using cfg::item::EquipPartType;
using Common::CheckEquipRedDot;
using Common::EquipResonanceRedDotEvent;
using Oru::App::ReplyPtr;
using Oru::App::Stats::StatsProperties;

}  // namespace

// A missing table or step reaches the rule as a null row, so the rule alone decides the limit in
// that case.
std::int32_t EquipSystem::GetEquipLevelLimit(cfg::TypeQuality typeQuality, std::int32_t Step) {
    const cfg::Tables* t = EquipTables();
    const auto* row = t && t->EquipStrengthLimit() ? t->EquipStrengthLimit()->GetOrDefault(Step) : nullptr;
    return cfg::Rules::StrengthLimitOf(row, typeQuality);
}

// Compares the level of the piece's part with the limit for the piece's own quality and step. Two
// pieces for one part can therefore differ: at part level 30, a piece limited to 30 is at its
// limit and one limited to 40 is not.
bool EquipSystem::EquipLevelIsLimit(std::int64_t uid) const {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    const auto* cfg = piece ? piece->GetCfg() : nullptr;
    const EquipPartData* part = piece ? PartOf(*piece) : nullptr;
    // A piece without its rows cannot be strengthened: it reads as at its limit.
    if (cfg == nullptr || part == nullptr) return true;
    return part->StrengthLevel >= GetEquipLevelLimit(cfg->Quality, cfg->Step);
}

// Finds the cost of the next level from the part's current strength level alone; the piece serves
// only to find its part. Null means that no cost can be given.
const cfg::Equip::EquipStrengthCostCfg* EquipSystem::LevelUpCostRow(const EquipItemData& piece) const {
    const EquipPartData* part = PartOf(piece);
    const cfg::Tables* t = EquipTables();
    if (part == nullptr || t == nullptr || t->EquipStrengthCost() == nullptr) return nullptr;
    return cfg::Rules::NextStrengthCost(*t->EquipStrengthCost(), part->StrengthLevel);
}

// The span views the table row itself and copies nothing, so it is valid only as long as the
// tables are. It is empty both for a missing row and for a row that lists no cost.
std::span<const cfg::item::Simple> EquipSystem::GetEquipLevelUpCostItems(const EquipItemData& piece) const {
    const auto* row = LevelUpCostRow(piece);
    if (row == nullptr) return {};
    return {row->StrengthCost.data(), row->StrengthCost.size()};
}

// A missing row or an unset hook counts as not enough, but a row with an empty cost list counts as
// enough, since all_of is true for an empty range.
bool EquipSystem::IsLevelUpCostEnough(const EquipItemData& piece) const {
    const auto* row = LevelUpCostRow(piece);
    if (row == nullptr || !Hooks.IsEnough) return false;
    return std::all_of(row->StrengthCost.begin(), row->StrengthCost.end(),
                       [this](const cfg::item::Simple& c) { return Hooks.IsEnough(c.Id, c.Num); });
}

void EquipSystem::EquipLevelUp(std::int64_t uid, CallBack cb) {
    LevelUp(false, uid, std::move(cb));
}

void EquipSystem::EquipQuickLevelUp(std::int64_t uid, CallBack cb) {
    LevelUp(true, uid, std::move(cb));
}

// Shared path of the single and the quick upgrade, which differ only in the request sent. The
// checks run from limit to cost row to holdings, so a player at the limit is told so and is not
// offered gold. An unknown uid ends silently, while a piece without its config row or part data
// gets the limit message.
void EquipSystem::LevelUp(bool quick, std::int64_t uid, CallBack cb) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    if (!piece) return;
    if (EquipLevelIsLimit(uid)) {
        Hooks.Toast("装备已达最大等级!");
        return;
    }
    // IsLevelUpCostEnough also returns false for a missing row. Testing for that first keeps a gap
    // in the design data from being shown to the player as a lack of items.
    if (LevelUpCostRow(*piece) == nullptr) {
        Vell::Log::Warning(fmt::format("equipment: piece {} has no strength cost row; nothing sent", uid));
        return;
    }
    if (!IsLevelUpCostEnough(*piece)) {
        Hooks.Toast("道具不足！");
        GoldGift();
        return;
    }
    // The reply can arrive after the system is gone, so the lambda holds _alive instead of this
    // and reads the pointer through it on arrival; null means the reply is dropped. The other
    // requests here work the same way.
    auto onReply = [alive = _alive, uid, cb](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        // The piece is looked up again by uid, as it may have left the model while the request was
        // under way.
        const EquipItemPtr p = self->_equipModel->GetEquipItemData(uid);
        const auto* cfg = p ? p->GetCfg() : nullptr;
        EquipPartData* part = cfg ? self->_equipModel->GetEquipPartData(cfg->PartType) : nullptr;
        if (part == nullptr) return;
        // The level comes from the reply and is not counted up locally, so a quick upgrade may
        // raise it by several levels at once. It is stored before cb and the events, whose
        // receivers then read the new value.
        part->StrengthLevel = reply->equiplevelupresponse().level();
        if (cb) cb();
        self->SendEvent(EquipLevelUpEvent{});
        self->SendEvent(EquipResonanceRedDotEvent{});
        if (self->Hooks.PlayUpgradeSound) self->Hooks.PlayUpgradeSound();
        self->SendEvent(Common::CombatCapacityChangeEvent{});
        // p cannot be null here: part is only found through cfg, and cfg only through p.
        if (self->Hooks.Track) self->Hooks.Track("equip_levelup", self->PieceProperties(*p));
        self->UpLoadEuqipChange();
    };
    if (quick)
        _equipApi->EquipQuickLevelUp(uid, std::move(onReply));
    else
        _equipApi->EquipLevelUp(uid, std::move(onReply));
}

// Raises the star level of a part, not of a piece, by spending one Costid item. The checks go from
// the model's present limit and the function unlock to the table's highest level and the item
// itself, each with its own message.
void EquipSystem::EquipLevelStar(EquipPartType partType, std::int32_t Costid, std::function<void(bool)> cb) {
    const EquipPartData* part = _equipModel ? _equipModel->GetEquipPartData(partType) : nullptr;
    if (part == nullptr) return;
    // Two limits apply. This one comes from the model and opens a tip; the one further down is the
    // highest level in the design data and shows a toast.
    if (part->AwakeLevel >= _equipModel->GetLevelStarLimit()) {
        if (Hooks.OpenLevelStarTip) Hooks.OpenLevelStarTip();
        return;
    }
    const auto [open, chapter] = Hooks.UnlockFunctionAndChapter(kLevelStarFunctionId);
    if (!open) {
        Hooks.Toast(fmt::format("通关第{0}章解锁升星功能!", chapter));
        return;
    }
    const cfg::Tables* t = EquipTables();
    const std::int32_t highest =
        t && t->EquipLevelStar() ? cfg::Rules::TopStarLevel(*t->EquipLevelStar()) : 0;
    if (part->AwakeLevel >= highest) {
        Hooks.Toast("升星等级已达上限!");
        return;
    }
    // t needs no null test here: without tables highest is 0, and a star level of 0 or more has
    // already returned above.
    if (t->EquipLevelStarItemEnhanceRatio() == nullptr ||
        t->EquipLevelStarItemEnhanceRatio()->GetOrDefault(Costid) == nullptr) {
        Hooks.Toast("升星消耗道具错误!");
        return;
    }
    if (!Hooks.IsEnough(Costid, 1)) {
        Hooks.Toast("升星道具不足!");
        return;
    }
    _equipApi->EquipLevelStar(partType, Costid, [alive = _alive, partType, cb](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const ::Server::EquipLevelStarResponse& r = reply->equiplevelstarresponse();
        // The model takes in the reply before cb and the events, whether or not the attempt
        // succeeded.
        self->_equipModel->EquipLevelStar(r);
        // A successful reply only means that the request was handled. The attempt itself counts as
        // successful when the returned ratio is 0, and cb and the tracking get that result.
        const bool ok = r.ehanceratio() == 0;
        if (cb) cb(ok);
        self->SendEvent(EquipLevelStarEvent{});
        self->SendEvent(EquipResonanceRedDotEvent{});
        self->SendEvent(Common::CombatCapacityChangeEvent{});
        // The tracking describes a piece, so the one worn on this part in the selected suit is
        // looked up. If the part is empty there, both the tracking and the upload below are
        // skipped.
        const auto suit = self->_equipModel->GetSelectEquipSuit();
        if (!suit) return;
        const auto it = suit->find(static_cast<std::int32_t>(partType));
        if (it == suit->end()) return;
        if (self->Hooks.Track) {
            StatsProperties props = self->PieceProperties(*it->second);
            props.Add("result", ok);
            self->Hooks.Track("equip_ascend", props);
        }
        self->UpLoadEuqipChange();
    });
}

// Rerolls the secondary lines that are not locked. At least one line must be unlocked, and the
// cost depends on the piece's step and on the number of locked lines.
void EquipSystem::EquipWash(std::int64_t uid, CallBack cb) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    const auto* cfg = piece ? piece->GetCfg() : nullptr;
    if (cfg == nullptr) return;
    const std::int32_t unlocked = piece->GetSecondaryAttrUnLockCount();
    if (unlocked < 1) {
        Hooks.Toast("未选择洗练词条！");
        return;
    }
    // With 4 lines of which 3 are unlocked, locked is 1, and the cost is looked up for one kept
    // line.
    const auto locked = static_cast<std::int32_t>(piece->SecondAttrs.size()) - unlocked;
    const cfg::Tables* t = EquipTables();
    const auto* row = t && t->EquipWashCost() ? t->EquipWashCost()->GetOrDefault(cfg->Step) : nullptr;
    if (row == nullptr) {
        Vell::Log::Warning(fmt::format("EquipSystem: step {} has no wash cost; nothing was sent", cfg->Step));
        return;
    }
    // The first item that falls short ends the wash before anything is sent. The gold offer
    // follows only if that item is of the gold type.
    for (const cfg::item::Simple& c : cfg::Rules::WashCost(row, locked))
        if (!Hooks.IsEnough(c.Id, c.Num)) {
            Hooks.Toast("道具不足！");
            if (Hooks.ItemType && Hooks.ItemType(c.Id) == kGoldItemType) GoldGift();
            return;
        }
    _equipApi->EquipWash(uid, [alive = _alive, uid, cb](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const EquipItemPtr p = self->_equipModel->GetEquipItemData(uid);
        if (!p) return;
        p->UpdateSecondary(reply->equipwashresponse().attr());
        if (cb) cb();
        self->SendEvent(EquipWashEvent{});
        self->SendEvent(EquipResonanceRedDotEvent{});
        self->SendEvent(Common::CombatCapacityChangeEvent{});
        if (self->Hooks.Track) self->Hooks.Track("equip_refine", self->PieceProperties(*p));
        self->UpLoadEuqipChange();
    });
}

// Runs the push gift check for gold and, when that calls back, offers another source: an ad while
// views are left, otherwise the purchase page. An unset counter hook counts as no views left.
void EquipSystem::GoldGift() {
    if (!Hooks.PushGiftCheckProp) return;
    Hooks.PushGiftCheckProp({Common::kGoldItemId}, [alive = _alive] {
        EquipSystem* self = *alive;
        if (self == nullptr) return;
        const std::int32_t left = self->Hooks.WatchAdGetGoldNum ? self->Hooks.WatchAdGetGoldNum() : 0;
        if (left < 1) {
            if (self->Hooks.OpenBuyTreasureToken) self->Hooks.OpenBuyTreasureToken(11010);
        } else if (self->Hooks.ShowWatchAdToast) {
            self->Hooks.ShowWatchAdToast(2);
        }
    });
}

const cfg::item::Simple* EquipSystem::GetEquipEnhanceCost(cfg::TypeQuality typeQuality, std::int32_t Step) {
    const cfg::Tables* t = EquipTables();
    const auto* row = t && t->EquipEnhanceCost() ? t->EquipEnhanceCost()->GetOrDefault(Step) : nullptr;
    return cfg::Rules::EnhanceCostOf(row, typeQuality);
}

// Progress within the current quality in percent, from the level's remainder. With 5 levels per
// quality, level 7 leaves 2, and 2 / 5 gives 40. A piece above SSR, or one without a config row,
// reads as 100.
std::int32_t EquipSystem::GetEquipEnhanceProcess(const EquipItemData& piece) {
    const auto* cfg = piece.GetCfg();
    if (cfg == nullptr || cfg->Quality > cfg::TypeQuality::SSR) return 100;
    const std::int32_t q = EquipEnhanceQualityCount();
    // This guard must come before the remainder, because a division by zero is undefined.
    if (q <= 0) return 0;
    return static_cast<std::int32_t>(static_cast<float>(piece.Level % q) /
                                     static_cast<float>(q) * 100.0f);
}

// Names the stage within a quality from the same remainder as GetEquipEnhanceProcess: with 5
// levels per quality, level 7 leaves 2 and gives the SR name and colour. UR and above have the top
// name whatever their level.
std::pair<std::string, cfg::TypeQuality> EquipSystem::GetQualityStepName(const EquipItemData& piece) {
    const auto* cfg = piece.GetCfg();
    if (cfg != nullptr && cfg->Quality >= cfg::TypeQuality::UR) return {"极品", cfg::TypeQuality::UR};
    const std::int32_t q = EquipEnhanceQualityCount();
    // Without a count in the design data the remainder is taken as 0, which gives the lowest name
    // and avoids a division by zero.
    switch (q > 0 ? piece.Level % q : 0) {
        case 0:
            return {"凡品", cfg::TypeQuality::N};
        case 1:
            return {"下品", cfg::TypeQuality::R};
        case 2:
            return {"中品", cfg::TypeQuality::SR};
        case 3:
            return {"上品", cfg::TypeQuality::SSR};
        case 4:
            return {"极品", cfg::TypeQuality::UR};
        default:
            return {"", cfg::TypeQuality::N};
    }
}

// Raises a piece's enhancement level at the cost set for its quality and step. Nothing is changed
// locally until the reply brings the new values.
void EquipSystem::EquipEnhance(std::int64_t equipuid, CallBack cb) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(equipuid) : nullptr;
    const auto* cfg = piece ? piece->GetCfg() : nullptr;
    if (cfg == nullptr) return;
    // The cap covers four qualities' worth of levels: with 5 levels per quality, level 19 may
    // still rise and level 20 is refused. If the count is missing, the cap is 0 and a piece at
    // level 0 is refused too.
    if (piece->Level >= 4 * EquipEnhanceQualityCount()) {
        Hooks.Toast("该装备已是最高品质，无法晋级！");
        return;
    }
    const cfg::item::Simple* c = GetEquipEnhanceCost(cfg->Quality, cfg->Step);
    if (c == nullptr) return;
    if (!Hooks.IsEnough(c->Id, c->Num)) {
        Hooks.Toast("材料不足！");
        return;
    }
    _equipApi->EquipEnhance(equipuid, [alive = _alive, equipuid, cb](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const ::Server::EquipEnhanceResponse& r = reply->equipenhanceresponse();
        const EquipItemPtr p = self->_equipModel->GetEquipItemData(equipuid);
        // The values are taken over only if the reply names the piece that was asked for.
        if (!p || r.equipuid() != p->Uid) return;
        // An enhancement can change the piece's config id as well as its level and lines, so all
        // of them are set before anyone is told. EnhanceLevelCost later feeds the disassembly
        // gain.
        p->Cid = r.equipcid();
        p->Level = r.level();
        p->EnhanceLevelCost = r.enhancelevelcost();
        p->UpdateSecondary(r.secondaryattr());
        // The event goes out before cb here, the other way round from LevelUp and EquipWash.
        self->SendEvent(EquipEnhanceEvent{});
        if (cb) cb();
        self->SendEvent(Common::CombatCapacityChangeEvent{});
        if (self->Hooks.Track) self->Hooks.Track("equip_upgrade", self->PieceProperties(*p));
        self->UpLoadEuqipChange();
    });
}

// Toggles the lock: the request asks for the opposite of the present state, and the state in the
// reply is what gets stored and passed to cb.
void EquipSystem::SetEquipLock(std::int64_t uid, std::function<void(bool)> cb) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    if (!piece) return;
    _equipApi->EquipLock(uid, !piece->IsLock, [alive = _alive, uid, cb](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const EquipItemPtr p = self->_equipModel->GetEquipItemData(uid);
        if (!p) return;
        p->IsLock = reply->equiplockresponse().islock();
        if (cb) cb(p->IsLock);
        self->SendEvent(EquipLockEvent{});
    });
}

// The request carries only the line's index and no wanted state; the new state comes back in the
// reply.
void EquipSystem::SetEquipSecondaryAttrLock(std::int64_t uid, std::int32_t attrIndex, CallBack Callback) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    if (!piece) return;
    _equipApi->SetEquipSecondaryAttrLock(
        uid, attrIndex, [alive = _alive, uid, Callback](const ReplyPtr& reply) {
            EquipSystem* self = *alive;
            if (self == nullptr || !Common::Succeeded(reply)) return;
            const EquipItemPtr p = self->_equipModel->GetEquipItemData(uid);
            const ::Server::SetEquipSecondaryAttrLockResponse& r = reply->setequipsecondaryattrlockresponse();
            // The index comes from the reply, so it is checked against the lines the piece holds
            // now. If it does not fit, no line is changed, but the event and Callback below still
            // run.
            if (p && r.secondaryattrindex() >= 0 &&
                static_cast<std::size_t>(r.secondaryattrindex()) < p->SecondAttrs.size())
                p->SecondAttrs[static_cast<std::size_t>(r.secondaryattrindex())].IsLock = r.islock();
            else
                Vell::Log::Warning(fmt::format("equipment: a line lock reply for line {} of piece {}, not held",
                                               r.secondaryattrindex(), uid));
            self->SendEvent(EquipSecondaryLockEvent{});
            if (Callback) Callback();
        });
}

// An empty list sends nothing, and done is not called. On success the pieces leave the model
// before done runs.
void EquipSystem::EquipDecomposeEquips(std::span<const std::int64_t> uids, CallBack done) {
    if (uids.empty()) return;
    _equipApi->EquipDecompose(uids,
                              [alive = _alive, list = std::vector<std::int64_t>(uids.begin(), uids.end()),
                               done = std::move(done)](const ReplyPtr& reply) {
                                  EquipSystem* self = *alive;
                                  if (self == nullptr || !Common::Succeeded(reply)) return;
                                  self->OnEquipDecomposeEquips(list);
                                  if (done) done();
                              });
}

// Resolves the uids to pieces while the model still holds them, then has the model remove them in
// one go. Unknown uids are skipped, and the events go out even if none was found.
void EquipSystem::OnEquipDecomposeEquips(std::span<const std::int64_t> uids) {
    if (_equipModel == nullptr) return;
    std::vector<EquipItemPtr> pieces;
    for (const std::int64_t uid : uids)
        if (EquipItemPtr p = _equipModel->GetEquipItemData(uid)) pieces.push_back(std::move(p));
    _equipModel->DecompositionEquips(pieces);
    SendEvent(EquipDecomposeEvent{});
    SendEvent(CheckEquipRedDot{});
    SendEvent(EquipResonanceRedDotEvent{});
}

// Gives the base gain plus a share of what was spent on enhancement. Only the share is truncated:
// base 10, ratio 0.5 and spent 7 give 10 + 3 = 13. Without the design data the ratio is 0 and the
// base remains; without a config row the list is empty.
std::vector<cfg::item::Simple> EquipSystem::GetEquipDecomposeGainItems(const EquipItemData& piece) const {
    const auto* cfg = piece.GetCfg();
    if (cfg == nullptr) return {};
    const cfg::Vertical* v = EquipVertical();
    const float ratio = v ? v->EquipEnhanceDisassembleRatio() : 0.0f;
    cfg::item::Simple gain;
    gain.Id = cfg->DisassembleGainItem.Id;
    gain.Num = cfg->DisassembleGainItem.Num + ToInt64(ratio * static_cast<float>(piece.EnhanceLevelCost));
    std::vector<cfg::item::Simple> gains;
    gains.push_back(std::move(gain));
    return gains;
}

}  // namespace App::Runtime::Equipment
