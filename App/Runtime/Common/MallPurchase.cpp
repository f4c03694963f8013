/*
 * Forwards a purchase to the mall registered as a utility of the game architecture, looked up anew
 * on each call.
 */
#include "App/Runtime/Common/MallPurchase.h"

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {

void PayBuyProduct(const std::string& packageId) {
    if (auto* mall = GameArchitecture::Interface().GetUtility<IMallPurchases>())
        return mall->PayBuyProduct(packageId);
    Vell::Log::Error("No mall to buy package " + packageId + " with");
}

}  // namespace App::Runtime::Common
