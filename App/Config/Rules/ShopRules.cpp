/*
 * Works out what a draw costs and looks up the pity and VIP rows for a running total. DrawCost
 * narrows the box kind and draw size to a preferred and a fallback cost, then lets the caller's
 * `enough` decide between them. The costs and rows handed back are pointers into the caller's box
 * or tables, so they must not outlive those. Nothing is kept between calls.
 */
#include "App/Config/Rules/ShopRules.h"

#include <algorithm>
#include <span>
#include <string>

#include "Vell/Core/Log.h"

namespace cfg::Rules {

namespace {

// Returns one of its two arguments by reference, since DrawCost passes on the address; a copy
// would leave that pointer dangling. An empty `enough` counts as not holding the preferred item.
const item::Simple& Choose(const item::Simple& preferred, const item::Simple& fallback,
                           const Enough& enough) {
    return enough && enough(preferred.Id, preferred.Num) ? preferred : fallback;
}

// The list holds (preferred, fallback); a short list is bad data, not a crash.
const item::Simple* ChooseFromList(std::span<const item::Simple> list, std::int32_t step,
                                   const Enough& enough) {
    if (list.empty()) {
        Vell::Log::Error("draw cost: equipment step " + std::to_string(step) + " has no cost");
        return nullptr;
    }
    if (list.size() < 2) {
        Vell::Log::Warning("draw cost: equipment step " + std::to_string(step) +
                           " has no fallback cost, the first is used");
        return &list[0];
    }
    return enough && enough(list[0].Id, list[0].Num) ? &list[0] : &list[1];
}

}  // namespace

const item::Simple* DrawCost(const Shop::CardPoolCfg* box, CardPoolType kind, LotteryType size,
                             const Shop::EquipLotteryCost* equipCosts, std::int32_t equipStep,
                             const Enough& enough) {
    switch (kind) {
        case CardPoolType::CheatsPool:
        case CardPoolType::PetPool:
            if (box == nullptr) return nullptr;
            switch (size) {
                case LotteryType::SingleLottery:
                    return &Choose(box->PrioritySingleCost, box->SingleCost, enough);
                case LotteryType::TenLottery:
                    return &Choose(box->PriorityTenCost, box->TenCost, enough);
                case LotteryType::HundredLottery:
                    return &Choose(box->PriorityHundredCost, box->HundredCost, enough);
            }
            return nullptr;
        case CardPoolType::EquipPool: {
            const Shop::EquipLotteryCostCfg* row =
                equipCosts != nullptr ? equipCosts->GetOrDefault(equipStep) : nullptr;
            if (row == nullptr) {
                Vell::Log::Error("draw cost: no equipment cost row for step " + std::to_string(equipStep));
                return nullptr;
            }
            // Every size but the single draw reads the ten-draw list, the hundred draw included.
            return ChooseFromList(size == LotteryType::SingleLottery ? row->SingleCost : row->TenCost,
                                  equipStep, enough);
        }
    }
    return nullptr;
}

// Searches from the back for the last row whose count is reached, so the rows must ascend by
// AlreadyBaoDiCount. With rows at 0, 1 and 3, two rewards had give the row at 1.
std::int32_t PityWindow(const Shop::EquipLotteryBaoDi& table, std::int32_t pityRewards) {
    const auto& rows = table.DataList();
    if (rows.empty()) {
        Vell::Log::Error("pity window: the pity table is empty");
        return 0;
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if ((*it)->AlreadyBaoDiCount <= pityRewards) return (*it)->LotteryCount;
    // Reached when the total lies below every row's count: the first row then applies.
    return rows.front()->LotteryCount;
}

// Not clamped: a window of 50 with 50 draws made gives 0, and further draws go negative.
std::int32_t PityDrawsLeft(const Shop::EquipLotteryBaoDi& table, std::int32_t pityRewards,
                           std::int32_t drawsSincePity) {
    return PityWindow(table, pityRewards) - drawsSincePity;
}

const Shop::PrivilegeCfg* VipRow(const Shop::Privilege& table, std::int64_t exp) {
    const auto& rows = table.DataList();
    if (rows.empty()) return nullptr;
    const Shop::PrivilegeCfg* reached = rows.front();
    // Runs to the end without a break, so the last match in table order wins. With Exp 0, 100 and
    // 500, a total of 250 ends on the 100 row.
    for (const Shop::PrivilegeCfg* row : rows)
        if (row->Exp <= exp) reached = row;
    return reached;
}

}  // namespace cfg::Rules
