#pragma once
#include <functional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/Component.h"

namespace App::Runtime::BattleScreens {

// The row of offered cheats: each item with its state in this run and its two
// fetters. Without a purchase action the items only show.
class BattleRefreshCheatsArea
    : public Oru::Core::UI::UIControllerOf<BattleRefreshCheatsArea, Vell::Behaviour> {
public:
    using BuyAction = std::function<void(int CheatsId)>;

    ORU_WIDGET(Vell::Transform, CheatsRoot, "CheatsRoot");
    ORU_WIDGET(Vell::GameObject, CheatsItem, "CheatsItem");

    void FillCheatsItems(BattleModes::IBaseBattleSystem* battleSystem, const std::vector<int>& cheats,
                         const std::vector<BattleModes::BattleCheats>& ownCheats, BuyAction buyCheats);
    void FillCheatsItem(const Vell::Ref<Vell::GameObject>& o, int cheatsId, const BuyAction& buyCheats);
    static void HideCheatsItem(const Vell::Ref<Vell::GameObject>& o);
    void Clear();
    void FillWithObject(const Vell::Ref<Vell::GameObject>& o, int num);
    static std::string GetAttrName(cfg::Role::AttrType type);

private:
    std::vector<int> _cheats;
    std::vector<BattleModes::BattleCheats> _ownCheats;
    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
};

// Owned copies of one fetter as an offer shows it: learned cheats that hold the
// fetter at the same position (0 or 1).
int FetterOwnedAt(const std::vector<BattleModes::BattleCheats>& own, int fetterId, std::size_t position);

}  // namespace App::Runtime::BattleScreens
