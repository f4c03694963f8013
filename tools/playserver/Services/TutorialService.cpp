#include "tools/playserver/Services/TutorialService.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "tools/playserver/Services/Roster.h"

namespace PlayServer::Services {
namespace {

// A JSON array of whole numbers, as the client writes its completed list.
bool ParseIds(const std::string& text, std::vector<std::int32_t>& out) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array() || j.size() > TutorialService::kMaxGroups) return false;
    for (const nlohmann::json& v : j) {
        if (!v.is_number_integer()) return false;
        const std::int64_t id = v.get<std::int64_t>();
        if (id < 1 || id > INT32_MAX) return false;
        out.push_back(static_cast<std::int32_t>(id));
    }
    return true;
}

std::string Write(const std::set<std::int32_t>& ids) {
    return nlohmann::json(std::vector<std::int32_t>(ids.begin(), ids.end())).dump();
}

// What a group's start condition needs before the group can run: the
// groups before it in its chain, which the client records with it or
// earlier, and the chapters passed. Groups not listed start at any time.
struct StartNeeds {
    std::int32_t chapter = 0;
    std::vector<std::int32_t> groups;
};
const std::map<std::int32_t, StartNeeds>& Needs() {
    static const std::map<std::int32_t, StartNeeds> needs = {
        // The first battle's level-up picks, one after the other.
        {5, {0, {2}}},
        {3, {0, {5}}},
        {4, {0, {3}}},
        // After the first chapter, and after the second.
        {6, {1, {}}},
        {7, {1, {}}},
        {10, {2, {}}},
        {9, {2, {10}}},
    };
    return needs;
}

}  // namespace

struct TutorialService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    bool developer = false;

    std::set<std::int32_t> Stored(std::int64_t userId, RecordOf<std::string> kind) {
        std::vector<std::int32_t> ids;
        const std::optional<std::string> text = store.Find(userId, kind);
        if (text) ParseIds(*text, ids);
        return {ids.begin(), ids.end()};
    }

    // What one step action hands out when its group is recorded: its row's
    // item, or the battle hero's next level-up from the level the server
    // holds. The level-up group is recorded as its overlay opens, so the cost
    // reaches the bag while the step teaches it.
    void StepGrant(std::int64_t userId, const std::string& action, Rewards& into) const {
        if (action == "Action_6001_Enter") {
            const cfg::GuideStepActionCfg* row =
                tables->GuideStepAction() ? tables->GuideStepAction()->GetOrDefault(action) : nullptr;
            if (row && !row->Params.empty() && row->Params[0] > 0) into.emplace_back(row->Params[0], 1);
        } else if (action == "Action_9001_Enter") {
            for (const auto& [id, count] : BattleHeroNextLevelCost(store, *tables, userId))
                into.emplace_back(id, count);
        }
    }

    // Why the group may not be recorded after `recorded` at `chapter`, or nothing.
    std::optional<std::string> OutOfOrder(std::int32_t id, const std::set<std::int32_t>& recorded,
                                          std::int32_t chapter) const {
        if (developer) return std::nullopt;
        const auto it = Needs().find(id);
        if (it == Needs().end()) return std::nullopt;
        if (chapter < it->second.chapter)
            return "guide group " + std::to_string(id) + " comes after chapter " +
                   std::to_string(it->second.chapter);
        for (const std::int32_t before : it->second.groups)
            if (!recorded.count(before))
                return "guide group " + std::to_string(id) + " comes after group " + std::to_string(before);
        return std::nullopt;
    }

    void Get(ServiceCall& c) {
        const std::set<std::int32_t> done = Stored(c.userId, Records::kGuideGroups);
        c.reply.mutable_getguidedataresponse()->set_completedgroupids(done.empty() ? "" : Write(done));
        Succeed(c.reply);
    }

    void Update(ServiceCall& c) {
        if (!tables || !tables->TbGuide()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        std::vector<std::int32_t> ids;
        if (!ParseIds(c.request.updateguidedatarequest().completedgroupids(), ids))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "CompletedGroupIds is not a list of group ids");
        for (const std::int32_t id : ids)
            if (!tables->TbGuide()->GetOrDefault(id))
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no guide group " + std::to_string(id));
        // The list only grows: a group once completed stays completed.
        std::set<std::int32_t> groups = Stored(c.userId, Records::kGuideGroups);
        std::set<std::int32_t> paidSteps = Stored(c.userId, Records::kGuideSteps);
        const std::int32_t chapter = store.Load(c.userId, Records::kChapters).passhighestchapter();
        Rewards rewards;
        for (const std::int32_t id : ids) {
            if (groups.count(id)) continue;
            if (const std::optional<std::string> fault = OutOfOrder(id, groups, chapter))
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, *fault);
            groups.insert(id);
            for (const cfg::GuideStep& step : tables->TbGuide()->GetOrDefault(id)->StepList) {
                if (!paidSteps.insert(step.Id).second) continue;
                StepGrant(c.userId, step.EnterAction, rewards);
                StepGrant(c.userId, step.LeaveAction, rewards);
            }
        }
        std::vector<::App::ItemInfoData> balances;
        store.Atomically([&] {
            store.Save(c.userId, Records::kGuideGroups, Write(groups));
            store.Save(c.userId, Records::kGuideSteps, Write(paidSteps));
            if (!rewards.empty()) balances = store.Grant(c.userId, rewards);
        });
        c.reply.mutable_updateguidedataresponse();
        ReportGrant(c.reply, balances, rewards);
        // The steps hand their items out silently: a reward popup would come up
        // over the step that shows next, behind the guide's hole.
        if (c.reply.has_commonreward()) c.reply.mutable_commonreward()->set_ishide(true);
        Succeed(c.reply);
    }
};

TutorialService::TutorialService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                 bool developer)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), developer})) {}

std::vector<Route> TutorialService::Routes() {
    auto i = impl_;
    return {
        {Oru::Endpoints::kGetGuideData, [i](ServiceCall& c) { i->Get(c); }},
        {Oru::Endpoints::kUpdateGuideData, [i](ServiceCall& c) { i->Update(c); }},
    };
}

}  // namespace PlayServer::Services
