/*
 * Turns short test literals into a stored equipment record and into the request messages a client
 * would send. A test fills a Loadout, Give writes it through Stored under the "equipment" key, the
 * test sends a message from one of the builders, and Held reads the same key back. The builders
 * touch no client and check nothing, so bad ids and states can be expressed as easily as good
 * ones.
 */
#pragma once
// Equipment requests and a stored loadout for forged-client tests. The
// shipped rows: 1001 SR weapon (attack, 2 lines), 1002 R helmet (HP, 1 line),
// 1003 N belt, 1004 SSR clothes (3 lines), 1005 UR ring (attack, 4 lines),
// 1006 R shoes; jewels 1 (attack) and 2 (HP) at level 1, 3 and 4 at level 2.
#include <cstdint>
#include <utility>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "tests/Tools/PlayServer/ForgedClient.h"

namespace PlayServer::Test::Equip {

using Msg = ::Client::ClientMessage;

// An aggregate that tests fill by position, as in {1, 1001}, or by name, so the member order is
// part of its use: named members must be given in this order.
struct Piece {
    std::int64_t uid;
    std::int32_t cid;
    int lines = 0;
    int locked = 0;  // the first lines locked
    bool lock = false;
    std::int64_t enhanceCost = 0;
    std::int32_t level = 0;
};
struct Jewel {
    std::int64_t uid;
    std::int32_t cid;
    bool worn = false;
    std::int32_t part = 0;
    std::int32_t index = 0;
};
struct Part {
    std::int32_t part;
    std::int32_t strength = 0;
    std::int32_t star = 0;
};
struct Loadout {
    std::vector<Piece> pieces = {};
    // The uid must match an entry of pieces, since Stored takes the part from that piece; a uid
    // with no match gives no suit row.
    std::vector<std::pair<std::int32_t, std::int64_t>> worn = {};  // (suit, uid)
    std::vector<Part> parts = {};
    std::vector<Jewel> jewels = {};
    std::int32_t resonance = 0;
    std::int32_t suit = 0;
};

// The part of each shipped row.
inline std::int32_t PartOf(std::int32_t cid) {
    // Works because the six rows are numbered in part order: 1001 gives 0 and 1005 gives 4.
    return cid - 1001;
}

// Worn pieces are written as suit rows alone; the iswear flag of a piece is left unset here.
inline ::Server::GetPlayerEquipDataResponse Stored(const Loadout& l) {
    ::Server::GetPlayerEquipDataResponse d;
    d.set_suitindex(l.suit);
    d.set_resonancelevel(l.resonance);
    for (const Piece& p : l.pieces) {
        auto* e = d.add_equipdatas();
        e->set_uid(p.uid);
        e->set_cid(p.cid);
        e->set_level(p.level);
        e->set_islock(p.lock);
        e->set_enhancelevelcost(p.enhanceCost);
        for (int i = 0; i < p.lines; ++i) {
            auto* line = e->add_secondattrs();
            // Lines all start as kind 1. A test that needs distinct kinds edits the returned
            // record before storing it.
            line->set_attrtype(1);
            line->set_index(i);
            // With lines = 4 and locked = 1, index 0 is locked and 1 to 3 are free.
            line->set_islock(i < p.locked);
        }
    }
    for (const auto& [suit, uid] : l.worn)
        for (const Piece& p : l.pieces)
            if (p.uid == uid) {
                auto* s = d.add_equipsuitdata();
                s->set_suitindex(suit);
                s->set_equipuid(uid);
                s->set_parttype(PartOf(p.cid));
            }
    for (const Part& p : l.parts) {
        auto* e = d.add_equippartinfodatas();
        e->set_parttype(p.part);
        e->set_strengthlevel(p.strength);
        e->set_awakelevel(p.star);
    }
    for (const Jewel& j : l.jewels) {
        auto* e = d.add_equipjewelinfodatas();
        e->set_uid(j.uid);
        e->set_cid(j.cid);
        e->set_iswear(j.worn);
        e->set_parttype(j.part);
        e->set_index(j.index);
    }
    return d;
}
inline void Give(ForgedClient& k, const Loadout& l) {
    k.SetRecord("equipment", Stored(l));
}
// Returns a copy by value, so bind it to a local before looping over one of its lists; the loop
// would not keep the temporary alive.
inline ::Server::GetPlayerEquipDataResponse Held(ForgedClient& k) {
    return k.Record<::Server::GetPlayerEquipDataResponse>("equipment");
}
// Every part at `star`, as the star limit reads them.
inline std::vector<Part> AllParts(std::int32_t star, std::int32_t strength = 0) {
    std::vector<Part> parts;
    // Parts 0 to 5 match what PartOf gives for rows 1001 to 1006. The braces follow Part's order,
    // strength before star, the reverse of the parameters.
    for (std::int32_t p = 0; p < 6; ++p) parts.push_back({p, strength, star});
    return parts;
}

inline Msg Wear(std::int64_t uid, std::int32_t part, std::int32_t suit) {
    Msg m;
    auto* r = m.mutable_equipwearrequest();
    r->set_uid(uid);
    r->set_waerpart(part);
    r->set_suitindex(suit);
    return m;
}
inline Msg SetSuit(std::int32_t suit) {
    Msg m;
    m.mutable_equipsetsuitindexrequest()->set_suitindex(suit);
    return m;
}
inline Msg LevelUp(std::int64_t uid) {
    Msg m;
    m.mutable_equipleveluprequest()->set_uid(uid);
    return m;
}
inline Msg LevelStar(std::int32_t part, std::int32_t item) {
    Msg m;
    m.mutable_equiplevelstarrequest()->set_parttype(part);
    m.mutable_equiplevelstarrequest()->set_costitemid(item);
    return m;
}
inline Msg Wash(std::int64_t uid) {
    Msg m;
    m.mutable_equipwashrequest()->set_uid(uid);
    return m;
}
inline Msg Lock(std::int64_t uid, bool lock) {
    Msg m;
    m.mutable_equiplockrequest()->set_uid(uid);
    m.mutable_equiplockrequest()->set_islock(lock);
    return m;
}
// Carries no wanted state, unlike Lock: sending the same message twice locks the line and then
// frees it.
inline Msg LineLock(std::int32_t uid, std::int32_t index) {
    Msg m;
    m.mutable_setequipsecondaryattrlockrequest()->set_equipuid(uid);
    m.mutable_setequipsecondaryattrlockrequest()->set_index(index);
    return m;
}
inline Msg Enhance(std::int64_t uid) {
    Msg m;
    m.mutable_equipenhancerequest()->set_equipuid(uid);
    return m;
}
inline Msg Decompose(const std::vector<std::int64_t>& uids) {
    Msg m;
    // An empty list never reaches the mutable call, so the message then carries no decompose
    // request.
    for (const std::int64_t u : uids) m.mutable_equipdecomposerequest()->add_uids(u);
    return m;
}
inline Msg Resonance() {
    Msg m;
    // Called for its side effect: it marks the empty request as present, and without it the
    // message would name no request.
    m.mutable_equipresonanceleveluprequest();
    return m;
}
inline Msg WearJewel(std::int32_t index, std::int64_t jewel, std::int64_t piece) {
    Msg m;
    auto* r = m.mutable_wearequipjewelrequest();
    r->set_wearindex(index);
    r->set_jeweluid(jewel);
    r->set_equipuid(piece);
    return m;
}
inline Msg UnWearJewel(std::int64_t jewel) {
    Msg m;
    m.mutable_unwearequipjewelrequest()->set_jeweluid(jewel);
    return m;
}
inline Msg Synthesis(std::int32_t kind) {
    Msg m;
    m.mutable_synthesisjewelrequest()->set_jewelattrtype(kind);
    return m;
}
inline Msg QuickWear() {
    Msg m;
    m.mutable_quickwearequiprequest();
    return m;
}
inline Msg Generate(std::int32_t cid, std::int32_t count) {
    Msg m;
    auto* g = m.mutable_equipgeneraterequest()->add_equipgeneratedatas();
    g->set_equipcid(cid);
    g->set_count(count);
    return m;
}

}  // namespace PlayServer::Test::Equip
