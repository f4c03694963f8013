#pragma once
#include <cstdint>
#include <string>

namespace PlayServer::Test {

// The shipped design data with more for hero 1 than the starter content has:
// a talent slot whose steps open at stars 1 and 2 (talents 1, in battle only,
// and 2), an exclusive-skill slot whose levels open at hero levels 1 and 2
// (skills 11, 12), the skin 2 with three star rows (star 2: 5 of its shards,
// star 3: 8 of them and 10 diamonds; talent 2 from star 2 on) and the weapon 3
// without star rows. Written once per test process; the path of the file.
const std::string& HeroesDesignData();

namespace HeroesData {
inline constexpr std::int32_t kHero = 1;
inline constexpr std::int32_t kSkin = 2;
inline constexpr std::int32_t kWeapon = 3;
inline constexpr std::int32_t kDiamond = 2;
}  // namespace HeroesData

}  // namespace PlayServer::Test
