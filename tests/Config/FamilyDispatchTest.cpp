/*
 * Checks how a polymorphic value is read: a compact type id selects the subclass, and the subclass
 * then reads its own fields. The schema lists drive two of the tests, so a subclass added there is
 * covered without a change here. The third test uses bytes counted by hand, which do not depend on
 * the schema or the writer.
 */
#include <gtest/gtest.h>

#include "App/Config/Gen/Records.h"
#include "App/Config/SchemaInfo.h"
#include "App/Config/TableWriter.h"
#include "tests/Config/ConfigFixtures.h"

using ConfigTest::Hex;

namespace {

namespace S = cfg::SchemaInfo;

// A linear search by schema name. An unknown name throws, so a misspelt or missing record stops
// the test instead of yielding a made-up id.
std::int32_t TypeIdOfRecord(const std::string& name) {
    for (const auto& r : S::Records())
        if (name == r.name) return r.typeId;
    throw std::logic_error("no record " + name);
}

// Every subclass of every family: the reader picks it by its id and consumes
// exactly the fields the schema lists, with default and with random values.
TEST(FamilyDispatch, EverySubclassIsPickedByItsIdAndReadsExactlyItsFields) {
    ConfigTest::RowMaker maker(7);
    for (const auto& family : S::Families()) {
        for (const char* sub : family.subclasses) {
            for (int variant = 0; variant < 2; ++variant) {
                cfg::BlockWriter w;
                w.WriteInt(TypeIdOfRecord(sub));
                if (variant == 0)
                    ConfigTest::WriteDefault(w, sub);
                else
                    maker.Record(w, sub, 0, 1);
                const cfg::Bytes bytes = w.Take();
                cfg::TableBuffer b(bytes);
                std::unique_ptr<cfg::TableRecord> value = family.read(b);
                ASSERT_NE(value, nullptr) << sub;
                EXPECT_EQ(value->GetTypeId(), TypeIdOfRecord(sub)) << sub;
                EXPECT_EQ(b.Remaining(), 0)
                    << sub << " read " << b.Position() << " of " << bytes.size() << " bytes";
                // WriteFamily must put the type id back in front of the fields, as the comparison
                // covers the whole block.
                cfg::BlockWriter again;
                cfg::WriteFamily(again, value.get());
                EXPECT_EQ(again.Data(), bytes) << sub;
            }
        }
    }
}

TEST(FamilyDispatch, AnIdOutsideTheFamilyFails) {
    for (const auto& family : S::Families()) {
        // An id of another family's subclass is as foreign as a random one.
        for (std::int32_t id : {0, 12345, TypeIdOfRecord("item.Simple")}) {
            cfg::BlockWriter w;
            w.WriteInt(id);
            // A byte follows the id, so the block does not simply end there.
            w.WriteInt(0);
            cfg::TableBuffer b(w.Take());
            // Caught by hand and not with EXPECT_THROW, because the exception's detail is checked
            // too.
            try {
                family.read(b);
                ADD_FAILURE() << family.name << " read " << id;
            } catch (const cfg::TableFormatError& e) {
                EXPECT_EQ(e.Detail(), "") << family.name << " " << id;  // as a short read
            }
        }
    }
}

TEST(FamilyDispatch, HandCountedSubclassLengths) {
    struct Case {
        const char* what;
        const char* bytes;  // type id, then the fields
        std::int32_t id;
    };
    // Ids are compact ints as well: 91196195 is 0x56F8B23, below 2^28, and takes four bytes
    // beginning with E5, while a negative id takes F0 and four more.
    const Case cases[] = {
        // no fields: the id alone
        {"Gift.SilverNotEnoughCondition", "E5 6F 8B 23", 91196195},
        {"clone", "E5 A5 DD 5D", 94756189},
        // CreateWall: three ints, three floats, a string
        {"CreateWall", "F0 C8 6F A5 06 01 02 03 00 00 80 3F 00 00 00 40 00 00 40 40 02 68 69", -932207354},
    };
    for (const auto& c : cases) {
        cfg::TableBuffer b(Hex(c.bytes));
        std::unique_ptr<cfg::TableRecord> v;
        // Each family has its own static reader with its own result type. Release hands the object
        // over, and v then owns it through the common base.
        if (std::string_view(c.what) == "Gift.SilverNotEnoughCondition")
            v = cfg::Gift::GiftTouch::DeserializeGiftTouch(b).Release();
        else if (std::string_view(c.what) == "clone")
            v = cfg::ActionType::DeserializeActionType(b).Release();
        else
            v = cfg::ScatterType::DeserializeScatterType(b).Release();
        EXPECT_EQ(v->GetTypeId(), c.id) << c.what;
        EXPECT_EQ(b.Remaining(), 0) << c.what;
    }
}

}  // namespace
