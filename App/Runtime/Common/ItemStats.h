#pragma once

namespace App::Runtime::Common {

// Gives the channel state log its view of the bag: the total it reports and
// every count change.
void InstallItemStats();

}  // namespace App::Runtime::Common
