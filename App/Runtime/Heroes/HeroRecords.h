/*
 * Plain data passed between the hero system and the views: rows for icon and attribute lists, tip
 * contents, and the parameters of the two success screens. The parameters share ownership of the
 * hero, so it stays alive as long as they do.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::Heroes {

class Hero;

using Common::SkillUpDict;

struct HeroIconItemData {
    std::int32_t HeroId = 0;
    std::string HeroIconRes;
    bool UnLock = false;
    bool IsGoToBattle = false;
    std::int32_t iTb = 0;
};

struct HeroAttrItemData {
    std::int32_t heroId = 0;
};

struct UpTipItemData {
    std::int32_t LeftLevel = 0;
    std::int32_t RightLevel = 0;
    bool IsUnLock = false;
    std::int32_t HeroId = 0;
    std::string Name;
    std::string Icon;
    std::int32_t SiteId = 0;
    std::int32_t SkillId = 0;
};

class HeroUpLevelSuccessViewParam : public Oru::Core::UI::UIViewParam {
public:
    // The type is qualified because this member takes the name Hero within the class.
    std::shared_ptr<Heroes::Hero> Hero;
    SkillUpDict SkillUpDataDict;
    // Attribute values taken before the new record is applied.
    std::map<cfg::Role::AttrType, std::int64_t> LastAttrDict;
};

class HeroUpStarSuccessViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::shared_ptr<Heroes::Hero> hero;
    std::vector<::Server::SkillUpData> List;
};

}  // namespace App::Runtime::Heroes
