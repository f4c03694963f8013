#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "App/Runtime/Battle/Logic/Map/RoleGrid.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class RoleGridTest : public Vell::Test::EngineTest {};

// Roles spread over many cells, listed out of spatial order: the grid must
// give back exactly those in the box, in the list's order, and follow moves,
// list changes and body sizes without being told.
TEST_F(RoleGridTest, GivesTheRolesOfTheBoxInListOrderAndFollowsChanges) {
    std::vector<Role> roles(40);
    std::vector<Role*> list;
    for (int i = 0; i < 40; ++i) {
        roles[i].SetPosition({(i * 37) % 1000 - 500, (i * 53) % 600 - 300, 0}, false);
        roles[i].Radius = 10 + i % 3;
        list.push_back(&roles[(i * 7) % 40]);
    }
    const auto expected = [&](FP x0, FP y0, FP x1, FP y1) {
        std::vector<Role*> in;
        for (Role* r : list) {
            const TSVector& p = r->CurrPosition;
            if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) in.push_back(r);
        }
        return in;
    };
    RoleGrid grid;
    struct Box {
        int x0, y0, x1, y1;
    } boxes[] = {{-100, -100, 100, 100}, {-500, -300, 500, 300}, {-2000, -2000, -1000, -1000},
                 {0, 0, 0, 0},           {-37, -53, -37, -53},   {400, -300, 2000, 300}};
    const auto check = [&](const char* when) {
        ASSERT_TRUE(grid.Ready(list)) << when;
        for (const Box& b : boxes) {
            const std::vector<Role*> got = grid.Near(FP(b.x0), FP(b.y0), FP(b.x1), FP(b.y1));
            std::vector<Role*> near;
            // A superset is allowed; every role of the box must be there, in order.
            for (Role* r : got) {
                const TSVector& p = r->CurrPosition;
                if (p.x >= FP(b.x0) && p.x <= FP(b.x1) && p.y >= FP(b.y0) && p.y <= FP(b.y1))
                    near.push_back(r);
            }
            EXPECT_EQ(near, expected(FP(b.x0), FP(b.y0), FP(b.x1), FP(b.y1))) << when << " " << b.x0;
            for (std::size_t i = 1; i < got.size(); ++i) {
                const auto at = [&](Role* r) {
                    return std::find(list.begin(), list.end(), r) - list.begin();
                };
                EXPECT_LT(at(got[i - 1]), at(got[i])) << when;
            }
        }
    };
    check("built");
    roles[3].SetPosition({0, 0, 0}, false);  // into a box it was not in
    roles[5].SetPosition({5000, 5000, 0}, true);
    check("after moves");
    std::swap(list[0], list[39]);
    list.pop_back();
    check("after the list changed");
    EXPECT_EQ(grid.MaxRadius(), 12);
    // A body change reaches the grid with the next placement change.
    roles[9].Radius = 40;
    roles[9].SetPosition(roles[9].CurrPosition, false);
    ASSERT_TRUE(grid.Ready(list));
    EXPECT_EQ(grid.MaxRadius(), 40);
    // Coordinates near the number's range are left to the full scan.
    roles[1].SetPosition({FP::FromRaw(FP::Raw{1} << 61), FP::Zero, FP::Zero}, false);
    EXPECT_FALSE(grid.Ready(list));
}

}  // namespace
}  // namespace App::Runtime::Battle
