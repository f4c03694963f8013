/*
 * Checks class type ids from three sides: the runtime hash against fixed numbers, the generated
 * constants against fixed numbers, and the hash against the id stored with each record in
 * SchemaInfo.
 */
#include <gtest/gtest.h>

#include "App/Config/Gen/Records.h"
#include "App/Config/SchemaInfo.h"

namespace {

// Widens char by char without decoding, so it is right for ASCII names only.
std::u16string Utf16(const char* ascii) {
    return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii));
}

TEST(TypeId, HashOfTheClassNameWithoutPrefix) {
    struct Case {
        const char* name;
        std::int32_t id;
    };
    // "fly" can be worked by hand, multiplying by 31 and adding each character: (102 * 31 + 108) *
    // 31 + 121 = 101491. Longer names wrap around 32 bits, which is how negative ids arise. A
    // namespace is part of the name, joined by a dot.
    const Case cases[] = {
        {"fly", 101491},
        {"attackpoint", -650046392},
        {"Task.CostStick", 2025073562},
        {"Combat.FFSkillCfg", 463256653},
        {"FunctionCfg", -278622900},
        {"RangeValue", 169509460},
        {"Task.PassChapter", -2067340269},
        {"Talent.AddAttrToPet", -823174316},
    };
    for (const auto& c : cases) EXPECT_EQ(cfg::TypeIdOf(Utf16(c.name)), c.id) << c.name;
}

// The generated constants, including the misspelt class names, against the
// numbers the field tables quote.
TEST(TypeId, GeneratedClassesCarryTheQuotedIds) {
    struct Case {
        std::int32_t generated;
        std::int32_t quoted;
    };
    // No hash runs here: a class whose spelling is changed and regenerated gets another constant
    // and no longer matches its literal.
    const Case cases[] = {
        {cfg::item::Simple::kTypeId, -1846526707},
        {cfg::Role::AddAttr::kTypeId, 1564226746},
        {cfg::item::RewardInPools::kTypeId, -1455879224},
        {cfg::item::RewardInTable::kTypeId, -1452614721},
        {cfg::Chapter::GuaJiGain::kTypeId, 347247568},
        {cfg::Chapter::GuaJiGainRelayActivity::kTypeId, 6588112},
        {cfg::PriviligeDesData::kTypeId, -1552646265},
        {cfg::Shop::XinShangResItem::kTypeId, 1762594291},
        {cfg::Splite::kTypeId, -1811991381},
        {cfg::Gift::SilverNotEnoughCondition::kTypeId, 91196195},
        {cfg::Task::Login::kTypeId, 1867187648},
        {cfg::Combat::FFVerticalDefine::kTypeId, 350143819},
        {cfg::Combat::FFHeroCfg::kTypeId, 1172777680},
        {cfg::Combat::FFMonsterLootCfg::kTypeId, -61468708},
        {cfg::LogicServerCfg::kTypeId, -2029890429},
        {cfg::Items::ItemDropPoolCfg::kTypeId, -578709192},
    };
    for (const auto& c : cases) EXPECT_EQ(c.generated, c.quoted);
}

TEST(TypeId, EveryRecordAgreesWithTheRuntimeHash) {
    for (const auto& r : cfg::SchemaInfo::Records())
        EXPECT_EQ(cfg::TypeIdOf(Utf16(r.name)), r.typeId) << r.name;
}

}  // namespace
