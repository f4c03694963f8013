/*
 * Feeds malformed server replies to the paths that store them and checks what the models hold
 * afterwards. A BadReply gives the number of entries and copies, a count, a time and whether the
 * ids are unknown. Each path turns it into its own message, either published like a push or handed
 * straight to a model, and a check then compares the model with the same BadReply. Lists must stay
 * bounded and counters must stay as sent, apart from highest chapters, which are capped. A second
 * test starts the game with a server clock far in the future.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "App/Runtime/Progression/PlayerSystem.h"
#include "App/Runtime/Tasks/TaskModel.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tests/Support/BadReplies.h"

namespace App::Runtime::Progression::Test {
namespace {

using Oru::Test::BadReply;
using Oru::Test::kUnknownId;
using Oru::Test::Narrow;

// Dereferenced without a check, so it may be called only once tables are set.
const cfg::Tables& Tables() {
    return *Oru::App::Config::ConfigManager::Tables();
}

// The ids a case's entries carry: known ones in table order, repeated as the
// case asks, or ids no table has.
template <class Rows, class IdOf>
std::vector<std::int32_t> Ids(const BadReply& c, const Rows& rows, IdOf idOf) {
    std::vector<std::int32_t> known;
    for (const auto& row : rows) known.push_back(idOf(row));
    std::vector<std::int32_t> out;
    // Copies of an entry stand next to each other, and known ids wrap round when there are more
    // entries than rows. With rows 5 and 7, three entries and two copies give 5, 5, 7, 7, 5, 5.
    // Unknown ids grow by one per entry, so separate entries stay distinct. Known ids need at
    // least one row, since the index is taken modulo their number.
    for (int i = 0; i < c.entries; ++i)
        for (int k = 0; k < c.copies; ++k)
            out.push_back(c.unknownId ? kUnknownId + i : known[static_cast<std::size_t>(i) % known.size()]);
    return out;
}

// Goes through the message dispatch, so the push cases test the game's own handlers along with the
// models behind them.
void Publish(const std::shared_ptr<::Server::ServerMessage>& sm) {
    Oru::App::ApiManager::SendProtoMsg(sm);
}

class BadRepliesTest : public ProgressionFixture {
protected:
    // Looks the model up on every call. Some paths register a new model between cases, and a
    // pointer kept from earlier would show the old one.
    template <class T>
    static T* Model() {
        return GameArchitecture::Interface().GetModel<T>();
    }
};

TEST_F(BadRepliesTest, EveryApplyPathRefusesWhatAReplyMustNotLeaveBehind) {
    Login();
    ASSERT_TRUE(Answered());
    const auto& items = Tables().Item()->DataList();
    const auto& tasks = Tables().Tasks()->DataList();
    const auto& chapters = Tables().Chapters()->DataList();
    // Many skill rows share a group; the set leaves each group id once, so repeated groups in a
    // reply come only from the case itself.
    std::set<std::int32_t> skillGroups;
    for (const auto* row : Tables().FFHeroSkills()->DataList()) skillGroups.insert(row->GroupId);

    // The ids depend on nothing but the case and the tables, so the check can call this again and
    // get exactly what was sent, with nothing to remember in between.
    const auto bagItems = [&](const BadReply& c) {
        return Ids(c, items, [](const cfg::Items::ItemCfg* r) { return r->ID; });
    };
    // Two copies of an item with a count of 5 must leave 5 and not 10: a reply states the balance
    // and does not add to it.
    const auto bagCheck = [&](const BadReply& c) -> std::string {
        const auto bag = Common::ItemManager::Instance();
        for (const std::int32_t id : bagItems(c)) {
            if (c.unknownId && bag->GetItem(id)) return "kept unknown item " + std::to_string(id);
            // A balance is the server's, kept as sent however odd.
            if (!c.unknownId && bag->GetItemCount(id) != c.count)
                return "the balance of " + std::to_string(id) + " not kept as sent";
        }
        return {};
    };
    const auto taskIds = [&](const BadReply& c) {
        return Ids(c, tasks, [](const cfg::Task::TasksCfg* r) { return r->Id; });
    };
    // Generic over the list because the push and the full list hold the same records in different
    // messages. The counters are 32-bit on the wire, and the check uses the same Narrow, so both
    // sides agree on the value for counts that do not fit.
    const auto taskRecords = [&](const BadReply& c, auto* list) {
        for (const std::int32_t id : taskIds(c)) {
            ::App::TaskInfoData* t = list->Add();
            t->set_id(id);
            t->set_progress(Narrow(c.count));
            t->set_receiverewardnum(Narrow(c.count));
        }
    };
    // Bounds the dictionary by the number of table rows and looks for ids no row has. The counters
    // are compared only for tasks that the model holds.
    const auto taskCheck = [&](const BadReply& c) -> std::string {
        const auto* model = Model<Tasks::TaskModel>();
        if (model->GetTaskDic().Count() > tasks.size()) return "more tasks than rows";
        for (const auto& [id, task] : model->GetTaskDic())
            if (!Tables().Tasks()->GetOrDefault(id)) return "kept unknown task " + std::to_string(id);
        for (const std::int32_t id : taskIds(c)) {
            const auto* task = model->GetTaskDic().Find(id);
            // A sent task may be absent from the model, as those with unknown ids must be, so this
            // is no fault here.
            if (task == nullptr) continue;
            if ((*task)->Base.progress() != Narrow(c.count) ||
                (*task)->Base.receiverewardnum() != Narrow(c.count))
                return "a counter of task " + std::to_string(id) + " not kept as sent";
        }
        return {};
    };
    // Serves both player paths, and so reads only counts that both of them send. HangUpSpan() is
    // called for its arithmetic on an odd start time: its result is ignored, but the call has to
    // come back.
    const auto playerCheck = [&](const BadReply& c) -> std::string {
        const auto* p = Model<PlayerModel>();
        for (const std::int32_t v :
             {p->QuickHangUpGainUsedCount, p->LoginCount, p->AccumulatedDayCount, p->AccumulatedCount})
            if (v != Narrow(c.count)) return "a player count not kept as sent";
        // Appended at every login and shop offer, so bounded.
        if (p->SkillNews.size() > 10'000) return "seen skills unbounded";
        (void)p->HangUpSpan();
        return {};
    };

    // Each entry has a name, an apply step, a check and a reset. The check returns an empty string
    // when all is well, or else the fault in words. An empty reset means that cases may follow one
    // another on the same model, because a later reply simply replaces the values of the one
    // before.
    const std::vector<Oru::Test::ApplyPath> paths = {
        {"the bag's update push",
         [&](const BadReply& c) {
             auto sm = std::make_shared<::Server::ServerMessage>();
             for (const std::int32_t id : bagItems(c)) {
                 ::App::ItemInfoData* r = sm->mutable_updateitemdata()->add_items();
                 r->set_id(id);
                 r->set_num(c.count);
             }
             Publish(sm);
         },
         bagCheck,
         {}},
        {"the bag's full list",
         [&](const BadReply& c) {
             auto sm = std::make_shared<::Server::ServerMessage>();
             for (const std::int32_t id : bagItems(c)) {
                 ::App::ItemInfoData* r = sm->mutable_getiteminfodatalistresponse()->add_iteminfodatalist();
                 r->set_id(id);
                 r->set_num(c.count);
             }
             Publish(sm);
         },
         bagCheck,
         {}},
        {"the task progress push",
         [&](const BadReply& c) {
             auto sm = std::make_shared<::Server::ServerMessage>();
             taskRecords(c, sm->mutable_taskprogressupdateresponse()->mutable_tasks());
             Publish(sm);
         },
         taskCheck,
         {}},
        {"the task list",
         [&](const BadReply& c) {
             ::Server::GetAllTaskDataResponse data;
             taskRecords(c, data.mutable_taskinfodata());
             // The field is a double, so a very large time may be rounded here. No check compares
             // it.
             data.set_lastlogintime(static_cast<double>(c.time));
             // Task ids serve as friends' ids only to have something to count. Duplicates stay:
             // three entries with two copies must leave six friends.
             for (const std::int32_t id : taskIds(c)) data.add_invitedfriends(id);
             // The model is called directly, without a message. The reply is a local that dies
             // with this call, so the model must not hold on to the pointer.
             Model<Tasks::TaskModel>()->LoadData(&data);
         },
         [&](const BadReply& c) -> std::string {
             if (std::string fault = taskCheck(c); !fault.empty()) return fault;
             if (Model<Tasks::TaskModel>()->InvitedFriends.size() != taskIds(c).size())
                 return "the invited friends not kept as sent";
             return {};
         },
         // Each start loads the list into a fresh model.
         [&] { Model<Tasks::TaskModel>()->InvitedFriends.clear(); }},
        {"the player data",
         [&](const BadReply& c) {
             ::Server::PlayerInfoDataResponse data;
             data.set_quickhanguprewardusedcount(Narrow(c.count));
             data.set_watchadcount(Narrow(c.count));
             data.set_logincount(Narrow(c.count));
             data.set_accumulateddaycount(Narrow(c.count));
             data.set_accumulatedamount(Narrow(c.count));
             data.set_accumulatedcount(Narrow(c.count));
             data.set_hangupstarttime(c.time);
             data.set_dayfirstlogintime(c.time);
             data.set_createplayertime(c.time);
             // The groups are already plain ids, so the accessor returns its argument.
             for (const std::int32_t id : Ids(c, skillGroups, [](std::int32_t g) { return g; }))
                 data.add_skillnewrecord(id);
             Model<PlayerModel>()->InitPlayerData(&data);
         },
         playerCheck,
         {}},
        {"the player update push",
         [&](const BadReply& c) {
             auto sm = std::make_shared<::Server::ServerMessage>();
             auto* data = sm->mutable_updateplayerinfodataresponse();
             data->set_quickhanguprewardusedcount(Narrow(c.count));
             data->set_logincount(Narrow(c.count));
             data->set_dayfirstlogintime(c.time);
             data->set_accumulateddaycount(Narrow(c.count));
             data->set_accumulatedamount(Narrow(c.count));
             data->set_accumulatedcount(Narrow(c.count));
             Publish(sm);
             Frames(2);  // the new-day check reads the day just set
         },
         playerCheck,
         {}},
        {"the chapter data",
         [&](const BadReply& c) {
             ::Server::ChapterDataResponse data;
             data.set_passhighestchapter(Narrow(c.count));
             for (const std::int32_t id :
                  Ids(c, chapters, [](const cfg::Chapter::ChaptersCfg* r) { return r->ID; })) {
                 ::App::ChapterInfoData* info = data.add_chapterdata();
                 info->set_chapterid(id);
                 info->set_processstate(Narrow(c.count));
                 info->set_rewardreceivestate(1);
             }
             Model<ChapterModle>()->InitChapterPlayerData(&data);
         },
         [&](const BadReply& c) -> std::string {
             const auto* m = Model<ChapterModle>();
             // Only the upper end is capped. If the last chapter were 60, a sent 1000 would become
             // 60, while a sent -1 stays -1.
             if (m->PassHighestChapter() != std::min(Narrow(c.count), m->MaxChapter))
                 return "highest chapter not the smaller of the sent one and the last";
             // Times are read capped at the chapter's challenge time; one below nothing stays.
             for (const std::int32_t id :
                  Ids(c, chapters, [](const cfg::Chapter::ChaptersCfg* r) { return r->ID; }))
                 if (c.count < 0 && m->GetChapterProcess(id) >= 0) return "a chapter time not kept as sent";
             return {};
         },
         [&] {
             // Each case on a model of its own: the data is the login's, applied once.
             auto fresh = std::make_shared<ChapterModle>();
             // Takes the place of the previous model, so later Model<ChapterModle>() calls reach
             // this one.
             GameArchitecture::Interface().RegisterModel(fresh);
             fresh->Init();
         }},
        {"the elite chapter data",
         [&](const BadReply& c) {
             ::Server::EliteChapterDataResponse data;
             data.set_passhighestchapter(Narrow(c.count));
             auto* touch = data.mutable_autotouchdata();
             touch->set_autotouchusecollegebadgecount(Narrow(c.count));
             touch->set_autotouchusecollegebadgerefreshcount(Narrow(c.count));
             // The same pairs go into both slot lists. Known keys run from 0 up to the number of
             // entries, so a large case sends far more slots than the check's bound of 64 lets the
             // model keep.
             for (int i = 0; i < c.entries; ++i)
                 for (int k = 0; k < c.copies; ++k) {
                     ::App::DictionaryKeyIntValueIntData* slot = touch->add_autotouchskillsdata();
                     slot->set_key(c.unknownId ? kUnknownId + i : i);
                     slot->set_value(1);
                     *touch->add_autotouchcheatsfetterdata() = *slot;
                 }
             Model<EliteChapterModel>()->InitEliteChapterPlayerData(&data);
         },
         [&](const BadReply& c) -> std::string {
             const auto* m = Model<EliteChapterModel>();
             if (m->PassHighestChapter != std::min(Narrow(c.count), m->MaxChapter))
                 return "highest elite chapter not the smaller of the sent one and the last";
             if (m->AutoTouchUseCollegeBadgeCount != Narrow(c.count) ||
                 m->AutoTouchUseCollegeBadgeRefreshCount != Narrow(c.count))
                 return "an auto-play count not kept as sent";
             if (m->AutoTouchSkillsData.Count() > 64 || m->AutoTouchCheatsFetterData.Count() > 64)
                 return "auto-play slots unbounded";
             return {};
         },
         {}},
        {"the equipment list",
         [&](const BadReply& c) {
             ::Server::GetPlayerEquipDataResponse data;
             const auto ids = Ids(c, Tables().Equips()->DataList(),
                                  [](const cfg::Equip::EquipItemCfg* r) { return r->ID; });
             // Dividing by the copies undoes the grouping made by Ids: with two copies, positions
             // 0 and 1 share uid 1, and 2 and 3 share uid 2. With zero copies the list is empty
             // and the division is never reached.
             for (std::size_t i = 0; i < ids.size(); ++i) {
                 // Copies share a uid, as one piece listed twice would.
                 const std::int64_t uid = static_cast<std::int64_t>(i) / c.copies + 1;
                 ::App::EquipInfoData* piece = data.add_equipdatas();
                 piece->set_uid(uid);
                 piece->set_cid(ids[i]);
                 piece->set_level(Narrow(c.count));
                 ::App::EquipJewelInfoData* jewel = data.add_equipjewelinfodatas();
                 jewel->set_uid(uid);
                 ::App::EquipPartInfoData* part = data.add_equippartinfodatas();
                 // Known types cycle through 0 to 5. In an unknown case every part has the same
                 // unknown type. Either way no more than six parts may remain.
                 part->set_parttype(c.unknownId ? kUnknownId : static_cast<std::int32_t>(i % 6));
                 part->set_strengthlevel(Narrow(c.count));
             }
             Model<Equipment::EquipModel>()->InitPlayerEquipData(data);
         },
         [&](const BadReply& c) -> std::string {
             const auto* m = Model<Equipment::EquipModel>();
             std::set<std::int64_t> uids;
             // Pieces are merged by uid, so seeing the same uid again means that a copy was stored
             // as a second piece.
             for (const auto& piece : m->GetAllEquipData()) {
                 // A level is the server's, kept as sent however odd.
                 if (piece->Level != Narrow(c.count)) return "an equipment level not kept as sent";
                 if (!uids.insert(piece->Uid).second) return "a piece kept twice";
             }
             // Jewels are not merged by uid: every one sent is kept, up to the bound.
             const std::size_t jewels =
                 Ids(c, Tables().Equips()->DataList(), [](const cfg::Equip::EquipItemCfg* r) {
                     return r->ID;
                 }).size();
             // The expected number counts duplicates and unknown ids too, and the limit applies to
             // the total.
             if (m->GetJewelDatas().size() !=
                 std::min<std::size_t>(jewels, static_cast<std::size_t>(Common::kReplyListLimit)))
                 return "the jewels not kept as sent";
             // Model() returns a plain pointer, so the object is not const and casting the
             // qualifier away is well defined.
             auto* parts = const_cast<Equipment::EquipModel*>(m);
             if (parts->GetEquipPartDatas().size() > 6) return "more parts than the hero has";
             return {};
         },
         [&] {
             // Each case on a model of its own: the list is the login's, applied once.
             GameArchitecture::Interface().RegisterModel(std::make_shared<Equipment::EquipModel>());
         }},
    };
    Oru::Test::ExpectBadRepliesBounded(paths);
    // The recorder keeps the alerts of all cases together, so one raised anywhere above fails the
    // test even where the values were right. The cast gives null if some other dialog
    // implementation is installed, hence the assert.
    auto* dialogs = dynamic_cast<Oru::App::RecordingAppDialogs*>(Oru::App::AppDialogs::Current());
    ASSERT_NE(dialogs, nullptr);
    EXPECT_TRUE(dialogs->alerts.empty());
}

// A server whose clock is past the calendar: the login reply's time and an
// energy sync's are both outside it.
TEST_F(BadRepliesTest, ServerTimesPastTheCalendarNeitherStopTheStartNorLeaveTheQuitAlert) {
    // Counted in seconds; read as milliseconds the same number would fall in 2001 and test
    // nothing. It has to be set before Login(), whose reply carries it.
    now = 1'000'000'000'000;  // the year 33658
    Login();
    ASSERT_TRUE(Answered());
    // The value does not matter, only that turning such a clock into a local time does not throw.
    EXPECT_NO_THROW((void)Oru::Core::Utils::TimeUtil::LocalNow());
    ASSERT_NE(GameArchitecture::Interface().GetModel<PlayerModel>(), nullptr);

    // Brings in a second server time outside the calendar, by another reply than the login's.
    GameArchitecture::Interface().GetSystem<PlayerSystem>()->SyncPlayerEnergy();
    ASSERT_TRUE(Answered());
    // 120 frames of 0.05 s give six seconds of game time, so that an alert raised by a later
    // update also gets recorded.
    Frames(120, 0.05f);
    auto* dialogs = dynamic_cast<Oru::App::RecordingAppDialogs*>(Oru::App::AppDialogs::Current());
    ASSERT_NE(dialogs, nullptr);
    // Reports every alert with its text, which tells more than a bare check for an empty list.
    for (const auto& alert : dialogs->alerts) ADD_FAILURE() << alert.content;
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
