#pragma once
#include <cstdint>

#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/ProfileQueries.h"

// The profile's events; those other features hear are in the profile queries.
namespace App::Runtime::Profile {

using Common::CombatCapacityChangeEvent;
using Common::HeadFrameRefreshEvent;
using Common::NickNameRefreshEvent;
using Common::SuccessRenameEvent;
using Common::SuccessReplaceHeadFrameEvent;
using Common::SuccessReplaceHeadPortraitEvent;
using Common::SuccessReplaceNickNameEvent;

// The name asked for is taken.
struct SameNameEvent {};
struct IndividuationEnterNewDayEvent {};
// A cell of the settings screen was tapped.
struct HeadPortraitClickEvent {
    std::int32_t Id = 0;
};
struct HeadFrameClickEvent {
    std::int32_t Id = 0;
};
struct NickNameClickEvent {
    std::int32_t Id = 0;
};

}  // namespace App::Runtime::Profile
