#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::Common {

// The page the shop's two screens open on; the tab bar hands them over.
class ShopViewParam : public Oru::Core::UI::UIViewParam {
public:
    explicit ShopViewParam(cfg::ShopTagType tagType = cfg::ShopTagType::ChouKa) : TagType(tagType) {}
    cfg::ShopTagType TagType;
};

class ShopCommonViewParam : public Oru::Core::UI::UIViewParam {
public:
    explicit ShopCommonViewParam(cfg::ShopTagType tagType = cfg::ShopTagType::ChouKa) : TagType(tagType) {}
    cfg::ShopTagType TagType;
};

// The treasure-token offer of a chapter's gift: the gacha and the equipment
// screens open it when the tokens run short.
class BuyTreasureTokenViewParams : public Oru::Core::UI::UIViewParam {
public:
    std::int32_t Cid = 0;
};

}  // namespace App::Runtime::Common
