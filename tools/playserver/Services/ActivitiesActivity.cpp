/*
 * Answers requests about the charge gift, the questionnaire and the store rating, and pays the
 * store-rating reward. Impl holds the handlers; Routes binds them to endpoints and FillLogin
 * reuses the same state builders for the login reply. State is built on demand: a stored record
 * where one exists, otherwise a default from the first row of the design table, which is not saved
 * until the player rates or claims. A claim needs SetScore first, then Claim, and both stop while
 * the store-rating switch is off.
 */
#include "tools/playserver/Services/ActivitiesActivity.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "App/Config/Rules/GiftRules.h"
#include "App/Protobuf/ActivityEndpoints.h"
#include "tools/playserver/Records.h"

namespace PlayServer::Services {
namespace {

// The store-rating state: rated, and the reward taken.
constexpr RecordOf<::Server::GetIosScoreRewardDataResponse> kStoreRating{"storeRating"};

// Cast to the wire's integer type, so that they can be case labels against the request's activity
// type in GetActivityData.
constexpr std::int32_t kChargeGiftType = static_cast<std::int32_t>(cfg::ActivityType::ChargeGiftType);
constexpr std::int32_t kQuestionnaireType = static_cast<std::int32_t>(cfg::ActivityType::QuestionnaireType);
constexpr std::int32_t kStoreRatingType = static_cast<std::int32_t>(cfg::ActivityType::IosScoreRewardType);

}  // namespace

// Keeps no player state between calls; what lasts is in the store. tables may be null, and so may
// a table in it, so the lookups below return null in those cases and their callers treat the
// activity as absent.
struct ActivitiesActivity::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::vector<::Oru::GameFunction> closed;

    // The list names what is switched off, so an empty list means the switch is on.
    bool StoreRatingSwitchOn() const {
        return std::find(closed.begin(), closed.end(), ::Oru::GameFunction_IosScoreReward) == closed.end();
    }

    const cfg::ChargeGiftActivityCfg* FirstGift() const {
        if (!tables || !tables->ChargeGiftActivity() || tables->ChargeGiftActivity()->DataList().empty())
            return nullptr;
        return tables->ChargeGiftActivity()->DataList().front();
    }
    const cfg::Activitys::QuestionnaireCfg* FirstQuestionnaire() const {
        if (!tables || !tables->Questionnaire() || tables->Questionnaire()->DataList().empty())
            return nullptr;
        return tables->Questionnaire()->DataList().front();
    }
    const cfg::Activitys::IosScoreRewardCfg* FirstStoreRating() const {
        if (!tables || !tables->IosScoreReward() || tables->IosScoreReward()->DataList().empty())
            return nullptr;
        return tables->IosScoreReward()->DataList().front();
    }
    // The chapter the store-rating reward asks: the first function row of its activity type.
    const cfg::FunctionCfg* StoreRatingFunction() const {
        if (!tables || !tables->Function()) return nullptr;
        for (const cfg::FunctionCfg* row : tables->Function()->DataList())
            if (row->ActivityType == cfg::ActivityType::IosScoreRewardType) return row;
        return nullptr;
    }

    ::Server::GetFunctionDataListResponse Functions() const {
        ::Server::GetFunctionDataListResponse list;
        // Both entries are sent without a time limit; the row's own id goes into the activity
        // data, which is the id the client must send back to GetActivityData.
        const auto add = [&list](cfg::FunctionType id, const char* name, std::int32_t activityId,
                                 std::int32_t type) {
            ::Server::FunctionData* f = list.add_functiondatalist();
            f->set_name(name);
            f->set_functionid(static_cast<std::int32_t>(id));
            f->mutable_activitybasedata()->set_activityid(activityId);
            f->mutable_activitybasedata()->set_activitytype(type);
            f->mutable_activitybasedata()->set_hastimelimit(false);
        };
        if (const auto* gift = FirstGift())
            add(cfg::FunctionType::ChargeGiftFunc, "首充", gift->ActivityId, kChargeGiftType);
        if (const auto* q = FirstQuestionnaire())
            add(cfg::FunctionType::Questionnaire, "问卷", q->ActivityId, kQuestionnaireType);
        return list;
    }

    // A kept record wins over the design row, so a player keeps the gift once stored even when the
    // table's first row changes. The default built below is not saved here.
    std::optional<::Server::ChargeGiftData> Gift(std::int64_t userId) const {
        if (auto kept = FindIntact(store, userId, Records::kChargeGift, "charge gift")) return kept;
        const auto* row = FirstGift();
        if (row == nullptr) return std::nullopt;
        ::Server::ChargeGiftData gift;
        gift.set_activityid(row->ActivityId);
        gift.set_giftid(row->ChargeGiftId);
        gift.set_iscomplete(false);
        return gift;
    }

    ::Server::GetQuestionnaireDataResponse Questionnaire() const {
        ::Server::GetQuestionnaireDataResponse out;
        // Holds nothing of the player: completion is always reported as false, and without a
        // design row the response stays empty, which callers test with has_questionnairedata.
        if (const auto* q = FirstQuestionnaire()) {
            out.mutable_questionnairedata()->set_activityid(q->ActivityId);
            out.mutable_questionnairedata()->set_questionnaireid(q->QuestionnaireId);
            out.mutable_questionnairedata()->set_iscomplete(false);
        }
        return out;
    }

    ::Server::GetIosScoreRewardDataResponse StoreRating(std::int64_t userId) const {
        ::Server::GetIosScoreRewardDataResponse state =
            LoadIntact(store, userId, kStoreRating, "store rating");
        const auto* row = FirstStoreRating();
        // Without a design row even a stored state is withheld, so SetScore, Claim and FillLogin
        // see no rating activity at all.
        if (row == nullptr) return {};
        // A first-time player gets an unrated, unclaimed state. It lives in memory until SetScore
        // or Claim saves it.
        if (!state.has_iosscorerewardinfodata()) {
            state.mutable_iosscorerewardinfodata()->set_activityid(row->ActivityId);
            state.mutable_iosscorerewardinfodata()->set_iscomplete(false);
            state.mutable_iosscorerewardinfodata()->set_isscore(false);
        }
        return state;
    }

    // The request names both a type and an id, and the id must match the state about to be sent;
    // an id left over from another row is refused rather than answered with different data.
    void GetActivityData(ServiceCall& c) {
        const ::Client::GetActivityDataRequest& req = c.request.getactivitydatarequest();
        switch (req.activitytype()) {
            case kChargeGiftType: {
                const auto gift = Gift(c.userId);
                if (!gift || gift->activityid() != req.activityid())
                    return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such charge gift");
                *c.reply.mutable_getchargegiftactivityresponse()->mutable_data() = *gift;
                return Succeed(c.reply);
            }
            case kQuestionnaireType: {
                const auto state = Questionnaire();
                if (!state.has_questionnairedata() ||
                    state.questionnairedata().activityid() != req.activityid())
                    return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such questionnaire");
                *c.reply.mutable_getquestionnairedataresponse() = state;
                return Succeed(c.reply);
            }
            case kStoreRatingType: {
                const auto state = StoreRating(c.userId);
                if (!state.has_iosscorerewardinfodata() ||
                    state.iosscorerewardinfodata().activityid() != req.activityid())
                    return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such store rating");
                *c.reply.mutable_getiosscorerewarddataresponse() = state;
                return Succeed(c.reply);
            }
            default:
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such activity");
        }
    }

    // Rating pays nothing; it sets the flag Claim asks for. Repeating it is harmless, since the
    // state is read afresh and a reward already marked as taken stays marked.
    void SetScore(ServiceCall& c) {
        if (!StoreRatingSwitchOn()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "评分奖励未开启");
        ::Server::GetIosScoreRewardDataResponse state = StoreRating(c.userId);
        if (!DesignDataReady(c, state.has_iosscorerewardinfodata(), "store rating")) return;
        state.mutable_iosscorerewardinfodata()->set_isscore(true);
        store.Save(c.userId, kStoreRating, state);
        *c.reply.mutable_getiosscorerewarddataresponse() = state;
        Succeed(c.reply);
    }

    void Claim(ServiceCall& c) {
        if (!StoreRatingSwitchOn()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "评分奖励未开启");
        ::Server::GetIosScoreRewardDataResponse state = StoreRating(c.userId);
        const cfg::FunctionCfg* function = StoreRatingFunction();
        // Looked up by the activity id in the player's state, not as the table's first row, so a
        // state stored under an earlier row is paid by that row while it is still in the table.
        const cfg::Activitys::IosScoreRewardCfg* row =
            state.has_iosscorerewardinfodata() && tables && tables->IosScoreReward()
                ? cfg::Rules::StoreRatingRow(*tables->IosScoreReward(),
                                             state.iosscorerewardinfodata().activityid())
                : nullptr;
        if (!DesignDataReady(c, row != nullptr && function != nullptr, "store rating")) return;
        const ::App::IosScoreRewardInfoData& info = state.iosscorerewardinfodata();
        // The checks go from claimed to rated to chapter, and the first that fails decides the
        // message shown to the player.
        if (info.iscomplete()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "已领取");
        if (!info.isscore()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "请评分后领取奖励！");
        const std::int32_t passed =
            LoadIntact(store, c.userId, Records::kChapters, "chapters").passhighestchapter();
        // With Activate 5, a highest passed chapter of 4 is refused and 5 is enough.
        if (passed < function->Activate)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "通关第" + std::to_string(function->Activate) + "章后领取");
        Rewards got;
        for (const cfg::item::Simple& s : row->GiftContent) Merge(got, s.Id, s.Num);
        state.mutable_iosscorerewardinfodata()->set_iscomplete(true);
        // The mark and the goods are one unit: if Grant throws, for instance because a balance
        // would overflow, the mark is undone and the reward can still be claimed. Kept apart, a
        // failure between them could lose the reward or pay it twice.
        store.Atomically([&] {
            store.Save(c.userId, kStoreRating, state);
            if (!got.empty()) store.Grant(c.userId, got);
        });
        *c.reply.mutable_getiosscorerewarddataresponse() = state;
        // Nothing is spent here, so the items whose balance changed and the items gained are the
        // same list.
        ReportGranted(store, c.reply, c.userId, got, got);
        Succeed(c.reply);
    }
};

ActivitiesActivity::ActivitiesActivity(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                       std::vector<::Oru::GameFunction> closedFunctions)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(closedFunctions)})) {}

ActivitiesActivity::~ActivitiesActivity() = default;

std::vector<Route> ActivitiesActivity::Routes() {
    namespace E = Oru::Endpoints;
    // Each handler holds its own shared_ptr copy, so Impl outlives the service object for as long
    // as a route is kept.
    const std::shared_ptr<Impl> i = impl_;
    return {
        {E::kGetActivityData, [i](ServiceCall& c) { i->GetActivityData(c); }},
        {E::kSetScoreIosScoreReward, [i](ServiceCall& c) { i->SetScore(c); }},
        {E::kReceiveIosScoreReward, [i](ServiceCall& c) { i->Claim(c); }},
    };
}

// The function list is set even when it has no entries, while the questionnaire and rating are
// left out when their tables offer none. The rating state is sent whether or not the switch is on;
// the switch stops SetScore and Claim.
void ActivitiesActivity::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    *reply.mutable_getfunctiondatalistresponse() = impl_->Functions();
    const auto questionnaire = impl_->Questionnaire();
    if (questionnaire.has_questionnairedata()) *reply.mutable_getquestionnairedataresponse() = questionnaire;
    const auto rating = impl_->StoreRating(player.userId);
    if (rating.has_iosscorerewardinfodata()) *reply.mutable_getiosscorerewarddataresponse() = rating;
}

}  // namespace PlayServer::Services
