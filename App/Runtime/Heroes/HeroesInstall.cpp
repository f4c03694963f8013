/*
 * Registers the hero feature with the game: its models, systems and utilities, the red-dot
 * handlers and the main-screen button. The utility classes defined here adapt the hero system,
 * hero model and decoration view to interfaces from Common, so callers need not know those
 * classes. The red-dot handlers work on events: when one arrives, the handler asks a query
 * interface for the current state and sends an on or off value per dot path. Hero state is read
 * anew on each call; only the path strings are cached.
 */
#include "App/Runtime/Heroes/HeroesInstall.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Heroes/DecorationSystem.h"
#include "App/Runtime/Heroes/HeroAnimationCtrl.h"
#include "App/Runtime/Heroes/HeroBattleGrowth.h"
#include "App/Runtime/Heroes/HeroDotQueries.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/TalentSystem.h"
#include "App/Runtime/Heroes/Views/DecorationView.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"

namespace App::Runtime::Heroes {
namespace {

using Common::DecorationRedDotEvent;
using Common::HeroDotState;
using Common::HeroUpLevelRedEvent;
using Common::HeroUpStarRedEvent;
using Common::IDecorationQueries;
using Common::IHeroQueries;
using Common::ItemManager;
using Common::RedDotSystem;
using Common::StaticHelper;
using Common::UpdateItemDataEvent;

// The hero leaves, built once per hero and system.
class HeroDots {
public:
    // Sends a value for each hero, on or off, so one that no longer qualifies loses its dot on the
    // next check. Without a hero query nothing is sent.
    void LevelCheck(const RedDotSystem& dots) {
        const auto* heroes = dots.Query<IHeroQueries>();
        if (!heroes) return;
        for (std::size_t i = 0, n = heroes->HeroCount(); i < n; ++i) {
            const HeroDotState hero = heroes->Hero(i);
            // All three conditions must hold: at level 9 of 10, unlocked and with the cost in hand
            // the dot is on; at level 10 of 10 it is off whatever the bag holds. The cost is
            // tested last, only for heroes that could level.
            RedDotSystem::SentRedDot(Paths(hero.id).first,
                                     hero.Level < hero.MaxLevel && hero.UnLock &&
                                         StaticHelper::IsEnoughBySimples(hero.UpNextLevelExpend));
        }
    }
    void StarCheck(const RedDotSystem& dots) {
        const auto* heroes = dots.Query<IHeroQueries>();
        if (!heroes) return;
        const auto bag = ItemManager::Instance();
        for (std::size_t i = 0, n = heroes->HeroCount(); i < n; ++i) {
            const HeroDotState hero = heroes->Hero(i);
            const cfg::item::Simple* cost = hero.UpStarConsume;
            // A null cost means no star dot. Equality is enough: with a cost of 10, holding 9
            // gives off and holding 10 gives on.
            RedDotSystem::SentRedDot(Paths(hero.id).second,
                                     cost != nullptr && bag->GetItemCount(cost->Id) >= cost->Num);
        }
    }

private:
    // Dot paths by hero id, level-up first and star-up second, kept because the checks run on each
    // item change and would otherwise build the strings every time.
    std::unordered_map<std::int32_t, std::pair<std::string, std::string>> paths_;

    // Builds both paths on the first request for a hero. The returned reference stays valid when
    // later heroes are added, since an unordered_map does not move its elements on a rehash.
    const std::pair<std::string, std::string>& Paths(std::int32_t heroId) {
        auto it = paths_.find(heroId);
        if (it == paths_.end())
            it = paths_
                     .emplace(heroId,
                              std::pair(RedDotSystem::HeroLevelUp(heroId), RedDotSystem::HeroStarUp(heroId)))
                     .first;
        return it->second;
    }
};

class DecorationOpener final : public Common::IDecorationOpener {
public:
    explicit DecorationOpener(Oru::Core::Architecture::IArchitecture&) {}
    void OpenDecoration(std::int32_t type) override {
        DecorationView::Open(static_cast<DecorationType>(type));
    }
};

// Puts hero models on the nodes callers pass in. The HeroAnimationCtrl component on the node is
// the only record of what is shown, so SetIdle and ChangeWingModel look for it there and do
// nothing on a node that has none.
class HeroModelDisplay final : public Common::IHeroModelDisplay {
public:
    explicit HeroModelDisplay(Oru::Core::Architecture::IArchitecture& architecture)
        : architecture_(&architecture) {}
    bool LoadHeroModel(const Vell::Ref<Vell::Transform>& node, std::int32_t heroId, std::int32_t skinId,
                       std::int32_t skinStar, std::int32_t weaponId, std::int32_t weaponStar,
                       std::int32_t wingId) override {
        if (!node.IsAlive()) return false;
        std::shared_ptr<HeroAnimationData> look = HeroSystem::GetHeroAnimationDataByHeroIdBySetValue(
            heroId, skinId, skinStar, weaponId, weaponStar, wingId);
        // A look without a known skin has no model to show.
        if (!look || look->RoleModelName.empty()) return false;
        Show(node, std::move(look));
        return true;
    }
    void SetIdle(const Vell::Ref<Vell::Transform>& node) override {
        if (const auto ctrl = Shown(node); ctrl.IsAlive())
            ctrl->ChangeState(HeroAnimationCtrl::RoleDetailState::None,
                              HeroAnimationCtrl::RoleDetailState::IdleNormal);
    }
    bool LoadBattleHero(const Vell::Ref<Vell::Transform>& node) override {
        auto* heroes = architecture_->GetSystem<HeroSystem>();
        const HeroModel* model = architecture_->GetModel<HeroModel>();
        if (!node.IsAlive() || !heroes) return false;
        // The hero flagged for battle, else the one the battle-hero reply named.
        std::shared_ptr<HeroAnimationData> look = heroes->GetBattleHeroAnimationData();
        // Only this fallback needs the model, so a missing model alone does not make the call
        // fail.
        if (!look && model) look = heroes->GetHeroAnimationDataByHeroId(model->BattleHeroId);
        if (!look) return false;
        Show(node, std::move(look));
        return true;
    }
    void ChangeWingModel(const Vell::Ref<Vell::Transform>& node, const cfg::WingCfg& wing) override {
        if (const auto ctrl = Shown(node); ctrl.IsAlive()) ctrl->ChangeWingModel(wing);
    }

private:
    // The node's model widget, added on its first look, loads the look.
    static void Show(const Vell::Ref<Vell::Transform>& node, std::shared_ptr<HeroAnimationData> look) {
        const Vell::Ref<Vell::GameObject> go = node->gameObject();
        Vell::Ref<HeroAnimationCtrl> ctrl = go->GetComponent<HeroAnimationCtrl>();
        // An existing widget is reused, so a second look loads into the same component instead of
        // stacking another one. The callers have already checked that the node is alive.
        if (!ctrl.IsSet()) ctrl = go->AddComponent<HeroAnimationCtrl>();
        ctrl->LoadRes(std::move(look), false, HeroAnimationCtrl::UILayer::UIFloating);
    }
    // Gives an empty reference for a dead node, and a live node may have no widget yet, so callers
    // test the result with IsAlive.
    static Vell::Ref<HeroAnimationCtrl> Shown(const Vell::Ref<Vell::Transform>& node) {
        return node.IsAlive() ? node->gameObject()->GetComponent<HeroAnimationCtrl>()
                              : Vell::Ref<HeroAnimationCtrl>();
    }

    // Not owned; the architecture must outlive this utility. Systems and models are looked up
    // through it on each call.
    Oru::Core::Architecture::IArchitecture* architecture_;
};

// Names the battle hero in two ways that can differ: by the hero system's own choice, or by the id
// in HeroModel. Either gives an empty string when a step of the lookup finds nothing.
class BattleHeroNames final : public Common::IBattleHeroNameQueries {
public:
    explicit BattleHeroNames(Oru::Core::Architecture::IArchitecture& architecture)
        : architecture_(&architecture) {}
    std::string GoIntoBattleHeroName() override {
        auto* heroes = architecture_->GetSystem<HeroSystem>();
        return NameOf(heroes ? heroes->GetIsGoIntoBattle() : nullptr);
    }
    std::string BattleHeroIdName() const override {
        const auto* heroes = architecture_->GetSystem<HeroSystem>();
        const HeroModel* model = architecture_->GetModel<HeroModel>();
        return NameOf(heroes && model ? heroes->GetHeroByHeroId(model->BattleHeroId) : nullptr);
    }

private:
    static std::string NameOf(const Hero* hero) {
        const cfg::Hero::HeroBaseCfg* base = hero ? hero->HeroBaseCfg() : nullptr;
        return base ? std::string(base->HeroName) : std::string();
    }

    Oru::Core::Architecture::IArchitecture* architecture_;
};

}  // namespace

void InstallHeroes(Common::FeatureInstall& install) {
    install.Model<HeroModel, Common::IHeroLoadoutQueries>();
    install.Model<DecorationModel>();
    install.System<HeroSystem, Common::IHeroAttrQueries, Common::IHeroAllAttrQueries>();
    install.System<TalentSystem, Common::ITalentQueries, Common::IPetTalentQueries,
                   Common::ITalentBattleQueries>();
    install.System<DecorationSystem, Common::IDecorationAttrQueries>();
    install.Utility<HeroDotQueries, IHeroQueries, IDecorationQueries>();
    install.Utility<HeroBattleGrowth, BattleModes::IBattleGrowth>();
    install.Utility<DecorationOpener, Common::IDecorationOpener>();
    install.Utility<HeroModelDisplay, Common::IHeroModelDisplay>();
    install.Utility<BattleHeroNames, Common::IBattleHeroNameQueries>();
    install.RedDots(7, [](RedDotSystem& dots) {
        // Captured by handlers that run after this setup lambda has returned, so the red-dot
        // system must outlive them.
        RedDotSystem* d = &dots;
        // Shared by the three handlers, which keep it alive and use one path cache between them.
        auto heroes = std::make_shared<HeroDots>();
        d->RegisterEvent<HeroUpLevelRedEvent>([d, heroes] { heroes->LevelCheck(*d); });
        d->RegisterEvent<HeroUpStarRedEvent>([d, heroes] { heroes->StarCheck(*d); });
        // On the global bus, and not kept for InitRefresh.
        d->Keep(Oru::Core::EventSystems::TypeEventSystem::Global().Register<UpdateItemDataEvent>(
            [d, heroes](const UpdateItemDataEvent&) {
                // Item counts feed both kinds of dot, so a bag change runs both checks.
                heroes->LevelCheck(*d);
                heroes->StarCheck(*d);
            }));
    });
    install.RedDots(28, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<DecorationRedDotEvent>([d] {
            const auto* q = d->Query<IDecorationQueries>();
            // Both dots are sent on each event. A missing query counts as zero and turns them off,
            // unlike the hero checks above, which then send nothing.
            RedDotSystem::SentRedDot(RedDotSystem::Skin(), q && q->SkinRedCount() > 0);
            RedDotSystem::SentRedDot(RedDotSystem::Weapon(), q && q->WeaponRedCount() > 0);
        });
    });
    install.MainScreen("Bottom/HeroBtn", "HeroMainView");
}

}  // namespace App::Runtime::Heroes
