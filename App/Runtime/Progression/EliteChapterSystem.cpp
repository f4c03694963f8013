/*
 * Connects the elite chapter model to events and to the server. On init it loads the login data
 * into the model, then listens for challenge results that may raise the progress. The setters
 * change the model locally and send a refresh event; nothing reaches the server until
 * RecordEliteChapterAutoTouchData sends all settings at once. Its successful reply is merged back
 * into the model and announced.
 */
#include "App/Runtime/Progression/EliteChapterSystem.h"

#include <algorithm>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Oru/App/Api/UserApi.h"

namespace App::Runtime::Progression {

using Oru::App::ReplyPtr;

void EliteChapterSystem::OnInit() {
    // Must come first: the login data and the result handler below both go through this pointer.
    _eliteChapterModel = GetModel<EliteChapterModel>();
    _eliteChapterModel->InitEliteChapterPlayerData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::EliteChapterDataResponse>().get());
    subscriptions_.Add(
        RegisterEvent<EliteChapterChallengeResultEvent>([this](const EliteChapterChallengeResultEvent& e) {
            // A replayed chapter does not raise the progress, so it sends no refresh.
            if (_eliteChapterModel->SetPassHighestChapter(e.PassHighestChapter))
                SendEvent(RefreshPassHighestEliteChapterEvent{});
        }));
}

void EliteChapterSystem::ChangeChapter(std::int32_t calc) {
    const std::int32_t target = _eliteChapterModel->SelectedChapter + calc;
    // Only the bound in the direction of travel is checked: with a maximum of 10, +1 from 10 gives
    // 11 and is refused, as is -1 from 1, which gives 0.
    if (calc >= 1 ? target > _eliteChapterModel->MaxChapter : target < 1) return;
    _eliteChapterModel->SelectedChapter = target;
    SendEvent(ChangeChapterEvent{});
}

bool EliteChapterSystem::EliteAutoTouchIsUnlock() const {
    const auto* cards = GameArchitecture::Interface().GetUtility<Common::ICardStateQueries>();
    // Counts as locked when the card query is not registered.
    return cards != nullptr && cards->IsHaveMonthCard();
}

void EliteChapterSystem::SetIsOpenAutoTouch() {
    _eliteChapterModel->SetIsOpenAutoTouch(!_eliteChapterModel->IsOpenAutoTouch);
    // Sent after the flip, so listeners receive the new state.
    SendEvent(RefreshIsOpenAutoTouchEvent{_eliteChapterModel->IsOpenAutoTouch});
}

void EliteChapterSystem::SetCollegeBadgeRefreshCount(std::int32_t num) {
    _eliteChapterModel->SetCollegeBadgeRefreshCount(num);
    SendEvent(RefreshCollegeBadgeRefreshCountEvent{});
}

void EliteChapterSystem::SetCollegeBadgeUseCount(std::int32_t num) {
    _eliteChapterModel->SetCollegeBadgeUseCount(num);
    SendEvent(RefreshCollegeBadgeUseCountEvent{});
}

void EliteChapterSystem::SetAutoTouchPrepareCheats(std::int32_t index, std::int32_t CheatsFetter) {
    // Find yields a pointer into the map, so the write below changes the slot in place. An unknown
    // slot is ignored, not created, and an unchanged id sends no event.
    std::int32_t* slot = _eliteChapterModel->AutoTouchCheatsFetterData.Find(index);
    if (slot == nullptr || *slot == CheatsFetter) return;
    *slot = CheatsFetter;
    SendEvent(RefreshAutoTouchPrepareCheatsEvent{});
}

bool EliteChapterSystem::IsAutoTouchCheatsFetter(std::int32_t fetterId) const {
    // Answers false when asked before OnInit has set the model.
    if (_eliteChapterModel == nullptr) return false;
    for (const auto& [slot, id] : _eliteChapterModel->AutoTouchCheatsFetterData)
        if (id == fetterId) return true;
    return false;
}

void EliteChapterSystem::SetAutoTouchPrepareSkills(std::int32_t index, std::int32_t Skill) {
    std::int32_t* slot = _eliteChapterModel->AutoTouchSkillsData.Find(index);
    // Same rule as for the cheats slots: existing slots only, and an event only on a real change.
    if (slot == nullptr || *slot == Skill) return;
    *slot = Skill;
    SendEvent(AutoTouchPrepareSkillsEvent{});
}

void EliteChapterSystem::RecordEliteChapterAutoTouchData() {
    const EliteChapterModel& m = *_eliteChapterModel;
    _eliteChapterApi.RecordEliteChapterAutoTouchData(
        m.IsOpenAutoTouch, m.AutoTouchUseCollegeBadgeRefreshCount, m.AutoTouchUseCollegeBadgeCount,
        m.AutoTouchCheatsFetterData, m.AutoTouchSkillsData, [this](const ReplyPtr& reply) {
            // On a missing reply or an error code the local settings stay as the player left them,
            // and no event is sent.
            if (!reply || reply->result().errcode() != 0) return;
            const auto& r = reply->recordelitechapterautotouchdataresponse();
            // With IsInit false, an empty list in the reply keeps the current slots instead of
            // resetting them to defaults.
            _eliteChapterModel->UpdateRecordAutoTouchData(
                false, r.has_autotouchdata() ? &r.autotouchdata() : nullptr);
            SendEvent(RecordEliteChapterAutoTouchDataEvent{});
        });
}

}  // namespace App::Runtime::Progression
