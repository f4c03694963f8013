/*
 * Polls the resource manager for a sprite atlas until it loads or has failed too often.
 */
#include "App/Runtime/Common/Views/AtlasWait.h"

#include <functional>
#include <memory>

#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {

Vell::Task<bool> WaitForSpriteAtlas(std::string atlas, std::string screen) {
    struct Poll {
        std::shared_ptr<Vell::AsyncOperationBase> last;
        int failures = 0;
        std::string error;
    };
    const auto poll = std::make_shared<Poll>();
    const std::function<bool()> loaded = [poll, atlas] {
        // A load is judged one poll after it was asked for, before last is overwritten.
        if (poll->last && poll->last->Status() == Vell::AsyncOperationStatus::Failed) {
            ++poll->failures;
            poll->error = poll->last->Error();
        }
        // True only ends the wait here: the third failure stops the polling without starting a
        // fourth load.
        if (poll->failures >= kAtlasLoadAttempts) return true;
        Vell::AsyncOperationHandle<Vell::SpriteAtlas> handle;
        Oru::Core::Manager::ResManager::TryLoadAssetAsync<Vell::SpriteAtlas>(atlas, handle);
        poll->last = handle.Untyped().shared();
        return handle.IsValid() && handle.Status() == Vell::AsyncOperationStatus::Succeeded;
    };
    co_await Vell::WaitUntil(loaded);
    // The wait ends the same way for both results, so the count tells them apart: two failures and
    // then a load is a success, three failures are not.
    if (poll->failures < kAtlasLoadAttempts) co_return true;
    Vell::Log::Error(screen + ": the atlas \"" + atlas + "\" failed to load " + std::to_string(poll->failures) +
                     " times: " + poll->error);
    co_return false;
}

}  // namespace App::Runtime::Common
