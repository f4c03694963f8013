/*
 * Gives the tutorial its access to the rest of the game through one replaceable object. Current()
 * hands out the GuideWorld in a process-wide slot and makes a GameGuideWorld when the slot is
 * empty; Set() puts another in its place. GameGuideWorld keeps no state: its methods look up the
 * model, system or view manager they need on every call, and where that is missing they answer
 * with zero, false, null or an empty list, or do nothing. Callers therefore need no test of their
 * own for a missing battle or screen.
 */
#include "App/Runtime/Tutorial/GuideWorld.h"

#include "App/Runtime/BattleScreens/BattleLevelupView.h"
#include "App/Runtime/BattleScreens/BattleShopView.h"
#include "App/Runtime/Commerce/Views/ChouKaView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Engine.h"

namespace App::Runtime::Tutorial {
namespace {

using Oru::Core::UI::UIManager;

template <class T>
GuideWorld::ViewPtr Singleton() {
    const Vell::Ref<UIManager> ui = UIManager::Instance();
    return ui.IsAlive() ? ui->GetSingletonView(typeid(T)) : nullptr;
}

class GameGuideWorld final : public GuideWorld {
public:
    std::int32_t PassHighestChapter() const override {
        const auto* chapters = Game().GetModel<Progression::ChapterModle>();
        return chapters ? chapters->PassHighestChapter() : 0;
    }
    bool IsShowFunctionLockView() const override {
        const auto* chapters = Game().GetSystem<Progression::ChapterSystem>();
        return chapters && chapters->IsShowFunctionLockView;
    }
    // The quit flag is read first, so Instance() is not called once the application is quitting.
    bool HasUI() const override { return !UIManager::IsApplicationQuit() && UIManager::Instance().IsAlive(); }
    ViewPtr TopView() const override {
        const Vell::Ref<UIManager> ui = UIManager::Instance();
        return ui.IsAlive() ? ui->GetTopView() : nullptr;
    }
    ViewPtr MainView() const override { return Singleton<Progression::MainView>(); }
    ViewPtr BattleShopView() const override { return Singleton<BattleScreens::BattleShopView>(); }
    ViewPtr BattleLevelupView() const override { return Singleton<BattleScreens::BattleLevelupView>(); }
    ViewPtr LotteryView() const override { return Singleton<Commerce::ChouKaView>(); }
    // Gives an empty Ref when either the view manager or its safe area is gone.
    Vell::Ref<Vell::Transform> SafeArea() const override {
        const Vell::Ref<UIManager> ui = UIManager::Instance();
        return ui.IsAlive() && ui->SafeAreaRT.IsAlive() ? Vell::Ref<Vell::Transform>(ui->SafeAreaRT)
                                                        : Vell::Ref<Vell::Transform>();
    }

    bool IsBattle() const override {
        const auto* battle = Battle();
        return battle && battle->IsBattle();
    }
    bool IsPause() const override {
        const auto* battle = Battle();
        return battle && battle->IsPause();
    }
    void PauseBattle() override {
        if (auto* battle = Battle()) battle->PauseBattle();
    }
    void ResumeBattle() override {
        if (auto* battle = Battle()) battle->Resume();
    }
    // The driver asks this before resuming, so that the end of a guide does not set a battle
    // running that another screen still needs paused.
    bool HasNeedPauseView() const override {
        const auto* battle = Battle();
        return battle && !battle->GetNeedPauseView().empty();
    }
    std::int32_t HeroLevel() const override {
        const auto* model = Game().GetModel<Progression::ChapterBattleModel>();
        return model ? model->HeroLevel() : 0;
    }
    // The pointer leads to the model's own list: writes change the run's offers directly, and it
    // must not be kept beyond the model's life.
    std::vector<int>* ShopSkills() override {
        auto* model = Game().GetModel<Progression::ChapterBattleModel>();
        return model ? &model->ShopSkills() : nullptr;
    }
    std::vector<int>* ShopCheats() override {
        auto* model = Game().GetModel<Progression::ChapterBattleModel>();
        return model ? &model->ShopCheats() : nullptr;
    }
    void RefillShopSkills(const ViewPtr& shop) override {
        // The cast gives null for a null view and for a screen of another type, and then nothing
        // is redrawn.
        if (auto* view = dynamic_cast<BattleScreens::BattleShopView*>(shop.get())) view->FillSkills(false);
    }
    void RefillLevelupCheats(const ViewPtr& levelup) override {
        auto* view = dynamic_cast<BattleScreens::BattleLevelupView*>(levelup.get());
        auto* model = Game().GetModel<Progression::ChapterBattleModel>();
        if (!view || !model) return;
        // A level-up screen without its controller changes nothing on screen.
        auto* c = view->Controller.IsAlive()
                      ? dynamic_cast<BattleScreens::BattleLevelupController*>(view->Controller.get())
                      : nullptr;
        if (!c || !c->RefreshCheatsArea.IsAlive()) return;
        // The callback gets a weak pointer so that it does not keep the screen alive; a pick after
        // the screen is gone finds no view and buys nothing.
        const std::weak_ptr<Oru::Core::UI::UIView> weak = levelup;
        c->RefreshCheatsArea->FillCheatsItems(Battle(), model->ShopCheats(), model->Cheats(), [weak](int id) {
            if (const auto v = std::dynamic_pointer_cast<BattleScreens::BattleLevelupView>(weak.lock()))
                v->BuyCheats(id);
        });
    }
    void StartChapterBattle(std::int32_t chapter) override {
        // The chapter challenge is set up before the battle is entered. EnterBattle is not
        // awaited, so the battle may not be running yet when this returns.
        if (auto* prepare = Game().GetSystem<Progression::CombatPrepareSystem>())
            prepare->ChapterChallenge(chapter, nullptr);
        if (auto* battle = Battle()) battle->EnterBattle(chapter, false).Forget();
    }
    std::vector<std::pair<std::int32_t, std::int64_t>> NextHeroLevelCost() const override {
        auto* heroes = Game().GetSystem<Heroes::HeroSystem>();
        Heroes::Hero* hero = heroes ? heroes->GetIsGoIntoBattle() : nullptr;
        if (!hero) return {};
        std::vector<std::pair<std::int32_t, std::int64_t>> cost;
        // The cost is asked for the level to be reached: a hero at level 4 asks for level 5.
        for (const cfg::item::Simple& s : heroes->GetUpLevelConsume(hero->Data.level() + 1))
            cost.emplace_back(s.Id, s.Num);
        return cost;
    }

private:
    static GameArchitecture& Game() { return GameArchitecture::Interface(); }
    static System::ChapterBattleSystem* Battle() { return Game().GetSystem<System::ChapterBattleSystem>(); }
};

// The holder is allocated once and never freed, so the pointer captured by the reset hook stays
// valid. The hook only empties it, and the next Current() builds a new world.
std::unique_ptr<GuideWorld>& Slot() {
    static std::unique_ptr<GuideWorld>* slot = [] {
        auto* p = new std::unique_ptr<GuideWorld>();
        Vell::Engine::AddResetHook([p] { p->reset(); });
        return p;
    }();
    return *slot;
}

}  // namespace

// The reference is good only until the next Set() or engine reset, so fetch it anew instead of
// keeping it.
GuideWorld& GuideWorld::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<GameGuideWorld>();
    return *slot;
}

void GuideWorld::Set(std::unique_ptr<GuideWorld> world) {
    Slot() = std::move(world);
}

}  // namespace App::Runtime::Tutorial
