/*
 * Keeps one player's equipment in memory: pieces, jewels, the suits that wear them and the levels
 * of each part. The constructor loads the stored state and repairs it, the other methods change it
 * in memory, and nothing reaches the store until Save runs. Rolls come from one per-player stream
 * whose position is saved with the uid counters, so the order of calls decides which roll gets
 * which value. Newly made pieces and jewels are also copied aside, and ReportMade puts those
 * copies into the reply.
 */
#include "tools/playserver/Services/Armoury.h"

#include <algorithm>
#include <limits>
#include <set>
#include <sstream>
#include <utility>

#include "App/Config/Gen/TableClasses.h"

namespace PlayServer::Services {

namespace {

// The client keeps piece uids in 32 bits.
constexpr std::int64_t kLastPieceUid = std::numeric_limits<std::int32_t>::max();
constexpr int kMaxLines = 8;
// A day of minutes of a pool with a few boxes.
constexpr std::int64_t kMaxPoolTries = 10000;

}  // namespace

Armoury::Armoury(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables, std::int64_t userId)
    : store_(store), tables_(std::move(tables)), userId_(userId) {
    // A record that fails to parse may leave the message half filled, hence the Clear. The flag
    // then keeps Save from overwriting the stored bytes and stops new pieces and jewels from being
    // made.
    if (const auto data = store_.Record(userId_, Records::kEquipment.key);
        data && !state_.ParseFromString(*data)) {
        Log("player " + std::to_string(userId_) +
            ": the stored equipment does not decode; it is left as it is");
        state_.Clear();
        unreadable_ = true;
    }
    if (const auto counters = store_.Find(userId_, Records::kEquipCounters)) {
        std::istringstream in(*counters);
        std::int64_t piece = 0, jewel = 0;
        std::uint64_t taken = 0;
        // The three numbers are taken together or not at all; a short or garbled record leaves the
        // members at their initial values.
        if (in >> piece >> jewel >> taken) {
            nextPiece_ = std::max<std::int64_t>(piece, 1);
            nextJewel_ = std::max<std::int64_t>(jewel, 1);
            drawsTaken_ = taken;
        }
    }
    // The counters must stay above every uid in use, even if their record is missing or behind.
    // With a stored counter of 5 and a piece with uid 9, the next piece gets 10.
    for (const auto& p : state_.equipdatas()) nextPiece_ = std::max(nextPiece_, p.uid() + 1);
    for (const auto& j : state_.equipjewelinfodatas()) nextJewel_ = std::max(nextJewel_, j.uid() + 1);

    // A prepared account names its worn pieces by their flag alone: they
    // form suit 0. Stored entries that name no owned piece, a suit outside
    // the three or a part taken already are dropped.
    std::set<std::pair<std::int32_t, std::int32_t>> taken;
    ::google::protobuf::RepeatedPtrField<::App::EquipSuitInfoData> kept;
    // With no suit entries the worn flags are the only source; otherwise the entries decide and
    // the flags are worked out from them below.
    if (state_.equipsuitdata_size() == 0) {
        for (const auto& p : state_.equipdatas()) {
            const auto* row = p.iswear() ? Row(p) : nullptr;
            if (row == nullptr) continue;
            const auto part = static_cast<std::int32_t>(row->PartType);
            if (!taken.insert({0, part}).second) continue;
            auto* e = kept.Add();
            e->set_parttype(part);
            e->set_equipuid(p.uid());
            e->set_suitindex(0);
        }
    } else {
        for (const auto& e : state_.equipsuitdata()) {
            ::App::EquipInfoData* p = Piece(e.equipuid());
            const auto* row = p ? Row(*p) : nullptr;
            if (row == nullptr || e.suitindex() < 0 || e.suitindex() >= kSuits) continue;
            const auto part = static_cast<std::int32_t>(row->PartType);
            // The first entry for a suit and part wins. The same part in another suit is a
            // different key, so one piece may be worn in several suits.
            if (!taken.insert({e.suitindex(), part}).second) continue;
            auto* k = kept.Add();
            *k = e;
            // The part comes from the piece's table row, whatever the stored entry said.
            k->set_parttype(part);
        }
    }
    // Swapped in only after the loop, which still reads the old entries. The worn flags are
    // refreshed last because WornAnywhere looks at the new list.
    state_.mutable_equipsuitdata()->Swap(&kept);
    if (state_.suitindex() < 0 || state_.suitindex() >= kSuits) state_.set_suitindex(0);
    for (auto& p : *state_.mutable_equipdatas()) p.set_iswear(WornAnywhere(p.uid()));
}

// Counters are written even when the equipment record is unreadable; only that record is held
// back.
void Armoury::Save() {
    if (!unreadable_) store_.Save(userId_, Records::kEquipment, state_);
    // The draws go on from here after a restart: none is drawn twice.
    const std::uint64_t taken = draws_ ? draws_->Taken() : drawsTaken_;
    store_.Save(userId_, Records::kEquipCounters,
                std::to_string(nextPiece_) + " " + std::to_string(nextJewel_) + " " + std::to_string(taken));
}

// Created on first use and started at the saved position. Until then drawsTaken_ holds the count,
// which is why Save chooses between the two.
Draws& Armoury::Stream() {
    if (!draws_) draws_.emplace(store_.Seed(userId_), "equipment", drawsTaken_);
    return *draws_;
}

::App::EquipInfoData* Armoury::Piece(std::int64_t uid) {
    for (auto& p : *state_.mutable_equipdatas())
        if (p.uid() == uid) return &p;
    return nullptr;
}

::App::EquipJewelInfoData* Armoury::Jewel(std::int64_t uid) {
    for (auto& j : *state_.mutable_equipjewelinfodatas())
        if (j.uid() == uid) return &j;
    return nullptr;
}

const cfg::Equip::EquipItemCfg* Armoury::Row(const ::App::EquipInfoData& piece) const {
    return tables_ && tables_->Equips() ? tables_->Equips()->GetOrDefault(piece.cid()) : nullptr;
}

::App::EquipPartInfoData& Armoury::Part(std::int32_t part) {
    for (auto& p : *state_.mutable_equippartinfodatas())
        if (p.parttype() == part) return p;
    ::App::EquipPartInfoData* p = state_.add_equippartinfodatas();
    p->set_parttype(part);
    p->set_strengthlevel(0);
    p->set_awakelevel(0);
    p->set_levelstarenhanceratio(0);
    return *p;
}

// Returns 0 for an empty slot, so 0 can't serve as a piece uid; the counter starts from at least
// 1.
std::int64_t Armoury::WornIn(std::int32_t suit, std::int32_t part) const {
    for (const auto& e : state_.equipsuitdata())
        if (e.suitindex() == suit && e.parttype() == part) return e.equipuid();
    return 0;
}

bool Armoury::WornAnywhere(std::int64_t uid) const {
    for (const auto& e : state_.equipsuitdata())
        if (e.equipuid() == uid) return true;
    return false;
}

// Puts a piece into a slot, replacing what was there; uid 0 just empties it. The caller must pass
// the piece's own part, as it is not checked here.
void Armoury::SetSlot(std::int32_t suit, std::int32_t part, std::int64_t uid) {
    auto* entries = state_.mutable_equipsuitdata();
    std::int64_t before = 0;
    for (int i = 0; i < entries->size(); ++i)
        if (entries->Get(i).suitindex() == suit && entries->Get(i).parttype() == part) {
            before = entries->Get(i).equipuid();
            entries->DeleteSubrange(i, 1);
            break;
        }
    if (uid != 0) {
        auto* e = entries->Add();
        e->set_parttype(part);
        e->set_equipuid(uid);
        e->set_suitindex(suit);
        if (auto* p = Piece(uid)) p->set_iswear(true);
    }
    // The old entry is already gone, so this asks whether another suit still wears the piece. If
    // piece 7 is in suits 0 and 1 and piece 9 replaces it in suit 0, 7 stays marked as worn.
    if (before != 0 && before != uid)
        if (auto* p = Piece(before)) p->set_iswear(WornAnywhere(before));
}

void Armoury::RemovePieces(const std::vector<std::int64_t>& uids) {
    const std::set<std::int64_t> gone(uids.begin(), uids.end());
    auto* pieces = state_.mutable_equipdatas();
    // Runs backwards because a deletion shifts the later entries down, and a forward loop would
    // skip the one after it.
    for (int i = pieces->size() - 1; i >= 0; --i)
        if (gone.count(pieces->Get(i).uid())) pieces->DeleteSubrange(i, 1);
    // Out of every suit, not only the first that wears it.
    auto* entries = state_.mutable_equipsuitdata();
    for (int i = entries->size() - 1; i >= 0; --i)
        if (gone.count(entries->Get(i).equipuid())) entries->DeleteSubrange(i, 1);
}

int Armoury::LineCount(const cfg::Equip::EquipItemCfg& row) const {
    return std::clamp(row.SecondaryAttrCount, 0, kMaxLines);
}

// Weighted pick: the roll is scaled to the sum of the weights, then each weight is subtracted
// until it falls below zero. With weights 1 and 3 and a roll of 0.5, it starts at 2, goes to 1,
// then to -2, so the second kind wins. Returns 0 without using a draw when there is no table or no
// positive weight.
std::int32_t Armoury::RollLineKind() {
    const auto* table = tables_ ? tables_->EquipSecondaryAttrProbability() : nullptr;
    if (table == nullptr) return 0;
    double total = 0;
    for (const auto* r : table->DataList()) total += std::max(0.0f, r->Probability);
    if (total <= 0) return 0;
    double at = Unit() * total;
    std::int32_t last = 0;
    for (const auto* r : table->DataList()) {
        if (r->Probability <= 0) continue;
        last = static_cast<std::int32_t>(r->AttrType);
        at -= r->Probability;
        if (at < 0) return last;
    }
    // Reached only if the roll never fell below zero, for instance through rounding; the last kind
    // with a positive weight is then used.
    return last;
}

// Returns null and changes nothing when the piece can't be made. The cap here counts worn pieces
// too; the player's bag limit is left to the callers, who check it first.
const ::App::EquipInfoData* Armoury::MakePiece(std::int32_t cid) {
    const auto* row = tables_ && tables_->Equips() ? tables_->Equips()->GetOrDefault(cid) : nullptr;
    if (unreadable_ || row == nullptr || state_.equipdatas_size() >= kMaxPieces || nextPiece_ > kLastPieceUid)
        return nullptr;
    ::App::EquipInfoData* p = state_.add_equipdatas();
    p->set_uid(nextPiece_++);
    p->set_cid(cid);
    p->set_level(0);
    p->set_islock(false);
    p->set_iswear(false);
    p->set_suittype(0);
    p->set_enhancelevelcost(0);
    for (int i = 0; i < LineCount(*row); ++i) {
        auto* line = p->add_secondattrs();
        line->set_attrtype(RollLineKind());
        line->set_index(i);
        line->set_islock(false);
    }
    *madePieces_.add_equipdatas() = *p;
    return p;
}

const ::App::EquipJewelInfoData* Armoury::MakeJewel(std::int32_t cid) {
    const auto* row = tables_ && tables_->EquipJewel() ? tables_->EquipJewel()->GetOrDefault(cid) : nullptr;
    if (unreadable_ || row == nullptr || state_.equipjewelinfodatas_size() >= kMaxJewels) return nullptr;
    ::App::EquipJewelInfoData* j = state_.add_equipjewelinfodatas();
    j->set_uid(nextJewel_++);
    j->set_cid(cid);
    j->set_index(0);
    j->set_parttype(0);
    j->set_iswear(false);
    *madeJewels_.add_equipjewelinfodatas() = *j;
    return j;
}

double Armoury::Unit() {
    return Stream().Unit();
}

std::uint64_t Armoury::Below(std::uint64_t n) {
    return Stream().Below(n);
}

// Worn pieces take no room in the bag; one worn in several suits is still simply left out.
int Armoury::BagCount() const {
    int n = 0;
    for (const auto& p : state_.equipdatas()) n += WornAnywhere(p.uid()) ? 0 : 1;
    return n;
}

int Armoury::BagLimit() const {
    const cfg::Shop::PrivilegeCfg* row = PrivilegeRow(store_, tables_.get(), userId_);
    const int limit = row ? row->EquipContentLimit : 0;
    // A missing row or a limit of zero or less means the general cap applies, which is also the
    // ceiling for any larger limit.
    return limit > 0 ? std::min(limit, kMaxPieces) : kMaxPieces;
}

// Turns equipment items in the rewards into pieces and leaves the other rewards in the list. An
// equipment entry leaves the list whole, even if the bag fills up or the per-claim cap cuts it
// short. Without the tables the rewards stay untouched.
void Armoury::TakePieces(Rewards& rewards) {
    if (!tables_ || !tables_->Item() || !tables_->Equips()) return;
    Rewards rest;
    for (const auto& [id, count] : rewards) {
        const auto* item = tables_->Item()->GetOrDefault(id);
        // The catalogue row of the item: keyed by it, or naming it.
        const cfg::Equip::EquipItemCfg* row = tables_->Equips()->GetOrDefault(id);
        // Searched only when no row has the item's id as its key; the first row naming the item
        // wins.
        for (const auto* e : tables_->Equips()->DataList())
            if (row == nullptr && e->ItemID == id) row = e;
        if (item == nullptr || item->Type != kEquipItemType || row == nullptr) {
            rest.emplace_back(id, count);
            continue;
        }
        for (std::int64_t i = 0; i < std::min<std::int64_t>(count, kMaxDropsPerClaim); ++i)
            if (BagCount() >= BagLimit() || MakePiece(row->ID) == nullptr) break;
    }
    rewards = std::move(rest);
}

void Armoury::DrawIdle(const cfg::Chapter::ChapterRewardCfg& row, std::int64_t minutes) {
    DrawPools(row.HangUpEquipReward_Ref, row.HangUpJewelReward_Ref, minutes);
}

void Armoury::DrawPools(const cfg::Chapter::ChapterEquipPoolCfg* pieces,
                        const cfg::Chapter::ChapterJewelPoolCfg* jewels, std::int64_t minutes) {
    DrawPoolsOf(pieces, jewels, minutes);
}

void Armoury::DrawPools(const cfg::EliteChapterEquipPoolCfg* pieces,
                        const cfg::EliteChapterJewelPoolCfg* jewels, std::int64_t minutes) {
    DrawPoolsOf(pieces, jewels, minutes);
}

// Shared by both DrawPools overloads, whose pool types differ but have the same fields. A null
// pool is skipped, and pieces are drawn before jewels.
template <class PiecePool, class JewelPool>
void Armoury::DrawPoolsOf(const PiecePool* pieces, const JewelPool* jewels, std::int64_t minutes) {
    if (!tables_ || minutes <= 0) return;
    // Each box of each minute drops with the pool's probability.
    auto boxes = [&](float probability, std::int32_t perBox) {
        // For example, 60 minutes at 2 boxes make 120 tries. Each try uses one draw, and the loop
        // ends early once the drop cap is reached.
        const std::int64_t tries = std::min<std::int64_t>(minutes * std::max(perBox, 0), kMaxPoolTries);
        int n = 0;
        for (std::int64_t t = 0; t < tries && n < kMaxDropsPerClaim; ++t) n += Unit() < probability ? 1 : 0;
        return n;
    };
    if (const auto* pool = pieces; pool && tables_->Equips()) {
        // The number of boxes is settled first; the bag is then checked before each one, so boxes
        // left when it is full give nothing.
        for (int b = boxes(pool->Probability, pool->BoxCount); b > 0 && BagCount() < BagLimit(); --b) {
            double total = 0;
            for (const auto& g : pool->EquipPool) total += std::max(0.0f, g.Probability);
            if (total <= 0) break;
            double at = Unit() * total;
            const cfg::Chapter::ChapterEquipGain* gain = nullptr;
            // Same weighted pick as in RollLineKind, here choosing a quality and step rather than
            // a piece.
            for (const auto& g : pool->EquipPool) {
                if (g.Probability <= 0) continue;
                gain = &g;
                at -= g.Probability;
                if (at < 0) break;
            }
            std::vector<std::int32_t> fits;
            for (const auto* e : tables_->Equips()->DataList())
                if (gain && e->Quality == gain->Quality && e->Step == gain->Step) fits.push_back(e->ID);
            // This box is spent without a piece, and the next one rolls again.
            if (fits.empty()) {
                Log("equipment pool " + std::to_string(pool->ID) + " names a quality and step no piece has");
                continue;
            }
            // Every piece with the chosen quality and step is a candidate, picked by index from
            // the same stream.
            MakePiece(fits[Below(fits.size())]);
        }
    }
    if (const auto* pool = jewels; pool && tables_->EquipJewel()) {
        // Jewels don't count against the bag; MakeJewel applies their own cap and ignores an id
        // the table doesn't know.
        for (int b = boxes(pool->Probability, pool->BoxCount); b > 0; --b) {
            double total = 0;
            for (const auto& g : pool->JewelPool) total += std::max(0.0f, g.Probability);
            if (total <= 0) break;
            double at = Unit() * total;
            std::int32_t cid = 0;
            for (const auto& g : pool->JewelPool) {
                if (g.Probability <= 0) continue;
                cid = g.JewelID;
                at -= g.Probability;
                if (at < 0) break;
            }
            MakeJewel(cid);
        }
    }
}

// MergeFrom appends, so entries already in the reply stay. The copies are not cleared, and a
// second call on the same reply would list them twice.
void Armoury::ReportMade(::Server::ServerMessage& reply) const {
    if (madePieces_.equipdatas_size() > 0) reply.mutable_equipgenerateresponse()->MergeFrom(madePieces_);
    if (madeJewels_.equipjewelinfodatas_size() > 0)
        reply.mutable_equipjewelgenerateresponse()->MergeFrom(madeJewels_);
}

}  // namespace PlayServer::Services
