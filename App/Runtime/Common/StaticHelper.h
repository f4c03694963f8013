#pragma once

namespace App::Runtime::Common {

// The game's shared helpers: the paid-content switches and the texts the
// entry and settings screens link to.
class StaticHelper {
public:
    // Paying allowed; written once by each game scene start.
    static bool& IsCanPay();
    // Store review passed; written once by each game scene start.
    static bool& IsAuditPassed();

    // The notice of this channel in the message popup, its link texts opening
    // their addresses; a failed fetch shows a toast.
    static void ShowNotice();
    // The user agreement or the privacy policy in the message drawer; a
    // failed fetch shows a toast.
    static void ShowUserAgreement();
    static void ShowPrivacyAgreement();

    // Puts the three texts behind the framework screens' links and notice button.
    static void InstallLinks();
};

}  // namespace App::Runtime::Common
