#pragma once
#include <cstdint>

namespace App::Runtime::Common {

// Sent when the server notice has been shown.
struct ShowNoticeEvent {};

// Scene reports of the mini-game platform: this client has no such platform,
// so a report is only its diagnostic line.
class WXReport {
public:
    static void ReportedSceneDataById(std::int32_t sceneid);
    // Reports the game start (1001), the notice (1002) and the login start (1003).
    static void OnRegisterAllEvent();
};

}  // namespace App::Runtime::Common
