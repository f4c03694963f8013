/*
 * Creates the gift map on first use and empties it after.
 */
#include "App/Runtime/Commerce/PushGiftModel.h"

namespace App::Runtime::Commerce {

void PushGiftModel::InitData() {
    if (!PushGiftDict) PushGiftDict.emplace();
    PushGiftDict->Clear();
}

}  // namespace App::Runtime::Commerce
