#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "App/Config/Tables.h"
#include "App/Protobuf/Server.pb.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Draws.h"
#include "tools/playserver/Services/Service.h"

namespace cfg::Equip {
struct EquipItemCfg;
}
namespace cfg::Chapter {
struct ChapterRewardCfg;
struct ChapterEquipPoolCfg;
struct ChapterJewelPoolCfg;
}  // namespace cfg::Chapter
namespace cfg {
struct EliteChapterEquipPoolCfg;
struct EliteChapterJewelPoolCfg;
}  // namespace cfg

namespace PlayServer::Services {

// A player's equipment as the server keeps it: the login snapshot's shape,
// every suit's entries included, beside the uid counters and the player's
// draws of the player's equipment stream. Any service that hands out pieces
// or jewels makes them here, so every uid is new and every roll comes from
// the player's secret seed.
class Armoury {
public:
    // Pieces and jewels a player may hold; drops past it are not made.
    static constexpr int kMaxPieces = 500;
    static constexpr int kMaxJewels = 500;
    // One idle claim hands out at most this many of each.
    static constexpr int kMaxDropsPerClaim = 10;
    static constexpr int kSuits = 3;
    static constexpr int kParts = 6;
    // The item type of an equipment item, which is made a piece when granted.
    static constexpr std::int32_t kEquipItemType = 6;

    Armoury(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables, std::int64_t userId);

    // A stored record that does not decode: nothing is made or saved over
    // it, so a damaged record stays as it was for repair.
    bool Unreadable() const { return unreadable_; }
    ::Server::GetPlayerEquipDataResponse& State() { return state_; }
    // Writes the state, counters and draws taken back; inside the caller's
    // transaction when there is one. An unreadable state is left as it was,
    // its counters are not.
    void Save();

    ::App::EquipInfoData* Piece(std::int64_t uid);
    ::App::EquipJewelInfoData* Jewel(std::int64_t uid);
    const cfg::Equip::EquipItemCfg* Row(const ::App::EquipInfoData& piece) const;
    // The part record, made (zeroed) when the player has none yet.
    ::App::EquipPartInfoData& Part(std::int32_t part);
    // The piece worn on `part` in `suit`, 0 when none.
    std::int64_t WornIn(std::int32_t suit, std::int32_t part) const;
    bool WornAnywhere(std::int64_t uid) const;
    // Puts the piece on (or, with 0, clears) the slot and keeps every piece's
    // worn flag equal to whether some suit wears it.
    void SetSlot(std::int32_t suit, std::int32_t part, std::int64_t uid);
    void RemovePieces(const std::vector<std::int64_t>& uids);

    // A new piece of the catalogue row with its secondary lines rolled; none
    // when the row is unknown or the bag is full.
    const ::App::EquipInfoData* MakePiece(std::int32_t cid);
    const ::App::EquipJewelInfoData* MakeJewel(std::int32_t cid);
    // Rolls a line kind by the design data's weights; NU when it has none.
    std::int32_t RollLineKind();
    // The number of lines a piece of this quality opens.
    int LineCount(const cfg::Equip::EquipItemCfg& row) const;

    // The pieces no suit wears, each once, and how many drops may fill:
    // the privilege's equipment bag limit.
    int BagCount() const;
    int BagLimit() const;

    // A draw in [0, 1) and one in [0, n), from the player's equipment stream.
    double Unit();
    std::uint64_t Below(std::uint64_t n);

    // Takes the equipment item ids out of `rewards` and makes pieces of them.
    void TakePieces(Rewards& rewards);
    // A chapter's pools for `minutes`: each box of a minute drops with p, at most
    // kMaxDropsPerClaim of each; the idle claim's pools or the battle's.
    void DrawPools(const cfg::Chapter::ChapterEquipPoolCfg* pieces,
                   const cfg::Chapter::ChapterJewelPoolCfg* jewels, std::int64_t minutes);
    void DrawPools(const cfg::EliteChapterEquipPoolCfg* pieces, const cfg::EliteChapterJewelPoolCfg* jewels,
                   std::int64_t minutes);
    void DrawIdle(const cfg::Chapter::ChapterRewardCfg& row, std::int64_t minutes);

    // What this unit made, for the reply's pushes.
    void ReportMade(::Server::ServerMessage& reply) const;

private:
    template <class PiecePool, class JewelPool>
    void DrawPoolsOf(const PiecePool* pieces, const JewelPool* jewels, std::int64_t minutes);
    // The stream, its seed read at the first draw.
    Draws& Stream();

    PlayerStore& store_;
    std::shared_ptr<const cfg::Tables> tables_;
    std::int64_t userId_;
    ::Server::GetPlayerEquipDataResponse state_;
    std::int64_t nextPiece_ = 1;
    std::int64_t nextJewel_ = 1;
    std::uint64_t drawsTaken_ = 0;
    std::optional<Draws> draws_;
    bool unreadable_ = false;
    ::Server::EquipGenerateResponse madePieces_;
    ::Server::EquipJewelGenerateResponse madeJewels_;
};

}  // namespace PlayServer::Services
