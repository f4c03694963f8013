/*
 * Registers GuideModel with the local save on the first call; the static's initialiser makes later
 * calls do nothing.
 */
#include "Oru/App/Views/GuideModel.h"

#include "Oru/App/Storage/StorageModel.h"

namespace Oru::App::Views {

void GuideModel::Register() {
    static const bool once = [] {
        Storage::RegisterStorageModel<GuideModel>("Oru.App", "Oru.App.Views.GuideModel");
        return true;
    }();
    (void)once;
}

}  // namespace Oru::App::Views
