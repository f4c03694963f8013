#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

struct DaysHoursMinutes {
    std::int32_t Days = 0;
    std::int32_t Hours = 0;
    std::int32_t Minutes = 0;
};
// An upgrade duration: the low 32 bits as seconds, seconds dropped; a
// negative span keeps its sign in each part, as a time span's parts do.
DaysHoursMinutes UpgradeDuration(std::int64_t seconds);
// A time left: each part below 1 shows 0, so a passed end shows 0, 0, 0.
DaysHoursMinutes RemainingDuration(double seconds);

// "+{0}" for a main attribute; a secondary one is in hundredths of a
// percent, "+{0}%" with value / 100.
std::string VeinAttrText(bool isMainAttr, std::int64_t value);
// A realm bonus: value / 100 in single precision, one decimal with halves to
// even, in its shortest form: "+{0}%" (1000 "+10%", 1225 "+12.2%").
std::string RealmBonusText(std::int64_t value);

// The last record's Level, not the largest key; 0 for an empty table.
std::int32_t MaxPubicRegionLevel(const PubicRegionLevel& table);
std::int32_t MaxVeinRealm(const VeinRealm& table);

// A vein name's two gradient colours: entry 0, and entry 1 when there are
// two or more; empty texts for an empty list.
std::pair<std::string, std::string> VeinNameColours(const VeinQualityTypeCfg& quality);

// One quality's weights at a level and the next (the current list at the
// top; 0 past the end of a shorter next list), with the current level's sum.
struct QualityWeights {
    VeinTypeQuality Quality = VeinTypeQuality::VeinQuality1;
    std::int32_t CurrLevelWeight = 0;
    std::int32_t NextLevelWeight = 0;
    std::int64_t TotalRate = 0;  // wide: a sum of many weights
};
// One entry per index of the level's weight list; none without its row.
std::vector<QualityWeights> QualityOdds(const PubicRegionLevel& table, std::int32_t level);
// weight / total x 100 at most two decimals (half to even) with "%"; an
// all-zero list shows "0%".
std::string QualityRateText(std::int64_t weight, std::int64_t total);

// The everyday gift's price text: "已购买" once bought today, "免费" for a free
// gift, else the product's price "{0}元"; "" when the product is missing.
std::string VeinGiftPriceText(const VeinEveryDayGiftCfg& gift, std::int32_t boughtToday,
                              const VeinGiftReward& rewards, const Mall::Product& products);
// A gift is taken at most once a day, whatever its limit: only below 1.
inline bool VeinGiftTakable(std::int32_t boughtToday) {
    return boughtToday < 1;
}

// The experience bar: exp / NeedExpValue, 0 for a level without a row or a
// non-positive need.
float VeinExpFill(std::int64_t exp, const VeinLevelCfg* level);
// A realm promotes when the vein level and the highest passed elite chapter
// reach its two conditions.
bool RealmPromotable(const VeinRealmCfg& realm, std::int32_t veinLevel, std::int32_t elitePassed);
// The automatic-punch rate option: "{0}(经脉等级{1}级解锁)", the first row the
// rate alone.
std::string PunchRateLabel(const VeinPunchHoleRate& table, const VeinPunchHoleRateCfg& row);

}  // namespace cfg::Rules
