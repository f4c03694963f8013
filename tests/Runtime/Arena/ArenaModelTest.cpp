/*
 * Checks how ArenaModel turns server replies into its state and how its queries read that state
 * back. Tests build protobuf replies or set fields directly, pass them to the fixture's model,
 * then compare fields and query results. Much of the state concerns the battle pass: a map from
 * pass row to a bit mask of claimed rewards, keyed by the table's rows and not by the reply, plus
 * two flags for bought tiers. Table-driven tests reuse one model, so a case has to set whatever an
 * earlier case could have left behind. The closing test pins which oversized or out-of-range
 * values are kept, clamped or cut.
 */
#include <limits>
#include <string>
#include <vector>

#include "App/Runtime/Common/ReplyLists.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Arena/ArenaFixture.h"

namespace App::Runtime::Arena::Test {
namespace {

using ArenaModelTest = ArenaTest;

// Returns the keys in ascending order, because std::map iterates sorted, so the result can be
// compared with a literal vector.
std::vector<std::int32_t> Keys(const std::map<std::int32_t, std::int32_t>& m) {
    std::vector<std::int32_t> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}

TEST_F(ArenaModelTest, LoginRecordGivesTheStartState) {
    ::Server::GetPlayerArenaInfoDataResponse r;
    r.set_arenaid(77);
    r.set_serverid(3);
    r.set_dayrank(5);
    r.set_weekrank(12);
    r.add_cheatspreparedatas(4);
    r.add_skillpreparedatas(9);
    auto* gold = r.add_dailyrewards();
    gold->set_id(kGold);
    gold->set_num(300);
    r.set_weekresetrecordtime(kMonday + kDay);
    r.set_tokenchallengecount(12);
    // Token 1 is left unset and so reads false; the checks below show that unlocking token 2 does
    // not carry over to it.
    r.set_token2isunlock(true);
    *r.add_tokenrewardstates() = Mask(1, 1);
    *r.add_tokenrewardstates() = Mask(2, 7);
    *r.add_tokenrewardstates() = Mask(999, 3);
    model->InitPlayerArenaData(r);

    EXPECT_EQ(model->ArenaID, 77);
    EXPECT_EQ(model->Serverid, 3);
    EXPECT_EQ(model->LastDayRank, 5);
    EXPECT_EQ(model->LastWeekRank, 12);
    EXPECT_EQ(model->CheatsPrepareDatas, std::vector<std::int32_t>{4});
    EXPECT_EQ(model->SkillPrepareDatas, std::vector<std::int32_t>{9});
    ASSERT_EQ(model->DayRewards.size(), 1u);
    EXPECT_EQ(model->DayRewards[0].Id, kGold);
    EXPECT_EQ(model->DayRewards[0].Num, 300);
    // Id_Ref is the item's table row, looked up while the reply is loaded. An id without a row
    // leaves it null, as the last test shows for item 5.
    EXPECT_NE(model->DayRewards[0].Id_Ref, nullptr);
    // Reply times pass through LocalTimeOf before they are stored, so the raw timestamp is not
    // what the field holds.
    EXPECT_EQ(model->WeekResetRecordTime, ArenaModel::LocalTimeOf(kMonday + kDay));
    EXPECT_FALSE(model->Token1IsUnlock);
    EXPECT_TRUE(model->Token2IsUnlock);
    EXPECT_EQ(model->CostItemCount(), 12);
    // One key per battle-pass row: 999 is no row, row 3 came without a mask.
    EXPECT_EQ(Keys(model->TokenRewardState), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(model->TokenRewardState.at(2), 7);
    EXPECT_EQ(model->TokenRewardState.at(3), 0);
}

TEST_F(ArenaModelTest, RewardStateReadsTheBitBehindTheBoughtTiers) {
    // Mask 5 is binary 101: in row 1, indexes 0 and 2 are claimed and index 1 is not. Row 2 has a
    // key but nothing claimed.
    model->TokenRewardState = {{1, 5}, {2, 0}};
    // State 1 means claimed, 0 unclaimed, and -1 that the tier behind the index is not bought.
    // Index 1 needs tier 1 and index 2 needs tier 2. An unknown row or an index outside the mask's
    // 32 bits gives 0, where a plain shift by that amount would be undefined behaviour.
    const struct {
        bool tier1, tier2;
        std::int32_t id, index, state;
    } cases[] = {
        {true, true, 1, 0, 1},   {true, true, 1, 1, 0},  {true, true, 1, 2, 1},
        {true, false, 1, 2, -1},  // bit 2 is set, but tier 2 is not bought
        {false, true, 1, 1, -1}, {true, true, 2, 0, 0},  {true, true, 42, 0, 0},
        {true, true, 1, 32, 0},  {true, true, 1, -1, 0}, {true, true, 1, 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " index " << c.index);
        model->Token1IsUnlock = c.tier1;
        model->Token2IsUnlock = c.tier2;
        EXPECT_EQ(model->RewardState(c.id, c.index), c.state);
        // Both -1 and 0 count as not received, so code that must tell a locked tier from an open
        // one needs RewardState.
        EXPECT_EQ(model->TokenIsReceived(c.id, c.index), c.state == 1);
    }
}

TEST_F(ArenaModelTest, BoughtTierIndexZeroIsTierOne) {
    const struct {
        std::int32_t index;
        bool tier1, tier2;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {-1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Both flags are cleared for each case, since a purchase sets a flag and an earlier unlock
        // would otherwise carry into the next case.
        model->Token1IsUnlock = model->Token2IsUnlock = false;
        ::Server::BuyArenaTokenResponse r;
        r.set_tokenrewardindex(c.index);
        model->BuyArenaToken(r);
        EXPECT_EQ(model->Token1IsUnlock, c.tier1);
        EXPECT_EQ(model->Token2IsUnlock, c.tier2);
    }
}

TEST_F(ArenaModelTest, ClaimRepliesChangeOnlyRowsThatHaveAKey) {
    // Rows 9 and 4 have no key, and the claim replies must not add one. Row 2 gets 3 from the
    // single claim and keeps it, because the bulk reply names rows 1 and 4; row 3 stays 0.
    model->TokenRewardState = {{1, 0}, {2, 0}, {3, 0}};
    ::Server::ReceiveArenaTokenRewardResponse one;
    one.set_tokenrewardid(2);
    one.set_tokenrewardstate(3);
    model->UpdateTokenRewardState(one);
    one.set_tokenrewardid(9);
    model->UpdateTokenRewardState(one);

    ::Server::QuickReceiveArenaTokenRewardResponse all;
    *all.add_tokenrewardstates() = Mask(1, 1);
    *all.add_tokenrewardstates() = Mask(4, 7);
    model->UpdateArenaRewardStates(all);
    EXPECT_EQ(model->TokenRewardState, (std::map<std::int32_t, std::int32_t>{{1, 1}, {2, 3}, {3, 0}}));
}

TEST_F(ArenaModelTest, UnrankedCandidatesComeAfterTheRanked) {
    // Rank 0 means unranked, so a plain ascending sort would put ids 10 and 13 first. Given 0, 7,
    // 3, 0, the list must read 3, 7, 0, 0.
    const std::vector<::App::LeaderboardRankItem> given = {Entry(10, 0), Entry(11, 7), Entry(12, 3),
                                                           Entry(13, 0)};
    model->SetChallengePlayerRankItems(given);
    std::vector<std::int32_t> ranks;
    for (const auto& e : model->ChallengePlayerRankItems) ranks.push_back(e.rank());
    EXPECT_EQ(ranks, (std::vector<std::int32_t>{3, 7, 0, 0}));
    ASSERT_NE(model->GetChallengePlayerRankItem(11), nullptr);
    EXPECT_EQ(model->GetChallengePlayerRankItem(11)->rank(), 7);
    // The lookup goes by id, and an unknown id gives null, which callers have to check before use.
    EXPECT_EQ(model->GetChallengePlayerRankItem(99), nullptr);
}

TEST_F(ArenaModelTest, BudgetIsTheNextChaptersCappedAtTheLast) {
    const struct {
        // The budget belongs to the chapter after the last one passed: 0 passed gives chapter 1's
        // 10 and 1, 2 passed gives chapter 3's 30 and 3. It stays there afterwards, so 50 passed
        // still gives 30 and 3.
        std::int32_t passed, skill, cheats;
    } cases[] = {{0, 10, 1}, {1, 20, 2}, {2, 30, 3}, {3, 30, 3}, {50, 30, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passed);
        // The model is not told of this change. It must look up the passed chapter when asked, or
        // the later cases would read a stale budget.
        ArenaArchitecture::chapters->passed = c.passed;
        EXPECT_EQ(model->SkillPoint(), c.skill);
        EXPECT_EQ(model->CheatsPoint(), c.cheats);
    }
}

TEST_F(ArenaModelTest, RankRewardIsOnOfferOnlyUnclaimedAndNotEmpty) {
    const struct {
        bool claimed;
        std::int64_t num;  // 0: no reward entry
        bool offered;
    } cases[] = {{false, 0, false}, {false, 10, true}, {true, 10, false}, {true, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.claimed << " " << c.num);
        ::Server::ArenaUpdateDayRewardResponse day;
        ::Server::ArenaUpdateWeekRewardResponse week;
        // The daily and weekly replies get the same content, so one expected value serves both
        // kinds.
        day.set_isreceiveddailyreward(c.claimed);
        week.set_isreceivedweeklyreward(c.claimed);
        if (c.num > 0) {
            auto* d = day.add_dailyrewards();
            d->set_id(kTicket);
            d->set_num(c.num);
            *week.add_weeklyrewards() = *d;
        }
        model->UpdateDayReward(day);
        model->UpdateWeekReward(week);
        EXPECT_EQ(model->IsContentDayReeward(), c.offered);
        EXPECT_EQ(model->IsContentWeekReeward(), c.offered);
        // The claimed flag is reported on its own, whether or not the list holds a reward, unlike
        // the two offer queries above.
        EXPECT_EQ(model->GetArenaRewardState(ArenaModel::kDaily), c.claimed);
    }
    model->UpdateArenaRewardState(ArenaModel::kWeekly);
    EXPECT_FALSE(model->IsContentWeekReeward());
    // Both kinds are claimed by now, so false here shows that 3 maps to neither flag.
    EXPECT_FALSE(model->GetArenaRewardState(3));
}

TEST_F(ArenaModelTest, NewDayReplacesThePassAndSignalsItsDot) {
    // All three reward bits start set (7 is binary 111), so anything surviving from the old pass
    // would show. Rows 1 and 2 are not in the reply and must fall back to 0, while row 3 takes the
    // mask 1.
    model->TokenRewardState = {{1, 7}, {2, 7}, {3, 7}};
    model->Token1IsUnlock = true;
    ::Server::UpdateNewDayDataResponse r;
    r.set_recordtime(kMonday);
    r.set_tokenchallengecount(4);
    r.set_tokenendtime(kMonday + 7 * kDay);
    *r.add_tokenrewardstates() = Mask(3, 1);
    model->UpdateNewDayData(r);
    EXPECT_EQ(model->TokenRewardState, (std::map<std::int32_t, std::int32_t>{{1, 0}, {2, 0}, {3, 1}}));
    // The reply leaves this flag unset, so the purchase made for the old pass must not outlive it.
    EXPECT_FALSE(model->Token1IsUnlock);
    EXPECT_EQ(model->TokenChallengeCount, 4);
    EXPECT_EQ(model->GetTokenEndTime(), ArenaModel::LocalTimeOf(kMonday + 7 * kDay));
    EXPECT_EQ(tokenDots, 1);
}

TEST_F(ArenaModelTest, ClaimableRewardWaitsForTheRowAndTheBoughtTier) {
    // Bit 0 is the free reward and bit 2 the tier-2 one. A count of 12 reaches rows 1 and 2; 25
    // also reaches row 3, whose mask 0 leaves its free reward open. Mask 5 closes both bits for
    // row 1, yet row 2 with mask 1 still has bit 2 open.
    model->TokenRewardState = {{1, 1}, {2, 1}, {3, 0}};
    const struct {
        std::int32_t count;
        bool tier2;
        std::int32_t mask1;
        bool claimable;
    } cases[] = {
        {4, false, 0, false},   // no row reached
        {12, false, 1, false},  // rows 1 and 2 claimed for free, row 3 not reached
        {12, true, 1, true},    // an early bought tier-2 reward is open
        {12, true, 5, true},    // row 2's tier 2 is still open
        {25, false, 1, true},   // row 3 reached
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        model->TokenChallengeCount = c.count;
        model->Token2IsUnlock = c.tier2;
        model->TokenRewardState[1] = c.mask1;
        EXPECT_EQ(model->IsArenaTokenReward(), c.claimable);
    }
}

TEST_F(ArenaModelTest, BadRepliesAreBoundedAndLogged) {
    // Older entries are dropped, so the warning looked for below must come from this reply.
    Vell::Log::ClearEntries();
    ::Server::GetPlayerArenaInfoDataResponse r;
    r.set_challengecount(-3);
    r.set_tokenchallengecount(-8);
    r.set_dayrank(-1);
    r.set_historyhighpower(-100);
    r.set_recordtime(std::numeric_limits<std::int64_t>::max());
    r.set_tokenendtime(std::numeric_limits<std::int64_t>::min());
    // Item 5 has no table row. It is added first so that it survives the cut of the list and can
    // be inspected at index 0.
    auto* unknown = r.add_dailyrewards();
    unknown->set_id(5);
    unknown->set_num(1);
    auto* negative = r.add_weeklyrewards();
    negative->set_id(kGold);
    negative->set_num(-10);
    *r.add_tokenrewardstates() = Mask(2, 6);
    *r.add_tokenrewardstates() = Mask(2, 1);  // the first of an id counts
    // The lists get far more than kReplyListLimit entries. The masks use ids from 1000 up, which
    // have no row, so none of them may create a key.
    for (std::int32_t i = 0; i < 100'000; ++i) {
        *r.add_tokenrewardstates() = Mask(1000 + i, -1);
        r.add_cheatspreparedatas(i);
        auto* d = r.add_dailyrewards();
        d->set_id(kGold);
        d->set_num(1);
    }
    model->InitPlayerArenaData(r);
    // Counts are kept as sent, negative ones too.
    EXPECT_EQ(model->ChallengeCount, -3);
    EXPECT_EQ(model->TokenChallengeCount, -8);
    EXPECT_EQ(model->LastDayRank, -1);
    EXPECT_EQ(model->HistoryHighPower, -100);
    // Times are clamped, unlike the counts: the int64 maximum becomes 253402041600 and the minimum
    // becomes 0 before the conversion to local time.
    EXPECT_EQ(model->RecordTime, ArenaModel::LocalTimeOf(253'402'041'600));
    EXPECT_EQ(model->TokenEndTime, ArenaModel::LocalTimeOf(0));
    ASSERT_EQ(model->WeekRewards.size(), 1u);
    EXPECT_EQ(model->WeekRewards[0].Num, -10);
    // An item without a row is kept as sent, without its row.
    ASSERT_EQ(model->DayRewards.size(), static_cast<std::size_t>(Common::kReplyListLimit));
    EXPECT_EQ(model->DayRewards[0].Id, 5);
    EXPECT_EQ(model->DayRewards[0].Id_Ref, nullptr);
    EXPECT_TRUE(model->IsContentDayReeward());
    EXPECT_EQ(model->CheatsPrepareDatas.size(), static_cast<std::size_t>(Common::kReplyListLimit));
    // Row 2 holds 6 from its first mask and not the 1 sent after it; rows 1 and 3 got no mask and
    // are filled in with 0.
    EXPECT_EQ(model->TokenRewardState, (std::map<std::int32_t, std::int32_t>{{1, 0}, {2, 6}, {3, 0}}));
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Warning, "daily reward of item 5"));

    std::vector<std::int64_t> ids(100'000, 4);
    ids[1] = 5;
    model->SetChallengePlayerBattleIDs(ids);
    // Cut at the bound, repeats kept in their order.
    ASSERT_EQ(model->ChallengePlayerBattleIDs.size(), static_cast<std::size_t>(Common::kReplyListLimit));
    EXPECT_EQ(model->ChallengePlayerBattleIDs[0], 4);
    EXPECT_EQ(model->ChallengePlayerBattleIDs[1], 5);
    EXPECT_EQ(model->ChallengePlayerBattleIDs[2], 4);

    std::vector<::App::LeaderboardRankItem> entries;
    // Ranks run 0, -1, -2 and so on, and every third entry shares id 1.
    for (std::int32_t i = 0; i < 100'000; ++i) entries.push_back(Entry(i % 3 == 0 ? 1 : i, -i));
    model->SetChallengePlayerRankItems(entries);
    EXPECT_LE(model->ChallengePlayerRankItems.size(), static_cast<std::size_t>(Common::kReplyListLimit));
    // Ranks below 0 are the server's; they order before the ranked rows.
    EXPECT_EQ(model->ChallengePlayerRankItems.front().rank(), -9999);
    // Entry 9999 leads, and it has id 1 because 9999 divides by 3. If sorting came before the cut,
    // entry 99999 would lead with rank -99999, so the list has to be cut first.
    EXPECT_EQ(model->ChallengePlayerRankItems.front().id(), 1);

    // The single setters do not clamp either: a negative own rank and a negative token count stay
    // as given.
    model->SetSelfRankItem(Entry(77, -5));
    EXPECT_EQ(model->SelfRankItem.rank(), -5);
    model->SetTokenChallengeCount(-1);
    EXPECT_EQ(model->CostItemCount(), -1);
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
