/*
 * Supplies what tests of the equipment screens share: design tables, server messages, frame
 * stepping and a check of the log. A test class derives from the fixture, builds a player's
 * equipment response with the static helpers, advances the engine by whole frames and then looks
 * up the view it wants to inspect. The tables refer to each other by plain numbers, so an id
 * changed in one list must change in the others too. The engine log is shared state: it is emptied
 * at the end of set-up and read first in tear-down, so it covers just the test body.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Equipment/EquipEvents.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Runtime/Equipment/EquipFixture.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"

namespace App::Runtime::Equipment::Test {

inline ::Server::ServerMessage FailedReply() {
    ::Server::ServerMessage m;
    // The error code is the sole thing set, so a handler that receives this reply finds no payload
    // in it.
    m.mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
    return m;
}

// The equipment design data of EquipWorld with item names, percentage
// attributes, jewel slots opened at steps 1 to 4, secondary slots opened by
// quality, and an attack suit; the screens over the shipped prefabs.
class EquipViewWorld : public EquipWorld {
protected:
    void SetUp() override {
        EquipWorld::SetUp();
        Oru::Test::UseShippedScreens();
        // Cleared last, so that messages logged while the world and the screens are prepared don't
        // count against the test.
        Vell::Log::ClearEntries();
    }
    // Fails the test for each entry that is an error or whose text contains "not found", whatever
    // its level. ADD_FAILURE doesn't stop the function, so one run reports all such entries and
    // the base tear-down still happens. Reading the log before that call keeps its messages out of
    // the check.
    void TearDown() override {
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
                ADD_FAILURE() << e.text;
        EquipWorld::TearDown();
    }

    // Each table is built as rows, serialised and stored under its block name. The assignment
    // replaces a block already stored under that name and leaves the others in the map alone.
    void Tables(std::map<std::string, cfg::Bytes>& blocks) override {
        struct Attr {
            AttrType key;
            const char* name;
            int percent;
        };
        std::vector<cfg::Role::AttrCfg> attrs;
        for (const Attr& a : {Attr{AttrType::Attack, "攻击", 0}, Attr{AttrType::HP, "生命", 0},
                              Attr{AttrType::CritRate, "暴击", 1}, Attr{AttrType::GJSYP, "挂机金币", 1}}) {
            auto& r = attrs.emplace_back();
            // The size is read after the row was added, so ids start at 1: Attack gets 1 and GJSYP
            // gets 4.
            r.ID = static_cast<std::int32_t>(attrs.size());
            r.Key = a.key;
            r.Name = a.name;
            r.IsPercentage = a.percent;
        }
        blocks[cfg::Role::Attr::kBlockName] = cfg::WriteTable(attrs);

        std::vector<cfg::Items::ItemCfg> items;
        const auto item = [&](std::int32_t id, const char* name, cfg::TypeQuality q) {
            auto& r = items.emplace_back();
            r.ID = id;
            r.Name = name;
            r.Quality = q;
        };
        item(2101, "青锋剑", cfg::TypeQuality::SR);
        item(2301, "赤霄", cfg::TypeQuality::UR);
        item(2601, "玉佩", cfg::TypeQuality::SR);
        item(3501, "攻击宝石", cfg::TypeQuality::R);
        item(3502, "生命宝石", cfg::TypeQuality::R);
        item(3510, "攻击宝石十级", cfg::TypeQuality::UR);
        item(100001, "金币", cfg::TypeQuality::N);
        item(100060, "洗练石", cfg::TypeQuality::R);
        blocks[cfg::Items::Item::kBlockName] = cfg::WriteTable(items);

        // EquipWorld's six rows, with items and secondary slots.
        struct Row {
            // An item of 0 marks a piece without a row in the item table above; the other values
            // must match an id there.
            std::int32_t id, item;
            EquipPartType part;
            std::int32_t step;
            cfg::TypeQuality quality;
            AttrType main;
            std::int32_t lines, jewels;
        };
        std::vector<cfg::Equip::EquipItemCfg> rows;
        // The rows differ on purpose-relevant columns: 1601 alone has a percentage main attribute,
        // 1301 alone takes a single jewel, and 1501 has no secondary lines. The line count is set
        // per row and can differ from the quality's unlock count below: 1101 is SR with 3 lines,
        // while SR unlocks 2.
        for (const Row& r :
             {Row{1101, 2101, EquipPartType::PartOne, 3, cfg::TypeQuality::SR, AttrType::Attack, 3, 2},
              Row{1201, 0, EquipPartType::PartTwo, 3, cfg::TypeQuality::SSR, AttrType::HP, 3, 2},
              Row{1301, 2301, EquipPartType::PartThree, 3, cfg::TypeQuality::UR, AttrType::Attack, 4, 1},
              Row{1401, 0, EquipPartType::PartFour, 3, cfg::TypeQuality::R, AttrType::HP, 1, 2},
              Row{1501, 0, EquipPartType::PartFive, 4, cfg::TypeQuality::N, AttrType::Attack, 0, 2},
              Row{1601, 2601, EquipPartType::PartSix, 4, cfg::TypeQuality::SR, AttrType::CritRate, 2, 2}}) {
            auto& c = rows.emplace_back();
            c.ID = r.id;
            c.ItemID = r.item;
            c.PartType = r.part;
            c.Step = r.step;
            c.Quality = r.quality;
            c.MainAttrType = r.main;
            c.SecondaryAttrCount = r.lines;
            c.WearJewelCount = r.jewels;
            c.DisassembleGainItem.Id = 100030;
            c.DisassembleGainItem.Num = 10;
        }
        blocks[cfg::Equip::Equips::kBlockName] = cfg::WriteTable(rows);

        std::vector<cfg::Equip::EquipJewelCfg> jewels(3);
        const std::tuple<std::int32_t, std::int32_t, AttrType, std::int64_t, std::int32_t> jewelRows[] = {
            {501, 3501, AttrType::Attack, 120, 1},
            {502, 3502, AttrType::HP, 1300, 1},
            {510, 3510, AttrType::Attack, 9000, 10}};
        for (std::size_t i = 0; i < 3; ++i) {
            // The tie assigns by position, so its fields must keep the order of the tuple: the
            // last row gives ID 510, item 3510, Attack, 9000 and level 10.
            std::tie(jewels[i].ID, jewels[i].Itemid, jewels[i].AttrType, jewels[i].AttrValue,
                     jewels[i].Level) = jewelRows[i];
        }
        blocks[cfg::Equip::EquipJewel::kBlockName] = cfg::WriteTable(jewels);

        std::vector<cfg::Equip::EquipJewelWearConditionCfg> wear(4);
        // Count and step rise together, from one jewel at step 1 to four at step 4. The pieces
        // above are of step 3 or 4, so both sides of the last condition occur.
        for (int i = 0; i < 4; ++i) {
            wear[i].WearCount = i + 1;
            wear[i].Step = i + 1;
        }
        blocks[cfg::Equip::EquipJewelWearCondition::kBlockName] = cfg::WriteTable(wear);

        std::vector<cfg::Equip::EquipSecondAttrConditionCfg> second;
        const std::tuple<cfg::TypeQuality, std::int32_t, const char*> secondRows[] = {
            {cfg::TypeQuality::N, 0, "普通"},
            {cfg::TypeQuality::R, 1, "精良"},
            {cfg::TypeQuality::SR, 2, "稀有"},
            {cfg::TypeQuality::SSR, 3, "史诗"},
            {cfg::TypeQuality::UR, 4, "传说"}};
        for (const auto& [q, n, name] : secondRows) {
            auto& r = second.emplace_back();
            r.Quality = q;
            r.UnlockCount = n;
            r.QualityName = name;
        }
        blocks[cfg::Equip::EquipSecondAttrCondition::kBlockName] = cfg::WriteTable(second);

        std::vector<cfg::Equip::EquipSuitDataCfg> suits(1);
        suits[0].SuitType = cfg::EquipSuitType::AttackSuit;
        suits[0].Name = "战神";
        blocks[cfg::Equip::EquipSuitData::kBlockName] = cfg::WriteTable(suits);
    }

    // Index and part are written even for a jewel that isn't worn, so the defaults leave it with
    // index 0 and PartOne.
    static ::App::EquipJewelInfoData Jewel(std::int64_t uid, std::int32_t cid, bool worn = false,
                                           std::int32_t index = 0,
                                           EquipPartType part = EquipPartType::PartOne) {
        ::App::EquipJewelInfoData j;
        j.set_uid(uid);
        j.set_cid(cid);
        j.set_iswear(worn);
        j.set_index(index);
        j.set_parttype(static_cast<std::int32_t>(part));
        return j;
    }
    // Appends an entry for suit index 0 without looking for an earlier one; two calls leave two
    // entries.
    static void Wear(::Server::GetPlayerEquipDataResponse& data, std::int64_t uid) {
        auto* s = data.add_equipsuitdata();
        s->set_suitindex(0);
        s->set_equipuid(uid);
    }
    // The returned entry belongs to the response, so a test can go on filling it but must not
    // delete it or use it after the response is gone.
    static ::App::EquipPartInfoData* Part(::Server::GetPlayerEquipDataResponse& data, EquipPartType part,
                                          std::int32_t strength, std::int32_t awake) {
        auto* p = data.add_equippartinfodatas();
        p->set_parttype(static_cast<std::int32_t>(part));
        p->set_strengthlevel(strength);
        p->set_awakelevel(awake);
        return p;
    }
    // Each step is a fixed 1/60 second, so the default of 30 advances about half a second of
    // engine time however long the test really takes. Zero or less runs no frame.
    static void Frames(int n = 30) {
        for (int i = 0; i < n; ++i) Vell::Engine::Step(1.0f / 60.0f);
    }
    template <class V>
    static std::shared_ptr<V> Opened() {
        // The lookup goes by type alone and its result is passed on unchecked, so a test should
        // assert the pointer before using it.
        return Oru::Core::UI::UIManager::Instance()->GetSingletonView<V>();
    }
};

}  // namespace App::Runtime::Equipment::Test
