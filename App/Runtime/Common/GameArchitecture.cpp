/*
 * Builds the game's models and systems, registers them in a fixed order and keeps a process-wide
 * log of their class names. Init first clears what the previous run left in pass_, then registers
 * the ad utility, the models and the systems. Each model or system goes through RegisterModel or
 * RegisterSystem, which log its name and, when it is an IClearData, put it on the switch manager's
 * list and in pass_. So pass_ carries one run's objects to the next run's clean-up.
 */
#include "App/Runtime/Common/GameArchitecture.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "App/Runtime/Activities/TaskModel.h"
#include "App/Runtime/Activities/TaskSystem.h"
#include "App/Runtime/Commerce/CardModel.h"
#include "App/Runtime/Common/RandomSystem.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/EliteChapterBattleSystem.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "App/Runtime/Progression/PlayerSystem.h"
#include "Oru/App/Ads/IAd.h"
#include "Vell/Core/Engine.h"

namespace App::Runtime {
namespace {

// The vector is allocated once and never deleted, so it can still be read while other statics are
// being destroyed. The initialiser lambda runs only on the first call, which adds the reset hook
// once; the hook empties the vector but keeps the object, so references to it stay valid.
std::vector<std::string>& Log() {
    static std::vector<std::string>* log = [] {
        auto* p = new std::vector<std::string>();
        Vell::Engine::AddResetHook([p] { p->clear(); });
        return p;
    }();
    return *log;
}

}  // namespace

// Entries must equal what NameOf returns, letter for letter: "ChapterModle" is the class's real
// spelling, and changing it only here would break the match. An entry gives a place, not a promise
// that Init registers the class. Init does not read this list, its calls follow it by hand, so
// moving a model it registers means changing both.
const std::vector<std::string_view>& GameArchitecture::ModelOrder() {
    static const std::vector<std::string_view> order = {"PlayerModel",
                                                        "ArenaModel",
                                                        "ChapterModle",
                                                        "OperationActivityModel",
                                                        "ActivityModel",
                                                        "PushGiftModel",
                                                        "MallModel",
                                                        "TaskModel",
                                                        "ShopModel",
                                                        "HeroModel",
                                                        "CheatsModel",
                                                        "CombatPrepareModel",
                                                        "ChapterBattleModel",
                                                        "PrivilegeModel",
                                                        "CardModel",
                                                        "GrowthCardModel",
                                                        "SevenDayLoginModel",
                                                        "WingModel",
                                                        "PetModel",
                                                        "ArtifactModel",
                                                        "EquipModel",
                                                        "GuideTaskModel",
                                                        "SevenDayCelebrationModel",
                                                        "ArtifactDungeonModel",
                                                        "DecorationModel",
                                                        "EverydayGiftModel",
                                                        "IndividuationModel",
                                                        "EliteChapterModel",
                                                        "VeinModel",
                                                        "EliteChapterBattleModel",
                                                        "GodWarDungeonModel",
                                                        "DungeonBattlePrepareModel",
                                                        "LavaSecretDungeonModel",
                                                        "LeaderboardModel",
                                                        "RechargeRebatesModel"};
    return order;
}

// Not a mirror of ModelOrder: ChapterSystem stands before PlayerSystem, while PlayerModel stands
// before ChapterModle. A new system therefore needs its own place chosen here. The views point at
// string literals, so they never dangle.
const std::vector<std::string_view>& GameArchitecture::SystemOrder() {
    static const std::vector<std::string_view> order = {"RedDotSystem",
                                                        "ArenaSystem",
                                                        "ChapterSystem",
                                                        "OperationActivitySystem",
                                                        "VeinSystem",
                                                        "PlayerSystem",
                                                        "ActivitySystem",
                                                        "PushGiftSystem",
                                                        "MallSystem",
                                                        "TaskSystem",
                                                        "ShopSystem",
                                                        "RandomSystem",
                                                        "HeroSystem",
                                                        "TalentSystem",
                                                        "CheatsSystem",
                                                        "ChapterBattleSystem",
                                                        "CombatPrepareSystem",
                                                        "PrivilegeSystem",
                                                        "CardSystem",
                                                        "GrowthCardSystem",
                                                        "SevenDayLoginSystem",
                                                        "WingSystem",
                                                        "PetSystem",
                                                        "DecorationSystem",
                                                        "ArtifactSystem",
                                                        "EquipSystem",
                                                        "GuideTaskSystem",
                                                        "SevenDayCelebrationSystem",
                                                        "ArtifactDungeonBattleSystem",
                                                        "ArtifactDungeonSystem",
                                                        "EverydayGiftSystem",
                                                        "IndividuationSystem",
                                                        "EliteChapterSystem",
                                                        "EliteChapterBattleSystem",
                                                        "GodWarDungeonSystem",
                                                        "DungeonBattlePrepareSystem",
                                                        "ArenaBattleSystem",
                                                        "LavaSecretDungeonSystem",
                                                        "LeaderboardSystem",
                                                        "RechargeRebatesSystem"};
    return order;
}

// Returns the live log, not a copy: a later registration may reallocate it and invalidate
// iterators and element references. Names add up over several Inits, repeats included; one run of
// the Init below adds 19, ten models and nine systems.
const std::vector<std::string>& GameArchitecture::Registered() {
    return Log();
}

// Turns a typeid name into the bare class name: "N3App7Runtime8Commerce9CardModelE" demangles to
// "App::Runtime::Commerce::CardModel", and the text after the last "::" is "CardModel". A class in
// the global namespace has no "::" and comes back whole.
std::string GameArchitecture::Demangled(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // When demangling fails the raw name is used, so the result is never empty for a real type,
    // though it will not match an order list.
    std::string full = status == 0 && out ? out : name;
    // The demangler allocates its result with malloc, so it is released with free, and only after
    // the copy into full. Freeing null after a failure does nothing.
    std::free(out);
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

// Called before the object reaches the base architecture, so the log follows the order of the
// calls. Utilities do not pass through here and are not logged.
void GameArchitecture::Note(std::string name) {
    Log().push_back(std::move(name));
}

void GameArchitecture::Init() {
    // Every Init replaces all it registered before.
    const std::vector<Common::IClearData*> replaced = std::exchange(pass_, {});
    // A reference, so the erase below changes the switch manager's own list.
    std::vector<Common::IClearData*>& switchList = Common::SwitchAccountManager::Instance().ClearDatas;
    for (Common::IClearData* old : replaced) {
        // These are raw pointers that own nothing, so the old objects must still be alive here.
        // Once cleared, each leaves the switch list, so a later account switch does not reach a
        // replaced object.
        old->ClearData();
        std::erase(switchList, old);
    }
    // While this is set, HandOver also records objects in pass_. One registered outside Init still
    // joins the switch list, but the next Init will not clear it.
    inInit_ = true;
    // Resets the flag on every way out, including an exception from a constructor or a
    // registration.
    struct EndOfInit {
        bool& flag;
        ~EndOfInit() { flag = false; }
    } endOfInit{inInit_};
    // Current is asked again on each run, so a later Init registers the ad object that is current
    // then.
    RegisterUtility<Oru::App::Ads::IAd>(Oru::App::Ads::IAd::Current());
    // Models, in ModelOrder, as their features are built.
    RegisterModel(std::make_shared<Progression::PlayerModel>());
    // Kept in a variable because one object is registered twice, as the model and as the interface
    // others query. A second make_shared would give readers of IChapterQueries a separate object
    // with its own state.
    auto chapterModle = std::make_shared<Progression::ChapterModle>();
    RegisterModel(chapterModle);
    RegisterUtility<Common::IChapterQueries>(chapterModle);
    RegisterModel(std::make_shared<Activities::TaskModel>());
    RegisterModel(std::make_shared<Progression::CombatPrepareModel>());
    RegisterModel(std::make_shared<Progression::ChapterBattleModel>());
    // RegisterModel takes its pointer by value, so this copy is still valid for the interface
    // registration after it.
    auto cardModel = std::make_shared<Commerce::CardModel>();
    RegisterModel(cardModel);
    RegisterUtility<Common::ICardStateQueries>(cardModel);
    RegisterModel(std::make_shared<Equipment::EquipModel>());
    RegisterModel(std::make_shared<Progression::IndividuationModel>());
    RegisterModel(std::make_shared<Progression::EliteChapterModel>());
    RegisterModel(std::make_shared<Progression::EliteChapterBattleModel>());
    // Systems, in SystemOrder, as their features are built.
    RegisterSystem(std::make_shared<Common::RedDotSystem>());
    RegisterSystem(std::make_shared<Progression::ChapterSystem>());
    // The player queries are answered by the system, whereas the chapter and card queries above
    // are answered by models.
    auto playerSystem = std::make_shared<Progression::PlayerSystem>();
    RegisterSystem(playerSystem);
    RegisterUtility<Common::IPlayerQueries>(playerSystem);
    auto taskSystem = std::make_shared<Activities::TaskSystem>();
    RegisterSystem(taskSystem);
    RegisterUtility<Common::ITaskQueries>(taskSystem);
    RegisterSystem(std::make_shared<Common::RandomSystem>());
    // Passing the concrete type matters: RegisterSystem deduces its type from the pointer, and a
    // pointer to the interface would be logged and registered under the interface's name.
    auto chapterBattle = std::make_shared<Progression::ChapterBattleSystem>();
    RegisterSystem(chapterBattle);
    RegisterUtility<Progression::IChapterBattleMode>(chapterBattle);
    RegisterSystem(std::make_shared<Progression::CombatPrepareSystem>());
    RegisterSystem(std::make_shared<Progression::EliteChapterSystem>());
    // Same pairing as the normal chapter battle, under a separate interface, so the two modes are
    // looked up independently and neither replaces the other.
    auto eliteBattle = std::make_shared<Progression::EliteChapterBattleSystem>();
    RegisterSystem(eliteBattle);
    RegisterUtility<Progression::IEliteChapterBattleMode>(eliteBattle);
}

}  // namespace App::Runtime
