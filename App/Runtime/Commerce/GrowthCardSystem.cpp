/*
 * Joins the growth reward table, the server's card records and the highest passed chapter into a
 * track of reward items, and works out from them what can be claimed and where the list should
 * scroll. The login reply, card list messages and claim replies update the model and then send
 * events. The track is built anew on each request and not cached, so it reflects the model at that
 * moment.
 */
#include "App/Runtime/Commerce/GrowthCardSystem.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Rules/GiftRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Commerce/GrowthCardApi.h"
#include "App/Runtime/Commerce/GrowthCardModel.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"

namespace App::Runtime::Commerce {

// Copies field by field, so a field added to the reward type is lost in every track until it is
// named here.
cfg::item::Simple CopyReward(const cfg::item::Simple& reward) {
    cfg::item::Simple copy(reward.Id_Ref);
    copy.Id = reward.Id;
    copy.Num = reward.Num;
    if (!reward.SpecialFuncIds.empty()) copy.SpecialFuncIds = reward.SpecialFuncIds;
    return copy;
}

GrowthItemData& GrowthItemData::operator=(const GrowthItemData& other) {
    // Needed for correctness: on self-assignment the clear calls below would empty the very lists
    // that are about to be copied.
    if (this == &other) return *this;
    IsCanGetReward = other.IsCanGetReward;
    GrowthCardId = other.GrowthCardId;
    Index = other.Index;
    PassChapter = other.PassChapter;
    LeftSimple.clear();
    for (const auto& r : other.LeftSimple) LeftSimple.push_back(CopyReward(r));
    RightSimple.clear();
    for (const auto& r : other.RightSimple) RightSimple.push_back(CopyReward(r));
    Status = other.Status;
    IsBuy = other.IsBuy;
    return *this;
}

void GrowthCardSystem::OnInit() {
    _model = GetModel<GrowthCardModel>();
    // Drops earlier subscriptions, so a repeated init does not handle each reply twice.
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::GrowthCardDataResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) { OnGrowthCardDataResponse(msg.get()); }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::GrowthReceiveRewardResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) { OnGrowthReceiveRewardResponse(msg.get()); }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::GrowthReceiveRewardIndexResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) { OnGrowthReceiveRewardIndexResponse(msg.get()); }));
    const auto login =
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GrowthCardDataResponse>();
    // The login reply goes through the same handler as a later message, so it fills the model and
    // sends the same events. Without one the model stays as it is.
    if (login) OnGrowthCardDataResponse(login.get());
}

void GrowthCardSystem::ClearData() {
    // The model keeps its cards: the next account's come with its own login reply.
    subscriptions_.Clear();
}

void GrowthCardSystem::OnGrowthCardDataResponse(const google::protobuf::Message* msg) {
    const auto* data = dynamic_cast<const ::Server::GrowthCardDataResponse*>(msg);
    if (data == nullptr || _model == nullptr) return;
    // The model has to change before the events go out: the red-dot handler answers its event by
    // calling GetIsCanReceivedById, which reads the model.
    _model->SetGrowthCardData(data->growthcardinfodatalist());
    if (auto* game = GetArchitecture()) {
        game->SendEvent(Common::GrowthCardEvent{});
        game->SendEvent(Common::GrowthCardRedDotEvent{});
    }
}

void GrowthCardSystem::OnGrowthReceiveRewardResponse(const google::protobuf::Message* msg) {
    if (const auto* r = dynamic_cast<const ::Server::GrowthReceiveRewardResponse*>(msg))
        OnClaimReply(r->growthcardinfodata());
}

void GrowthCardSystem::OnGrowthReceiveRewardIndexResponse(const google::protobuf::Message* msg) {
    if (const auto* r = dynamic_cast<const ::Server::GrowthReceiveRewardIndexResponse*>(msg))
        OnClaimReply(r->growthcardinfodata());
}

// Both kinds of claim reply end here, as each carries the record of the one card concerned. Only
// that card is replaced, and a refresh event goes out in place of the GrowthCardEvent sent for a
// full list.
void GrowthCardSystem::OnClaimReply(const ::Server::GrowthCardInfoData& card) {
    if (_model == nullptr) return;
    _model->SetGrowthCard(card);
    if (auto* game = GetArchitecture()) {
        game->SendEvent(GrowthCardRefreshEvent{});
        game->SendEvent(Common::GrowthCardRedDotEvent{});
    }
}

// Gives 0 without an architecture or a chapter utility, so only rows that require chapter 0 or
// less count as reached.
std::int32_t GrowthCardSystem::PassHighestChapter() const {
    auto* game = GetArchitecture();
    const auto* chapters = game ? game->GetUtility<Common::IChapterQueries>() : nullptr;
    return chapters ? chapters->PassHighestChapter() : 0;
}

GrowthTrack GrowthCardSystem::GetGrowthItemDataByGrowthID(std::int32_t cardId) const {
    GrowthTrack track;
    GetGrowthItemDataByGrowthID(cardId, track);
    return track;
}

// Refills a track the caller may have used before, so each field has to be written or reset on
// every call. Without tables it ends with no items, nothing to claim and scroll position 0.
void GrowthCardSystem::GetGrowthItemDataByGrowthID(std::int32_t cardId, GrowthTrack& out) const {
    out.CanClaim = false;
    out.ScrollPosition = 0;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto rows = t && t->GrowthReward() ? cfg::Rules::GrowthTrack(*t->GrowthReward(), cardId)
                                             : std::vector<const cfg::GrowthRewardCfg*>();
    // Resizing keeps the items already there, with their old rewards and status. That is why the
    // loop below clears both reward lists and resets the status.
    out.Items.resize(rows.size());
    const ::Server::GrowthCardInfoData* record = _model ? _model->Find(cardId) : nullptr;
    const bool bought = record && record->isbuy();
    // The model keeps one state per position, so the first entry of a position is the only one.
    std::vector<const ::Server::GrowthRewardStatus*> states(rows.size(), nullptr);
    // Places each state at the position its reward id names. With 5 rows, id 3 goes to slot 3,
    // while -1 and 5 are skipped because they name no row.
    if (record)
        for (const ::Server::GrowthRewardStatus& s : record->growthrewardliststatus())
            if (s.rewardid() >= 0 && static_cast<std::size_t>(s.rewardid()) < rows.size() &&
                !states[static_cast<std::size_t>(s.rewardid())])
                states[static_cast<std::size_t>(s.rewardid())] = &s;
    const std::int32_t passed = PassHighestChapter();
    // Scrolls to the first reached row whose free reward is unclaimed; until one is found, the
    // position follows the claimed rows. Take rows for chapters 1 to 4 with chapter 3 passed: if
    // only row 0 is claimed, row 1 stops the search and the result is 1. If rows 0 to 2 are
    // claimed, row 3 is not reached and the result stays 2.
    bool found = false;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const cfg::GrowthRewardCfg& row = *rows[k];
        GrowthItemData& item = out.Items[k];
        item.GrowthCardId = cardId;
        item.Index = static_cast<std::int32_t>(k);
        item.PassChapter = row.PassChapter;
        // The comparison is inclusive: passing chapter 3 opens the row that requires chapter 3.
        item.IsCanGetReward = passed >= row.PassChapter;
        item.LeftSimple.clear();
        item.LeftSimple.push_back(CopyReward(row.FreeReward));
        item.RightSimple.clear();
        for (const cfg::item::Simple& r : row.PaidReward) item.RightSimple.push_back(CopyReward(r));
        if (states[k])
            item.Status = *states[k];
        else
            item.Status.reset();
        // Buying applies to the whole card, so each row gets the same value.
        item.IsBuy = bought;
        // Asked only after the item is filled in, so that a reused item does not answer from its
        // previous contents.
        const bool freeClaimed = item.FreeClaimed();
        if (freeClaimed && !found) {
            out.ScrollPosition = item.Index;
        } else if (!found && item.IsCanGetReward) {
            out.ScrollPosition = item.Index;
            found = true;
        }
        // One claimable row is enough for the whole track. A reached row with its free reward
        // claimed and its paid reward open counts only if the card was bought.
        if (item.IsCanGetReward && (!freeClaimed || (bought && !item.PaidClaimed()))) out.CanClaim = true;
    }
}

bool GrowthCardSystem::GetIsCanReceivedById(std::int32_t cardId) const {
    const ::Server::GrowthCardInfoData* record = _model ? _model->Find(cardId) : nullptr;
    // A card without a record or not yet unlocked has nothing to claim, whatever chapters are
    // passed; testing this first also avoids building the track.
    if (!record || !record->isunlock()) return false;
    return GetGrowthItemDataByGrowthID(cardId).CanClaim;
}

// Takes a position in the card table, not a card id, and turns it into the id of that row. With
// two rows, positions 0 and 1 are looked up, while -1 and 2 return false.
bool GrowthCardSystem::GetIsUnLock(std::int32_t position) const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (!t || !t->GrowthCard() || position < 0) return false;
    const auto rows = t->GrowthCard()->DataList();
    if (static_cast<std::size_t>(position) >= rows.size()) return false;
    const ::Server::GrowthCardInfoData* record =
        _model ? _model->Find(rows[static_cast<std::size_t>(position)]->Id) : nullptr;
    return record && record->isunlock();
}

bool GrowthCardSystem::IsHasCard() const {
    return _model && _model->IsHasCard();
}

// Only sends the request. The model and the red dots change when the claim reply arrives and
// reaches OnClaimReply.
void GrowthCardSystem::ReceiveReward(std::int32_t cardId) {
    GrowthCardApi::Instance().ReceiveReward(cardId);
}

}  // namespace App::Runtime::Commerce
