#include "App/Runtime/Common/Views/DeveloperViews.h"

namespace App::Runtime::Common {

std::vector<std::type_index>& DeveloperViews() {
    // Types only, the same in every run of the engine: never reset.
    static std::vector<std::type_index> views;
    return views;
}

}  // namespace App::Runtime::Common
