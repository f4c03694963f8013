#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/PriceRules.h"

namespace cfg::Rules {

// A bit of a 32-bit mask named by a position from data: a position outside
// 0 to 31 reads as not set.
inline bool MaskBit(std::int64_t mask, std::int64_t index) {
    if (index < 0 || index > 31) return false;
    return (static_cast<std::uint64_t>(mask) >> index) & 1u;
}

// Growth funds (vein, lava, god-war): nodes in ascending Level, each with a
// free reward (index 0) and paid rewards (index 1, once the fund is bought).
// The claimed state of a node is two bits, bit 0 for index 0, bit 1 for 1.
struct FundState {
    std::int64_t Progress = 0;  // the level the nodes compare with
    bool Bought = false;
    std::function<std::int32_t(std::int32_t nodeId)> ClaimedBits;
};

template <class Node>
bool FundNodeReached(const Node& node, const FundState& s) {
    return s.Progress >= node.Level;
}

template <class Node>
bool FundNodeClaimable(const Node& node, const FundState& s) {
    if (!FundNodeReached(node, s)) return false;
    const std::int32_t bits = s.ClaimedBits ? s.ClaimedBits(node.Id) : 0;
    return !MaskBit(bits, 0) || (s.Bought && !MaskBit(bits, 1));
}

// Whether the one-key claim is sent: the nodes are walked in order up to the
// first one not reached.
template <class Node>
bool FundAnyClaimable(RowList<Node> nodes, const FundState& s) {
    for (const Node* n : nodes) {
        if (!FundNodeReached(*n, s)) return false;
        if (FundNodeClaimable(*n, s)) return true;
    }
    return false;
}

// The node the panel scrolls to: the first not reached or still claimable;
// the last when all are claimed; -1 for no node.
template <class Node>
std::int32_t FundScrollTarget(RowList<Node> nodes, const FundState& s) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (!FundNodeReached(*nodes[i], s) || FundNodeClaimable(*nodes[i], s))
            return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(nodes.size()) - 1;
}

// A fund's price as its product's exact cents read (64850 "648.5": whole yuan
// would show less than is charged); "0" when the product is missing.
inline std::string FundPrice(const Mall::Product* products, std::string_view productId) {
    const Mall::ProductCfg* p = products ? products->GetOrDefault(productId) : nullptr;
    return p ? PriceText(*p) : "0";
}

}  // namespace cfg::Rules
