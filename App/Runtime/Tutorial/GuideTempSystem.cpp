/*
 * Decides when a guide group starts, opens its overlay and records it as completed. Start-up
 * publishes the driver and launches Load, which retries until the server's list is in and then
 * fills checks_. After that the late frame either holds the battle for the group on screen or
 * evaluates conditions, and every start goes through Start. Groups are recorded when their overlay
 * opens or through EndGuide, and AddCompletedGroupId uploads the whole list. The coroutines that
 * touch the driver's state are static and take a Ref, tested again after an await because the
 * driver may be gone by then.
 */
#include "App/Runtime/Tutorial/GuideTempSystem.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <string_view>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Tutorial/GuideApi.h"
#include "App/Runtime/Tutorial/GuideStepAction.h"
#include "App/Runtime/Tutorial/GuideWorld.h"
#include "App/Runtime/Tutorial/UIManagerExtension.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/App/Stats/TrackEvent.h"
#include "Oru/App/Views/GuideSystem.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Tutorial {
namespace {

const cfg::TbGuide* Groups() {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables ? tables->TbGuide() : nullptr;
}

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void GuideTempSystem::OnSingletonInit() {
    if (started_) return;
    started_ = true;
    Current() = this;
    // Both pointers lead into this object's members, so OnDestroy has to withdraw them before the
    // members die.
    GuideCondition::DriverLists() = {&saves_.Completed(), &model_->completedGroupIds};
    Load(SelfAs<GuideTempSystem>()).Forget();
}

void GuideTempSystem::OnDestroy() {
    // Only its own registration is cleared: a fake or a newer driver may have taken the place
    // already.
    if (Current() == this) Current() = nullptr;
    if (GuideCondition::DriverLists().run == &saves_.Completed()) GuideCondition::DriverLists() = {};
    MonoSingleton::OnDestroy();
}

Vell::Task<void> GuideTempSystem::Load(Vell::Ref<GuideTempSystem> self) {
    const auto conditionGroups = Oru::App::Views::GuideConditionGroups(Groups(), "tutorial");
    // Without condition groups loaded_ stays false, so this driver neither starts nor uploads
    // anything.
    if (!conditionGroups) co_return;
    const std::unique_ptr<GuideApi> api = GuideApi::Instance();
    for (;;) {
        Oru::App::ReplyPtr reply;
        try {
            reply = co_await api->GetGuideData();
        } catch (const std::exception& e) {
            Vell::Log::Warning(std::string("GetGuideData failed: ") + e.what());
        }
        if (!self.IsAlive()) co_return;
        // After a throw reply is still null, which Init refuses, so a failed call and an unusable
        // answer share the retry below.
        if (self->model_->Init(reply.get())) break;
        ++self->fetchFailures_;
        co_await Vell::DelayRealtime(kFetchRetrySeconds);
        if (!self.IsAlive()) co_return;
    }
    self->loaded_ = true;
    // A group whose condition name is not registered gets no check, so the late frame never starts
    // it.
    for (const auto& [name, id] : *conditionGroups)
        if (const GuideCondition::Entry* condition = GuideCondition::Find(name))
            self->checks_.push_back({condition, id});
    self->ready_ = true;
}

bool GuideTempSystem::IsCompleted(std::int32_t groupId) const {
    // Only the committed list counts: a group that saves_ has recorded but not yet committed is
    // still open and can start again.
    const auto& done = model_->completedGroupIds;
    return std::find(done.begin(), done.end(), groupId) != done.end();
}

bool GuideTempSystem::IsGuideComplete() const {
    const cfg::TbGuide* groups = Groups();
    if (!groups) return true;
    for (const cfg::GuideGroup* g : groups->DataList())
        if (!IsCompleted(g->Id)) return false;
    return true;
}

const cfg::GuideGroup* GuideTempSystem::GetGuideGroupById(std::int32_t groupId) {
    const cfg::TbGuide* groups = Groups();
    return groups ? groups->GetOrDefault(groupId) : nullptr;
}

void GuideTempSystem::LateUpdate() {
    GuideWorld& world = GuideWorld::Current();
    if (showing_) {
        // Tested on every late frame, so a battle that begins or resumes while the group is
        // showing is paused as well.
        if (world.IsBattle() && !world.IsPause()) {
            world.PauseBattle();
            pausedBattle_ = true;
        }
        return;
    }
    // Before the fetch the empty model says nothing about progress, so neither completion nor
    // conditions are judged yet.
    if (!loaded_) return;
    if (IsGuideComplete()) {
        Oru::App::UI::UIManagerExtension::CloseGuide();
        return;
    }
    if (ready_ && !checking_) RunCheck();
}

// Starts at most one group per call: the first in table order that is not completed and whose
// condition holds. With groups 1, 2 and 3, where 1 is completed, 2 answers False and 3 answers
// True, group 3 starts. Function guides are passed over here.
void GuideTempSystem::RunCheck() {
    for (const Check& check : checks_) {
        const cfg::GuideGroup* group = GetGuideGroupById(check.groupId);
        if (!group || group->IsFuncGuide || IsCompleted(check.groupId)) continue;
        GuideCondition::Answer answer = GuideCondition::Answer::False;
        try {
            // A condition that throws counts as False, so it does not block the groups after it.
            answer = check.condition->now();
        } catch (const std::exception& e) {
            Vell::Log::Exception(std::string(check.condition->name) + ": " + e.what());
        }
        if (answer == GuideCondition::Answer::False) continue;
        if (answer == GuideCondition::Answer::True) {
            Start(SelfAs<GuideTempSystem>(), check.groupId).Forget();
        } else {
            // One check at a time: later frames wait for this one's answer.
            checking_ = true;
            AwaitCheck(SelfAs<GuideTempSystem>(), check).Forget();
        }
        return;
    }
}

Vell::Task<void> GuideTempSystem::AwaitCheck(Vell::Ref<GuideTempSystem> self, Check check) {
    bool holds = false;
    try {
        holds = co_await check.condition->run();
    } catch (const std::exception& e) {
        Vell::Log::Exception(std::string(check.condition->name) + ": " + e.what());
    }
    if (!self.IsAlive()) co_return;
    // Cleared after a throw too; left set, it would keep the late frame from ever checking again.
    self->checking_ = false;
    if (holds) co_await Start(self, check.groupId);
}

Vell::Task<void> GuideTempSystem::StartGuide(std::int32_t groupId) {
    return Start(SelfAs<GuideTempSystem>(), groupId);
}

Vell::Task<void> GuideTempSystem::Start(Vell::Ref<GuideTempSystem> self, std::int32_t groupId) {
    // A second group over one on screen would leave the first one's end unrecorded.
    if (groupId <= 0 || !self.IsAlive() || self->showing_ || !self->loaded_ || self->IsCompleted(groupId))
        co_return;
    // Set before the overlay is awaited, so that a second Start in the meantime is turned away.
    self->showing_ = true;
    Oru::App::UI::GuideTempViewParam param;
    param.groupId = groupId;
    bool opened = false;
    try {
        opened = co_await Oru::App::UI::UIManagerExtension::ShowGuide(param);
    } catch (const std::exception& e) {
        Vell::Log::Exception(std::string("The tutorial overlay did not open: ") + e.what());
    }
    if (!self.IsAlive()) co_return;
    if (!opened) {
        // Nothing on screen can end the group: showing on would hold back every
        // popup and every later group until the game restarts. A later check tries again.
        self->showing_ = false;
        if (self->openFailures_++ == 0)
            Vell::Log::Error("The tutorial overlay did not open for group " + std::to_string(groupId));
        co_return;
    }
    self->openFailures_ = 0;
    // A group with EndType 0, or one missing from the table, is recorded as soon as its overlay is
    // open; the others wait for EndGuide. showing_ stays true either way.
    const cfg::GuideGroup* group = GetGuideGroupById(groupId);
    if (!group || group->EndType == 0) self->AddCompletedGroupId(groupId);
}

Vell::Task<void> GuideTempSystem::RunDesignGuide(std::int32_t groupId) {
    return RunDesign(SelfAs<GuideTempSystem>(), groupId);
}

Vell::Task<void> GuideTempSystem::RunDesign(Vell::Ref<GuideTempSystem> self, std::int32_t groupId) {
    if (!self.IsAlive() || self->showing_) co_return;
    const cfg::GuideGroup* group = GetGuideGroupById(groupId);
    if (!group) co_return;
    const GuideCondition::Entry* condition = GuideCondition::Find(group->Condition.view());
    if (!condition) co_return;
    if (!co_await condition->run()) co_return;
    // Another group may have begun during the wait; Start repeats the showing and completed tests.
    if (self.IsAlive()) co_await Start(self, groupId);
}

void GuideTempSystem::EndGuide(std::int32_t groupId) {
    // Has to come first: AddCompletedGroupId resumes the battle only when nothing is showing.
    showing_ = false;
    // A group stored when its overlay opened would otherwise leave the battle
    // it paused at time scale 0.
    if (pausedBattle_) {
        pausedBattle_ = false;
        GuideWorld& world = GuideWorld::Current();
        if (world.IsBattle() && world.IsPause() && !world.HasNeedPauseView()) world.ResumeBattle();
    }
    AddCompletedGroupId(groupId);
}

void GuideTempSystem::AddCompletedGroupId(std::int32_t groupId) {
    // Before the server's list is known a commit would upload a list without it.
    if (groupId < 1 || !loaded_ || IsCompleted(groupId)) return;
    GuideWorld& world = GuideWorld::Current();
    // A group stored as its overlay opens leaves the battle held until the overlay ends: resumed
    // here it would run a frame under the overlay before the next late frame held it again.
    if (!showing_ && world.IsBattle() && world.IsPause() && !world.HasNeedPauseView()) world.ResumeBattle();
    // A group that is not in the table is still recorded, through a default record that carries
    // only its id.
    cfg::GuideGroup unknown;
    const cfg::GuideGroup* group = GetGuideGroupById(groupId);
    if (!group) {
        unknown.Id = groupId;
        group = &unknown;
    }
    const std::vector<std::int32_t> saved = saves_.Complete(*group);
    // An empty result means that this call commits nothing, so the server's list stays as it is.
    if (saved.empty()) return;
    auto& done = model_->completedGroupIds;
    for (const std::int32_t id : saved)
        if (!IsCompleted(id)) done.push_back(id);
    for (const std::int32_t id : saves_.Completed())
        if (const cfg::GuideGroup* g = GetGuideGroupById(id))
            for (const cfg::GuideStep& step : g->StepList) ReportedData(step.Id);
    GuideApi::Instance()->UpdateGuideData(done);
}

bool GuideTempSystem::IsHasPreStep(std::int32_t groupId) const {
    // A group missing from the table counts as met; the others are tested against what this driver
    // has recorded, not against the server's list.
    const cfg::GuideGroup* group = GetGuideGroupById(groupId);
    return !group || cfg::Rules::PrebigstepMet(*group, saves_.Completed());
}

Vell::Task<void> GuideTempSystem::RunStepAction(std::string name) {
    const GuideStepAction::Entry* action = GuideStepAction::Find(name);
    if (!action) co_return;
    co_await action->run(std::move(name));
}

// Answers true before the registries are ready and for a blank name; a name that no entry carries
// answers false.
bool GuideTempSystem::CheckNextAddConditons(const std::string& name) const {
    if (!ready_ || Blank(name)) return true;
    for (const GuideStepNextAddCondition::Entry& e : GuideStepNextAddCondition::Registry())
        if (e.name == name) return e.check();
    return false;
}

void GuideTempSystem::ReportedData(std::int32_t stepId) {
    const std::optional<std::string_view> event = Oru::App::Stats::TrackEvent::GuideStep(stepId);
    if (!event) return;
    if (const auto stats = Oru::App::Stats::StatsService::Instance(); stats.IsAlive()) stats->Track(*event);
}

void GuideTempSystem::EndAllGuides(bool functionGuides) {
    const cfg::TbGuide* groups = Groups();
    if (!groups) return;
    std::vector<std::int32_t> ids;
    for (const cfg::GuideGroup* g : groups->DataList())
        if (g->IsFuncGuide == functionGuides) ids.push_back(g->Id);
    // Ending a group already completed uploads nothing, as AddCompletedGroupId returns early;
    // before the fetch has succeeded no id is recorded at all.
    for (const std::int32_t id : ids) EndGuide(id);
}

}  // namespace App::Runtime::Tutorial
