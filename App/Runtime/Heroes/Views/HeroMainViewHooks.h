#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/Runtime/Heroes/HeroRecords.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Heroes {

// What a tap on a skill or talent icon asks the tip screen to show.
struct HeroSkillTipsArgs {
    std::int32_t SiteId = 0;
    std::int32_t Id = 0;
    std::int32_t HeroId = 0;
    // 1 an exclusive skill, 2 a talent.
    std::int32_t iType = 0;
    // From a level-up list row: 1 its left icon, 2 its right one; 0 otherwise.
    std::int32_t subType = 0;
    std::optional<UpTipItemData> Row;
};

// Where the hero screens open the tip and conversion screens and show the
// hero's look; a test sets them to watch. Unset, the feature's own tip and
// conversion screens open and the look loads into the node.
struct HeroScreenHooks {
    std::function<void(const HeroSkillTipsArgs&)> OpenSkillTips;
    std::function<void(std::int32_t heroId)> OpenConversion;
    // Shows the hero's look under `node`; called on every refresh of the shown hero.
    std::function<void(const Vell::Ref<Vell::GameObject>& node, std::int32_t heroId)> ShowHeroModel;
};

// Reset with the engine, so a test's hooks do not outlive it.
HeroScreenHooks& HeroScreens();
void ShowSkillTips(const HeroSkillTipsArgs& args);
void ShowConversion(std::int32_t heroId);
void ShowHeroModel(const Vell::Ref<Vell::GameObject>& node, std::int32_t heroId);

// Plays `animation` of the UI skeleton data at `address` on the node, shown
// and started afresh; once unless `loop`. `completed` runs when a single
// play ends.
void PlayHeroEffect(const Vell::Ref<Vell::GameObject>& node, const std::string& address,
                    const std::string& animation, bool loop, std::function<void()> completed = {});
// A rank's animation: hidden for a blank address, else the first animation
// of the data at `address`, looped.
void LoopRankSpine(const Vell::Ref<Vell::GameObject>& node, const std::string& address);

// Opens a registered screen by its view name; false, logged, when none is.
bool OpenHeroScreen(const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param = {});

}  // namespace App::Runtime::Heroes
