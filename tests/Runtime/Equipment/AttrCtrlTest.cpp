/*
 * Checks how attribute contributions add up, first for one attribute and then for a ledger of
 * several. AttrCtrl keeps amounts under string keys, sums them, and runs its callbacks when it
 * recomputes. The fixture starts AllAttrsCtrl on three in-memory rows, where Attack names AttackP
 * in its BitKey and so takes it as a percent boost. Its tests follow values into the final figure,
 * the callbacks and the save form.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "App/Runtime/Equipment/AttrCtrl.h"

namespace App::Runtime::Equipment::Test {
namespace {

using cfg::Role::AttrType;

cfg::Role::AttrCfg Record(AttrType key, std::int32_t max = 0, AttrType bitKey = AttrType::NU) {
    cfg::Role::AttrCfg r;
    r.Key = key;
    r.MaxValue = max;
    r.BitKey = bitKey;
    r.Name = "名";
    return r;
}

TEST(AttrCtrlTest, ContributionsSumUnderTheCapAndAnExistingOneStopsAtZero) {
    const struct {
        std::int32_t max;
        std::int64_t expected;
    } caps[] = {{120, 120}, {0, 150}, {200, 150}};
    // The sum is 100 + 50 = 150: a cap of 120 cuts it to 120, 0 means no cap, and 200 is not
    // reached.
    for (const auto& c : caps) {
        const cfg::Role::AttrCfg record = Record(AttrType::Attack, c.max);
        AttrCtrl a(&record);
        a.AddValue("hero", 100, false);
        a.AddValue("pet", 50, true);
        EXPECT_EQ(a.Value(), c.expected) << "cap " << c.max;
    }
    const cfg::Role::AttrCfg record = Record(AttrType::Attack);
    AttrCtrl a(&record);
    a.AddValue("hero", 100, false);
    // "hero" already holds 100, so 100 - 300 stops at 0. "curse" is a new key and keeps its -300,
    // which makes the total 0 - 300 = -300.
    a.AddValue("hero", -300, false);
    a.AddValue("curse", -300, true);
    EXPECT_EQ(a.Attrs().at("hero"), 0);
    EXPECT_EQ(a.Attrs().at("curse"), -300);
    EXPECT_EQ(a.Value(), -300);
}

TEST(AttrCtrlTest, CallbacksRunOnRecomputeButNotForAnUnchangedSetOrAfterReset) {
    const cfg::Role::AttrCfg record = Record(AttrType::Attack);
    AttrCtrl a(&record);
    int calls = 0;
    const auto cb = std::make_shared<const std::function<void()>>([&] { ++calls; });
    a.RegisterOnValueChanged(cb);
    a.SetValue("hero", 10, true);
    a.SetValue("hero", 10, true);
    EXPECT_EQ(calls, 1);
    a.ResetByKey("absent", true);  // recomputes even without the key
    EXPECT_EQ(calls, 2);
    a.UnregisterOnValueChanged(cb);
    a.SetValue("hero", 11, true);
    EXPECT_EQ(calls, 2);
    a.RegisterOnValueChanged(cb);
    // Reset drops the registration made just above, so the next write changes the value without
    // raising the count.
    a.Reset();
    a.SetValue("hero", 12, true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(a.Value(), 12);
}

class AllAttrsCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The null entry is skipped: four entries give three attributes.
        ledger.Init({&attack, nullptr, &attackP, &hp});
        ledger.Init({&hp});  // a second start changes nothing
    }
    cfg::Role::AttrCfg attack = Record(AttrType::Attack, 0, AttrType::AttackP);
    cfg::Role::AttrCfg attackP = Record(AttrType::AttackP);
    cfg::Role::AttrCfg hp = Record(AttrType::HP);
    AllAttrsCtrl ledger;
};

TEST_F(AllAttrsCtrlTest, APercentBoostRaisesTheFinalValueAndTypesOutsideReadZero) {
    EXPECT_EQ(ledger.AllAttrs().size(), 3u);
    ledger.AddValue(AttrType::Attack, 1000, "base", true);
    ledger.SetValue(AttrType::AttackP, 25, "talent", true);
    // 1000 * (100 + 25) / 100 = 1250; the boost itself still reads as a plain 25.
    EXPECT_EQ(ledger.GetFinalAttrValue(AttrType::Attack), 1250);
    EXPECT_EQ(ledger.GetFinalAttrValue(AttrType::AttackP), 25);
    // CritRate was not in the Init list, so this add leaves no trace.
    ledger.AddValue(AttrType::CritRate, 5, "base", true);
    EXPECT_EQ(ledger.GetAttrValue(AttrType::CritRate), 0);
    EXPECT_EQ(ledger.GetAttrName(AttrType::CritRate), "");
    const cfg::Role::AddAttr need[] = {{AttrType::Attack, 1250}, {AttrType::HP, 1}};
    EXPECT_FALSE(ledger.CheckValueByList(need));
    // Cutting the span to one entry leaves out HP, which stands at 0. Attack needs 1250 and has
    // exactly that, so an equal value is enough.
    EXPECT_TRUE(ledger.CheckValueByList(std::span(need, 1)));
}

TEST_F(AllAttrsCtrlTest, ABoostCallbackHearsTheBoostingAttributeToo) {
    int calls = 0;
    const auto cb = std::make_shared<const std::function<void()>>([&] { ++calls; });
    ledger.RegisterOnValueChanged(AttrType::Attack, cb);
    ledger.AddValue(AttrType::AttackP, 5, "talent", true);
    ledger.AddValue(AttrType::Attack, 5, "talent", true);
    ledger.AddValue(AttrType::HP, 5, "talent", true);
    // Attack and its boost AttackP count once each; HP does not.
    EXPECT_EQ(calls, 2);
}

TEST_F(AllAttrsCtrlTest, TheSaveFormRestoresAsManyAttributesAsBothListsHold) {
    ledger.AddValue(AttrType::Attack, 70, "hero", true);
    AttrsSaveData saved;
    ledger.ToSaveData(saved);
    ASSERT_EQ(saved.AllRoleAttrsKey.size(), 3u);
    saved.AllRoleAttrsDetail.pop_back();  // lengths 3 and 2

    AllAttrsCtrl restored;
    restored.Init({&attack, &attackP, &hp});
    (*saved.AllRoleAttrsDetail[1])["x"] = 9;
    restored.UseSaveData(&saved);
    restored.UseSaveData(nullptr);
    // Entry 1 restores HP although Init listed AttackP second, so the saved order is not the Init
    // order. AttackP's detail was the one popped, and the null save wipes nothing.
    EXPECT_EQ(restored.GetAttrValue(AttrType::Attack), 70);
    EXPECT_EQ(restored.GetAttrValue(AttrType::HP), 9);
    EXPECT_EQ(restored.GetAttrValue(AttrType::AttackP), 0);
    ledger.ResetValue("hero", true);
    EXPECT_EQ(ledger.GetAttrValue(AttrType::Attack), 0);
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
