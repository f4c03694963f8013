#pragma once
#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::Common {

// The page the shop's two screens open on; the tab bar hands them over.
class ShopViewParam : public Oru::Core::UI::UIViewParam {
public:
    cfg::ShopTagType ShopTagType = cfg::ShopTagType::ChouKa;
};

class ShopCommonViewParam : public Oru::Core::UI::UIViewParam {
public:
    cfg::ShopTagType ShopTagType = cfg::ShopTagType::ChouKa;
};

}  // namespace App::Runtime::Common
