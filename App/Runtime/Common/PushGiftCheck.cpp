/*
 * Runs the pushed-gift check for the given items, then the caller's continuation, directly or
 * through the popup callback. CheckPushGifts doesn't wait for the coroutine, so `done` may run
 * after it has returned.
 */
#include "App/Runtime/Common/PushGiftCheck.h"

#include <string>
#include <string_view>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/PushGiftQueries.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

IPushGiftPopups* Gifts() {
    return GameArchitecture::Interface().GetUtility<IPushGiftPopups>();
}

// Parameters are taken by value so the coroutine owns them across the await.
Vell::Task<void> CheckThen(std::vector<std::int32_t> itemIds, std::function<void()> done, bool afterPopups) {
    co_await Gifts()->PushGiftCheckProp(std::move(itemIds));
    // The account may have changed while the server answered.
    IPushGiftPopups* gifts = Gifts();
    // If the utility is gone by now, `done` runs directly below instead of being lost.
    if (afterPopups && gifts && done) {
        gifts->AddPopupCallBack(std::move(done));
        co_return;
    }
    if (done) done();
}

}  // namespace

void CheckPushGifts(std::vector<std::int32_t> itemIds, std::function<void()> done, bool afterPopups) {
    if (Gifts() == nullptr) {
        if (done) done();
        return;
    }
    CheckThen(std::move(itemIds), std::move(done), afterPopups).Forget();
}

}  // namespace App::Runtime::Common
