/*
 * Puts the game's architecture together from its features and fixes the order in which their
 * models and systems are registered. Init() first clears what an earlier Init() left in pass_,
 * then sets up the ad utility and the chapter result log, and then runs the install function of
 * each entry in Features(). The installs all work on one FeatureInstall, which is finally handed
 * to Register() with ModelOrder() and SystemOrder(). The three tables stay constant once built;
 * the state Init() changes directly is pass_, inInit_ and the account switch list.
 */
#include "App/Runtime/Common/GameArchitecture.h"

#include <utility>

#include "App/Runtime/Activities/ActivitiesInstall.h"
#include "App/Runtime/Arena/ArenaInstall.h"
#include "App/Runtime/Commerce/CommerceInstall.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/RandomSystem.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Dungeons/DungeonsInstall.h"
#include "App/Runtime/Equipment/EquipmentInstall.h"
#include "App/Runtime/Game/GameInstall.h"
#include "App/Runtime/Growth/Artifacts/ArtifactsInstall.h"
#include "App/Runtime/Growth/Cheats/CheatsInstall.h"
#include "App/Runtime/Growth/Pets/PetsInstall.h"
#include "App/Runtime/Growth/Veins/VeinsInstall.h"
#include "App/Runtime/Growth/Wings/WingsInstall.h"
#include "App/Runtime/Heroes/HeroesInstall.h"
#include "App/Runtime/Profile/ProfileInstall.h"
#include "App/Runtime/Progression/ProgressionInstall.h"
#include "App/Runtime/Tasks/TasksInstall.h"
#include "App/Runtime/Tutorial/TutorialInstall.h"
#include "Oru/App/Ads/IAd.h"

namespace App::Runtime {

// The entries are plain text, so the compiler does not notice a name that is misspelt or left out.
// When a model is added or renamed, this list has to be checked by hand.
const std::vector<std::string_view>& GameArchitecture::ModelOrder() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the table does not depend on the start-up order of globals elsewhere. The views
    // point at string literals, which live just as long.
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

// Kept apart from ModelOrder() because the two do not run in parallel: VeinSystem is fifth here
// but VeinModel is twenty-ninth there, and PlayerSystem is sixth although PlayerModel opens its
// list. TalentSystem and RandomSystem have no counterpart among the models, so neither list can be
// derived from the other.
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
                                                        "GodWarDungeonBattleSystem",
                                                        "DungeonBattlePrepareSystem",
                                                        "ArenaBattleSystem",
                                                        "LavaSecretDungeonSystem",
                                                        "LavaSecretDungeonBattleSystem",
                                                        "LeaderboardSystem",
                                                        "RechargeRebatesSystem"};
    return order;
}

// Pairs a feature's name with its install function, of which Init() uses just the function. A new
// feature needs an entry here for Init() to run its install; adding its names to the two order
// lists does not do that. Arena is tenth here while ArenaModel is second in ModelOrder(), which is
// no conflict.
const std::vector<GameArchitecture::FeatureEntry>& GameArchitecture::Features() {
    // In the order the game's features are described.
    static const std::vector<FeatureEntry> features = {{"Progression", &Progression::InstallProgression},
                                                       {"Heroes", &Heroes::InstallHeroes},
                                                       {"Equipment", &Equipment::InstallEquipment},
                                                       {"Pets", &Growth::InstallPets},
                                                       {"Wings", &Growth::InstallWings},
                                                       {"Artifacts", &Growth::Artifacts::InstallArtifacts},
                                                       {"Cheats", &Growth::InstallCheats},
                                                       {"Veins", &Growth::InstallVeins},
                                                       {"Dungeons", &Dungeons::InstallDungeons},
                                                       {"Arena", &Arena::InstallArena},
                                                       {"Commerce", &Commerce::InstallCommerce},
                                                       {"Activities", &Activities::InstallActivities},
                                                       {"Tasks", &Tasks::InstallTasks},
                                                       {"Profile", &Profile::ProfileInstall},
                                                       {"Tutorial", &Tutorial::InstallTutorial}};
    return features;
}

// May run again on the same architecture. The exchange leaves pass_ empty for the new run and
// gives the loop a vector of its own, so a change to pass_ during a ClearData() call cannot upset
// the iteration. With an empty pass_ the loop does nothing.
void GameArchitecture::Init() {
    // Every Init replaces all it registered before.
    const std::vector<Common::IClearData*> replaced = std::exchange(pass_, {});
    // Bound by reference, since erasing from a copy would leave the old pointers in the manager's
    // own list.
    std::vector<Common::IClearData*>& switchList = Common::SwitchAccountManager::Instance().ClearDatas;
    for (Common::IClearData* old : replaced) {
        // The objects of the earlier run must still be alive here, because they are called through
        // raw pointers.
        old->ClearData();
        // Removes each entry equal to this pointer, so one listed twice goes completely and one
        // not listed is no error. Otherwise the list would keep pointers to replaced objects
        // beside the new ones.
        std::erase(switchList, old);
    }
    inInit_ = true;
    // Lowers the flag on every way out, also when an install or Register() throws. It is declared
    // before `install` and so destroyed after it, which keeps the flag up while the installer is
    // torn down.
    struct EndOfInit {
        bool& flag;
        ~EndOfInit() { flag = false; }
    } endOfInit{inInit_};
    RegisterUtility<Oru::App::Ads::IAd>(Oru::App::Ads::IAd::Current());
    // Subscribes only if InstallGame() has already set up the relay; otherwise it returns and the
    // results are not passed on until a later Init(). On a repeated Init() it drops the earlier
    // subscription first, so one result is not delivered twice.
    Game::HookStateLog(*this);
    Common::FeatureInstall install;
    // These two systems are added directly, outside the feature table. Though added one after the
    // other, they stand apart in SystemOrder(): RedDotSystem is first and RandomSystem twelfth.
    install.System<Common::RedDotSystem>();
    install.System<Common::RandomSystem>();
    // Where each feature's models, systems and dots go among the others is
    // the lists' and the dots' places, not the installs' order.
    for (const FeatureEntry& feature : Features()) feature.install(install);
    // Has to follow the loop, so that `install` already holds what the features added.
    install.Register(*this, ModelOrder(), SystemOrder());
}

}  // namespace App::Runtime
