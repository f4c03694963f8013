/*
 * Puts the decoration system through replies with extreme stars and shards, unknown ids and
 * repeated records. One fault check serves the list, star-up and wear paths, and its flag tells
 * whether the reply carried a record that must now be held. Each path ends with a reset that
 * empties both decoration maps and puts the first looks back on the hero.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "tests/Runtime/Heroes/DecorationFixture.h"
#include "tests/Support/BadReplies.h"

namespace App::Runtime::Heroes::Test {
namespace {

using Oru::Test::BadReply;
using Oru::Test::Narrow;

// Skin 5 and weapon 6 (or ids of no decoration), stars and shards the case's count.
::Server::DecorationData BadRecord(const BadReply& c, int i) {
    // Even entries are skins and odd ones weapons, whether the id is known or not. Entry 0 is skin
    // 5 of type 1 and entry 1 is weapon 6 of type 2.
    const bool skin = i % 2 == 0;
    const std::int32_t id = c.unknownId ? Oru::Test::kUnknownId + i : (skin ? 5 : 6);
    // The stars are a 32-bit field and take the clamped count, while the shards take the full
    // 64-bit one.
    return Decoration(id, skin ? 1 : 2, Narrow(c.count), c.count);
}

using DecorationBadRepliesTest = DecorationTest;

TEST_F(DecorationBadRepliesTest, EveryApplyPathKeepsWhatItIsSentWithinBounds) {
    // `sent`: the case's first record is held as sent, unknown ids, negative
    // and top-exceeding stars included.
    auto faults = [this](const BadReply& c, bool sent) -> std::string {
        for (const auto* map : {&decorations->SkinDecorationDataDict, &decorations->WeaponDecorationDataDict})
            if (map->Count() > DecorationModel::kMaxPerKind) return "an unbounded decoration list";
        if (sent) {
            const ::Server::DecorationData want = BadRecord(c, 0);
            // Searching the skin map is enough, because record 0 has an even index and is
            // therefore a skin.
            const ::Server::DecorationData* held =
                decorations->SkinDecorationDataDict.Find(want.decorationid());
            if (!held) return fmt::format("decoration {} not kept", want.decorationid());
            if (held->star() != want.star() || held->debrisnum() != want.debrisnum())
                return fmt::format("decoration {} kept star {} shards {} of {} sent", want.decorationid(),
                                   held->star(), held->debrisnum(), c.count);
        }
        // A worn look is set only from a decoration's base record.
        const Hero* hero = model->Find(200001);
        // Id 1 is the look that the reset puts on, and 5 and 6 are the known decorations, so
        // another id could come just from the reply. The hero is read without a null check and
        // must therefore stay held, which is why the reset leaves the hero list alone.
        if (hero->Data.skinid() != 1 && hero->Data.skinid() != 5) return "an unknown worn skin";
        if (hero->Data.weaponid() != 1 && hero->Data.weaponid() != 6) return "an unknown worn weapon";
        // The readers of the model must not trip on what it kept.
        (void)system->GetDecorationDataByHeroIdAndType(200001, DecorationType::Clothes);
        (void)system->GetAttrValueByAttrType(AttrType::Attack);
        (void)heroes->GetHeroAnimationDataByHeroId(200001);
        // An empty text means no fault.
        return "";
    };
    auto reset = [this] {
        decorations->SkinDecorationDataDict.Clear();
        decorations->WeaponDecorationDataDict.Clear();
        Wear(1, 1);
    };
    const std::vector<Oru::Test::ApplyPath> paths = {
        {"the decoration list",
         [this](const BadReply& c) {
             ::Server::GetDecorationDataResponse r;
             for (int i = 0; i < c.entries; ++i)
                 for (int k = 0; k < c.copies; ++k) *r.add_datas() = BadRecord(c, i);
             system->OnGetDecorationData(r, true);
         },
         [faults](const BadReply& c) { return faults(c, true); }, reset},
        {"a star-up",
         [this](const BadReply& c) {
             ::Server::DecorationUpStarResponse r;
             *r.mutable_data() = BadRecord(c, 0);
             system->OnDecorationUpStarResponse(r);
         },
         [faults](const BadReply& c) { return faults(c, true); }, reset},
        {"a wear reply",
         [this](const BadReply& c) {
             ::Server::PutOnDecorationResponse r;
             // The count is used as the decoration id, so it may be negative or huge. The type
             // follows the parity of the entries: 4 gives type 1 and 3 gives type 2.
             r.set_id(c.unknownId ? Oru::Test::kUnknownId : Narrow(c.count));
             r.set_type(1 + static_cast<std::int32_t>(c.entries % 2));
             r.set_heroid(c.unknownId ? Oru::Test::kUnknownId : 200001);
             // This reply names a decoration without carrying its record, so its check passes
             // false and does not look for one in the maps.
             system->OnPutOnDecorationResponse(r);
         },
         [faults](const BadReply& c) { return faults(c, false); }, reset},
    };
    Oru::Test::ExpectBadRepliesBounded(paths);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
