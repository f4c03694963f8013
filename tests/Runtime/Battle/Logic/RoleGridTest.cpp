#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Map/RoleGrid.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class RoleGridTest : public Vell::Test::EngineTest {};

struct Box {
    int x0, y0, x1, y1;
};

bool Within(const Role* r, const Box& b) {
    const TSVector& p = r->CurrPosition;
    return p.x >= FP(b.x0) && p.x <= FP(b.x1) && p.y >= FP(b.y0) && p.y <= FP(b.y1);
}

// The grid's answer must be the full scan's: the list's roles within the
// box, in the list's order (or none, and the caller scans the whole list).
void ExpectSameAsFullScan(const std::vector<Role*>* got, const std::vector<Role*>& list, const Box& b,
                          const std::string& when) {
    if (got == nullptr) return;
    std::vector<Role*> full;
    for (Role* r : list)
        if (Within(r, b)) full.push_back(r);
    EXPECT_EQ(*got, full) << when << " box " << b.x0 << "," << b.y0;
}

// Open ground may be claimed only where the full scan finds none of the list.
void ExpectEmptyOnlyWhereNone(RoleGrid& grid, const RoleList& list, const Box& b, const std::string& when) {
    if (!grid.NoneWithin(list, FP(b.x0), FP(b.y0), FP(b.x1), FP(b.y1))) return;
    for (const Role* r : list) EXPECT_FALSE(Within(r, b)) << when << " box " << b.x0 << "," << b.y0;
}

// Every role's own ground holds it: its cell is never told open.
void ExpectEveryRoleSeen(RoleGrid& grid, const RoleList& list, const std::string& when) {
    for (const Role* r : list) {
        const TSVector& p = r->CurrPosition;
        EXPECT_FALSE(grid.NoneWithin(list, p.x, p.y, p.x, p.y))
            << when << " role at " << p.x.AsInt() << "," << p.y.AsInt();
    }
}

// A crowd over many cells, listed out of spatial order in a role list and an
// alive list of part of it: after every kind of change the grid must give
// exactly the full scan's roles of each box, in the list's order, by list
// and by side, without being rebuilt from every position.
TEST_F(RoleGridTest, GivesTheFullScansRolesInListOrderThroughMovesAndListChanges) {
    constexpr int kRoles = 60;
    std::vector<Role> roles(kRoles);
    RoleList all, alive;
    for (int i = 0; i < kRoles; ++i) {
        roles[i].SetPosition({(i * 37) % 1000 - 500, (i * 53) % 600 - 300, 0}, false);
        roles[i].Radius = 10 + i % 3;
        roles[i].Side = i % 3 == 0 ? cfg::SideType::Friend : cfg::SideType::Enemy;
        all.push_back(&roles[(i * 7) % kRoles]);
        if (i % 3 != 0) alive.push_back(&roles[(i * 11) % kRoles]);
    }
    RoleGrid grid({&all, &alive});
    RoleList saved;
    const Box boxes[] = {{-100, -100, 100, 100}, {-500, -300, 500, 300},   {-2000, -2000, -1000, -1000},
                         {0, 0, 0, 0},           {-37, -53, -37, -53},     {400, -300, 2000, 300},
                         {-600, 250, -200, 900}, {-740, -500, -650, -450}, {-120, -60, -20, 40}};
    const auto check = [&](const std::string& when) {
        ASSERT_TRUE(grid.Ready()) << when;
        for (const Box& b : boxes) {
            ExpectSameAsFullScan(grid.Near(all, FP(b.x0), FP(b.y0), FP(b.x1), FP(b.y1)), all.Items(), b,
                                 when + " all");
            ExpectSameAsFullScan(grid.Near(alive, FP(b.x0), FP(b.y0), FP(b.x1), FP(b.y1)), alive.Items(), b,
                                 when + " alive");
            ExpectEmptyOnlyWhereNone(grid, all, b, when + " all");
            ExpectEmptyOnlyWhereNone(grid, alive, b, when + " alive");
            for (cfg::SideType side : {cfg::SideType::Enemy, cfg::SideType::Friend}) {
                std::vector<Role*> ofSide;
                for (Role* r : all)
                    if (r->Side == side) ofSide.push_back(r);
                EXPECT_EQ(grid.OfSide(side), ofSide) << when;
                ExpectSameAsFullScan(grid.NearOfSide(side, FP(b.x0), FP(b.y0), FP(b.x1), FP(b.y1)), ofSide, b,
                                     when + " side");
            }
        }
        ExpectEveryRoleSeen(grid, all, when);
        // A small box near roles is answered from the grid, not left to the full scan.
        EXPECT_NE(grid.Near(all, FP(-100), FP(-100), FP(100), FP(100)), nullptr) << when;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"built", [] {}},
        {"moved into a box",
         [&] {
             roles[3].SetPosition({0, 0, 0}, false);
         }},
        {"moved beyond the cells",
         [&] {
             roles[5].SetPosition({5000, 5000, 0}, true);
         }},
        {"a crowd walked off",
         [&] {
             for (int i = 0; i < kRoles; i += 2) roles[i].SetPosition({1500 + i, 700 + i, 0}, false);
         }},
        {"erased and added",
         [&] {
             Role* r = all[4];
             all.erase(all.begin() + 4);
             all.push_back(r);
             alive.pop_back();
         }},
        {"sorted",
         [&] { all.StableSort([](const Role* a, const Role* b) { return a->Radius < b->Radius; }); }},
        {"copied, then shortened",
         [&] {
             saved = all;
             all.pop_back();
         }},
        // An assignment is a change like any other, with no other list changing.
        {"restored from the copy", [&] { all = saved; }},
        {"side changed", [&] { roles[7].Side = cfg::SideType::Friend; }},
        {"recycled",
         [&] {
             roles[9].Element::Recycle();
             roles[9].SetPosition({0, 0, 0}, false);
         }},
        {"listed twice", [&] { alive.push_back(alive[0]); }},  // alive is then scanned whole
    };
    // Open ground inside the cells' margin, away from every role, is told
    // empty from its cells alone.
    ASSERT_TRUE(grid.Ready());
    EXPECT_TRUE(grid.NoneWithin(all, FP(-740), FP(-500), FP(-650), FP(-450)));
    for (const auto& step : steps) {
        step.change();
        check(step.what);
    }
}

// A field more than a word of cells wide (200 roles in ten clusters along a
// line, about 80 cells of 64 units): a row's cells span two words, and the
// boxes reading both, or a role at either side of a word's edge, are told as
// on a narrow field, as the clusters walk along, across the words' edges and
// off the cells.
TEST_F(RoleGridTest, TellsOpenGroundAcrossTheWordsOfAWideField) {
    constexpr int kRoles = 200, kCluster = 20, kApart = 500;
    std::vector<Role> roles(kRoles);
    RoleList all;
    for (int i = 0; i < kRoles; ++i) {
        roles[i].Radius = 10;
        all.push_back(&roles[i]);
    }
    const auto walk = [&](int by) {
        for (int i = 0; i < kRoles; ++i)
            roles[i].SetPosition({(i / kCluster) * kApart + (i % kCluster) * 10 + by, 0, 0}, false);
    };
    walk(0);
    RoleGrid grid({&all});
    for (const int by : {0, 7, 33, 64, 130, 4000}) {
        const std::string when = "walked " + std::to_string(by);
        walk(by);
        ASSERT_TRUE(grid.Ready()) << when;
        ExpectEveryRoleSeen(grid, all, when);
        for (int x = -600 + by; x < 10 * kApart + 600 + by; x += 23) {
            for (const int width : {0, 50, 200, 600}) {
                ExpectEmptyOnlyWhereNone(grid, all, {x, -100, x + width, 100}, when);
            }
        }
        // The middle of each gap between clusters, a cell and more from
        // either: open ground whose cells are read, within the roles' extent.
        for (int c = 0; c + 1 < kRoles / kCluster; ++c) {
            const int x0 = c * kApart + 190 + by + 65, x1 = (c + 1) * kApart + by - 65;
            EXPECT_TRUE(grid.NoneWithin(all, FP(x0), FP(-100), FP(x1), FP(100))) << when << " gap " << c;
        }
    }
}

TEST_F(RoleGridTest, FollowsBodiesAndLeavesUnplaceableCrowdsToTheFullScan) {
    std::vector<Role> roles(20);
    RoleList all;
    for (int i = 0; i < 20; ++i) {
        roles[i].SetPosition({i * 10, 0, 0}, false);
        roles[i].Radius = 10 + i % 3;
        all.push_back(&roles[i]);
    }
    RoleGrid grid({&all});
    ASSERT_TRUE(grid.Ready());
    EXPECT_EQ(grid.MinRadius(), 10);
    EXPECT_EQ(grid.MaxRadius(), 12);
    // A body change reaches the grid with its placement change.
    roles[9].Radius = 40;
    roles[9].NotePlacementChange();
    EXPECT_EQ(grid.MaxRadius(), 40);
    // Coordinates near the number's range are left to the full scan.
    roles[1].SetPosition({FP::FromRaw(FP::Raw{1} << 61), FP::Zero, FP::Zero}, false);
    EXPECT_FALSE(grid.Ready());
    EXPECT_EQ(grid.Near(all, FP(0), FP(0), FP(10), FP(10)), nullptr);
    EXPECT_FALSE(grid.NoneWithin(all, FP(-500), FP(-500), FP(-400), FP(-400)));
    roles[1].SetPosition({10, 0, 0}, false);
    EXPECT_TRUE(grid.Ready());
}

// A scan may skip every role only while each body's height range (from the
// feet up by the radius, without design data) misses it; a role raised by a
// height change alone must be met at its new height.
TEST_F(RoleGridTest, TellsWhenAHeightRangeMissesEveryBody) {
    std::vector<Role> roles(20);
    RoleList all, none;
    for (int i = 0; i < 20; ++i) {
        roles[i].SetPosition({i * 10, 0, 0}, false);
        roles[i].Radius = 10 + i % 3;  // tops at 10 to 12
        all.push_back(&roles[i]);
    }
    RoleGrid grid({&all});
    ASSERT_TRUE(grid.Ready());
    const struct {
        int low, high;
        bool misses;
    } ranges[] = {{13, 50, true}, {-5, -1, true}, {12, 20, false}, {-3, 0, false}, {5, 6, false}};
    for (const auto& r : ranges) {
        EXPECT_EQ(grid.HeightsMiss(all, FP(r.low), FP(r.high)), r.misses) << r.low << ".." << r.high;
    }
    EXPECT_FALSE(grid.HeightsMiss(none, FP(13), FP(50))) << "a list the grid does not hold";
    roles[4].SetHeight(FP(100), false);
    EXPECT_FALSE(grid.HeightsMiss(all, FP(105), FP(106)));
    EXPECT_TRUE(grid.HeightsMiss(all, FP(112), FP(120)));  // its top is 111
}

}  // namespace
}  // namespace App::Runtime::Battle
