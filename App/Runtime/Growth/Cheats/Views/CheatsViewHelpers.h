#pragma once
#include <cstdint>
#include <string>

#include "App/Config/Gen/Records.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::Growth {

// The fetter's icon on the image; nothing for a missing fetter.
void SetFetterIcon(const Vell::Ref<Vell::Image>& image, const cfg::Cheatsment::CheatsFetterCfg* fetter);

// The name the tips give a book's attribute: only attack and HP are named.
std::string GetAttrName(cfg::Role::AttrType type);

// "{name} +{whole percent}%" of a book's bonus at a level and star.
std::string CheatsBonusText(const cfg::Cheatsment::CheatsCfg& row, std::int32_t level, std::int32_t star);

}  // namespace App::Runtime::Growth
