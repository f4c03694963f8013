#include "App/Runtime/Game/WingHeroDisplay.h"

#include <utility>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Views/PetAnimationCtrl.h"
#include "App/Runtime/Heroes/HeroAnimationCtrl.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"

namespace App::Runtime::Game {
namespace {

using Heroes::HeroAnimationCtrl;

class WingHeroDisplay final : public Growth::IWingHeroDisplay {
public:
    WingHeroDisplay(Vell::Ref<Vell::Transform> heroRoot, Vell::Ref<Vell::Transform> petRoot)
        : heroRoot_(std::move(heroRoot)), petRoot_(std::move(petRoot)) {
        if (heroRoot_.IsAlive()) {
            hero_ = heroRoot_->gameObject()->GetComponent<HeroAnimationCtrl>();
            if (!hero_.IsSet()) hero_ = heroRoot_->gameObject()->AddComponent<HeroAnimationCtrl>();
        }
        if (petRoot_.IsAlive())
            if (const auto pet = petRoot_->gameObject()->GetComponent<Common::PetAnimationCtrl>();
                pet.IsSet())
                pet->SetPetData();
    }

    bool LoadBattleHero() override {
        auto& game = GameArchitecture::Interface();
        const Heroes::HeroSystem* heroes = game.GetSystem<Heroes::HeroSystem>();
        const Heroes::HeroModel* model = game.GetModel<Heroes::HeroModel>();
        if (!heroes || !model || !hero_.IsAlive()) return false;
        auto data = heroes->GetHeroAnimationDataByHeroId(model->BattleHeroId);
        if (!data) return false;
        hero_->LoadRes(std::move(data), false, Oru::Core::UI::UILayer::UIFloating);
        return true;
    }

    void ChangeWingModel(const cfg::WingCfg& wing) override {
        if (hero_.IsAlive()) hero_->ChangeWingModel(wing);
    }

    void SetShown(bool shown) override {
        for (const auto& root : {heroRoot_, petRoot_})
            if (root.IsAlive()) root->gameObject()->SetActive(shown);
    }

    void ResetIdle() override {
        if (hero_.IsAlive())
            hero_->ChangeState(HeroAnimationCtrl::RoleDetailState::None,
                               HeroAnimationCtrl::RoleDetailState::IdleNormal);
    }

private:
    Vell::Ref<Vell::Transform> heroRoot_;
    Vell::Ref<Vell::Transform> petRoot_;
    Vell::Ref<HeroAnimationCtrl> hero_;
};

}  // namespace

std::unique_ptr<Growth::IWingHeroDisplay> MakeWingHeroDisplay(const Vell::Ref<Vell::Transform>& heroRoot,
                                                              const Vell::Ref<Vell::Transform>& petRoot) {
    return std::make_unique<WingHeroDisplay>(heroRoot, petRoot);
}

void InstallWingHeroDisplay() {
    Growth::WingMainView::HeroDisplay() = &MakeWingHeroDisplay;
}

}  // namespace App::Runtime::Game
