#include "App/Config/Rules/ShopRules.h"

#include <algorithm>
#include <span>
#include <string>

#include "Vell/Core/Log.h"

namespace cfg::Rules {

namespace {

bool Affords(const item::Simple& cost, const Holding& holding) {
    return holding && holding(cost.Id) >= cost.Num;
}

const item::Simple& Choose(const item::Simple& preferred, const item::Simple& fallback,
                           const Holding& holding) {
    return Affords(preferred, holding) ? preferred : fallback;
}

// The list holds (preferred, fallback); a short list is bad data, not a crash.
const item::Simple* ChooseFromList(std::span<const item::Simple> list, std::int32_t step,
                                   const Holding& holding) {
    if (list.empty()) {
        Vell::Log::Error("draw cost: equipment step " + std::to_string(step) + " has no cost");
        return nullptr;
    }
    if (list.size() < 2) {
        Vell::Log::Warning("draw cost: equipment step " + std::to_string(step) +
                           " has no fallback cost, the first is used");
        return &list[0];
    }
    return Affords(list[0], holding) ? &list[0] : &list[1];
}

}  // namespace

const item::Simple* DrawCost(const Shop::CardPoolCfg& box, LotteryType size,
                             const Shop::EquipLotteryCost& equipCosts, std::int32_t equipStep,
                             const Holding& holding) {
    switch (box.Type) {
        case CardPoolType::CheatsPool:
        case CardPoolType::PetPool:
            switch (size) {
                case LotteryType::SingleLottery:
                    return &Choose(box.PrioritySingleCost, box.SingleCost, holding);
                case LotteryType::TenLottery:
                    return &Choose(box.PriorityTenCost, box.TenCost, holding);
                case LotteryType::HundredLottery:
                    return &Choose(box.PriorityHundredCost, box.HundredCost, holding);
            }
            return nullptr;
        case CardPoolType::EquipPool: {
            const Shop::EquipLotteryCostCfg* row = equipCosts.GetOrDefault(equipStep);
            if (row == nullptr) {
                Vell::Log::Error("draw cost: no equipment cost row for step " + std::to_string(equipStep));
                return nullptr;
            }
            return ChooseFromList(size == LotteryType::SingleLottery ? row->SingleCost : row->TenCost,
                                  equipStep, holding);
        }
    }
    return nullptr;
}

std::int32_t PityWindow(const Shop::EquipLotteryBaoDi& table, std::int32_t pityRewards) {
    const auto& rows = table.DataList();
    if (rows.empty()) {
        Vell::Log::Error("pity window: the pity table is empty");
        return 0;
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if ((*it)->AlreadyBaoDiCount <= pityRewards) return (*it)->LotteryCount;
    return rows.front()->LotteryCount;
}

std::int32_t PityDrawsLeft(const Shop::EquipLotteryBaoDi& table, std::int32_t pityRewards,
                           std::int32_t drawsSincePity) {
    return PityWindow(table, pityRewards) - drawsSincePity;
}

const Shop::PrivilegeCfg* VipRow(const Shop::Privilege& table, std::int64_t exp) {
    const auto& rows = table.DataList();
    if (rows.empty()) return nullptr;
    const Shop::PrivilegeCfg* reached = rows.front();
    for (const Shop::PrivilegeCfg* row : rows)
        if (row->Exp <= exp) reached = row;
    return reached;
}

}  // namespace cfg::Rules
