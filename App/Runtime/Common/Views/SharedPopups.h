#pragma once

namespace App::Runtime::Common {

class ItemManager;

// Gives the bag the shared reward popup and the item tip to open.
void InstallSharedPopups(ItemManager& bag);

}  // namespace App::Runtime::Common
