/*
 * Puts the battle hero, its wing and the battle pet on the wing screen by passing each request on
 * to the heroes' model display. InstallWingHeroDisplay stores the maker in WingMainView, which
 * calls it while a screen is being created and owns the object it returns. The display keeps only
 * the two root transforms, and the hero calls fall through quietly when no model display is
 * registered.
 */
#include "App/Runtime/Growth/Wings/Views/WingHeroDisplay.h"

#include <utility>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Views/PetAnimationCtrl.h"

namespace App::Runtime::Growth {
namespace {

// Looked up again on each call and never stored, so a display registered after this object was
// built is still found.
Common::IHeroModelDisplay* Heroes() {
    return GameArchitecture::Interface().GetUtility<Common::IHeroModelDisplay>();
}

class WingHeroDisplay final : public IWingHeroDisplay {
public:
    WingHeroDisplay(Vell::Ref<Vell::Transform> heroRoot, Vell::Ref<Vell::Transform> petRoot)
        : heroRoot_(std::move(heroRoot)), petRoot_(std::move(petRoot)) {
        // The pet is set up once, here; later calls only show or hide its root.
        if (petRoot_.IsAlive())
            if (const auto pet = petRoot_->gameObject()->GetComponent<Common::PetAnimationCtrl>();
                pet.IsSet())
                pet->SetPetData();
    }

    bool LoadBattleHero() override {
        auto* heroes = Heroes();
        return heroes && heroes->LoadBattleHero(heroRoot_);
    }

    void ChangeWingModel(const cfg::WingCfg& wing) override {
        if (auto* heroes = Heroes()) heroes->ChangeWingModel(heroRoot_, wing);
    }

    void SetShown(bool shown) override {
        // Either root may be gone by now, so each is tested on its own.
        for (const auto& root : {heroRoot_, petRoot_})
            if (root.IsAlive()) root->gameObject()->SetActive(shown);
    }

    void ResetIdle() override {
        if (auto* heroes = Heroes()) heroes->SetIdle(heroRoot_);
    }

private:
    Vell::Ref<Vell::Transform> heroRoot_;
    Vell::Ref<Vell::Transform> petRoot_;
};

}  // namespace

std::unique_ptr<IWingHeroDisplay> MakeWingHeroDisplay(const Vell::Ref<Vell::Transform>& heroRoot,
                                                      const Vell::Ref<Vell::Transform>& petRoot) {
    return std::make_unique<WingHeroDisplay>(heroRoot, petRoot);
}

void InstallWingHeroDisplay() {
    WingMainView::HeroDisplay() = &MakeWingHeroDisplay;
}

}  // namespace App::Runtime::Growth
