#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Anim/SkeletonGraphic.h"

namespace App::Runtime::Progression {

// Opens a screen by its registered name; a screen of a feature not built yet
// is logged and nothing opens.
void OpenViewByName(const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param = {});

// Enters the elite battle of a chapter.
void EnterEliteBattle(std::int32_t eliteChapterid);

// Plays an animation once on track 0 from a fresh state; done runs when it
// completes. False (logged) when the skeleton has no data or no such animation.
bool PlayOnce(const Vell::Ref<Vell::SkeletonGraphic>& spine, std::string_view animation,
              std::function<void()> done);

}  // namespace App::Runtime::Progression
