#include "App/Runtime/Progression/ChapterBattleSystem.h"

#include <exception>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "App/Runtime/Progression/ProgressionHooks.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

using Battle::BATTLE_RESULT;
using Battle::BattleChapterType;

ChapterBattleSystem::~ChapterBattleSystem() {
    Teardown();
}

void ChapterBattleSystem::ClearData() {
    Teardown();
    isRunning_ = false;
}

double ChapterBattleSystem::TotalTime() const {
    if (logic_ == nullptr) return 0;
    // A quick battle's clock starts at the minutes it skips.
    return flow_ ? static_cast<double>(flow_->TimeMs()) / 1000.0 : logic_->PassTime.AsDouble();
}

std::int64_t ChapterBattleSystem::GoldGain() const {
    const Battle::Role* hero = logic_ ? logic_->MainGamePlayer() : nullptr;
    if (hero == nullptr || hero->Attributes == nullptr) return 0;
    return hero->Attributes->GetValue(cfg::Role::AttrType::CGSYP);
}

bool ChapterBattleSystem::EnterBattle(std::int32_t ChapterId, bool IsQuickBattle, int seed) {
    // A second entry is refused before anything of the running battle changes.
    if (isRunning_) return false;
    isRunning_ = true;
    try {
        const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
        const cfg::Chapter::ChaptersCfg* chapter =
            tables && tables->Chapters() ? tables->Chapters()->GetOrDefault(ChapterId) : nullptr;
        if (chapter == nullptr)
            throw std::runtime_error("chapter " + std::to_string(ChapterId) + " has no row");
        std::int64_t startMs = 0;
        if (IsQuickBattle) {
            if (auto* chapters = GetSystem<ChapterSystem>())
                startMs = chapters->IsQuickBattle(ChapterId).second * 60000LL;
            if (startMs < 0) startMs = 0;
        }
        Battle::BattleRoleData hero;
        if (Hooks().battleHero) {
            hero = Hooks().battleHero();
        } else {
            hero.heroTid = tables->FFHero()->DataList().front()->ID;
            hero.heroLevel = 1;
        }
        chapterId_ = ChapterId;
        isQuickBattle_ = IsQuickBattle;
        battleResult_ = static_cast<std::int32_t>(BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
        ended_ = false;
        if (Hooks().makeBattleScene) {
            root_ = Hooks().makeBattleScene();
        } else {
            root_ = Vell::GameObject::Create("FFBattle");
            root_->AddComponent<Battle::BattleInstance>();
            root_->AddComponent<Battle::FFBattleDriver>();
        }
        logic_ = root_->GetComponent<Battle::FFBattleDriver>()->Logic.get();
        logic_->SetHeroList({hero}, {});
        flow_ = std::make_unique<ChapterBattleFlow>(*tables, *chapter, *logic_, startMs);
        flow_->onBossWarning = [](std::function<void()> shown) {
            // The battle screen shows the warning and calls back; without one the boss comes at once.
            if (Hooks().showBossWarning)
                Hooks().showBossWarning(std::move(shown));
            else
                shown();
        };
        logic_->SetLuaBattleUpdateFunc([this](Battle::FP) {
            if (flow_ && !ended_) flow_->Tick();
        });
        logic_->SetCheckFFBattleResultFunction([this](int) {
            if (ended_ || !flow_) return;
            if (const auto r = flow_->Check()) OnResult(*r);
        });
        Battle::BattleManager::StartLocalBattle(*logic_, seed);
        logic_->StartNormalBattle();
        if (Battle::Role* p = logic_->MainGamePlayer()) {
            p->IsPlayerControlled = false;
            p->AutoAttack = true;
        }
    } catch (const std::exception& e) {
        // Nothing of a failed entry stays: the next challenge enters afresh.
        Vell::Log::Error(std::string("chapter battle could not start: ") + e.what());
        Teardown();
        isRunning_ = false;
        return false;
    }
    SendEvent(Battle::EnterBattleEvent{ChapterId, BattleChapterType::NormalChapter});
    return true;
}

void ChapterBattleSystem::OnResult(ChapterBattleFlow::Result r) {
    ended_ = true;
    const bool victory = r == ChapterBattleFlow::Result::Victory;
    battleResult_ = static_cast<std::int32_t>(victory ? BATTLE_RESULT::BATTLE_RESULT_VICTORY
                                                      : BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    logic_->FinishBattle(victory ? BATTLE_RESULT::BATTLE_RESULT_VICTORY
                                 : BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    // The result screen opens only once the server has answered.
    SendEvent(Battle::ChallengeResultEvent{BattleChapterType::NormalChapter,
                                           {},
                                           [this] {
                                               if (Hooks().openBattleResult)
                                                   Hooks().openBattleResult(battleResult_ == 0);
                                               else
                                                   ExitBattle();
                                           },
                                           victory});
}

void ChapterBattleSystem::ExitBattle() {
    if (!isRunning_) return;
    const std::int32_t chapter = chapterId_;
    Teardown();
    isRunning_ = false;
    SendEvent(Battle::ExitBattleEvent{chapter, BattleChapterType::NormalChapter});
}

void ChapterBattleSystem::Teardown() {
    flow_.reset();
    if (logic_ != nullptr) {
        logic_->SetLuaBattleUpdateFunc({});
        logic_->SetCheckFFBattleResultFunction({});
        logic_->OnBattleCleanUp();
    }
    if (root_.IsAlive()) {
        if (auto scene = root_->GetComponent<Battle::BattleInstance>(); scene.IsAlive())
            scene->CleanUpMemory();
        Vell::Object::Destroy(root_);
    }
    root_ = {};
    logic_ = nullptr;
}

}  // namespace App::Runtime::Progression
