/*
 * Shows up to three ranking entries, as models on the podium and as name plates. Both group
 * controllers hand entry i to place i through At, whose null pointer tells a place that it has no
 * entry. Hero and artifact models are drawn through callbacks in the shared
 * LeaderboardModelDisplays, each tested before use because it may be unset, while the pet control
 * is called directly.
 */
#include "App/Runtime/Arena/Views/LeaderboardPodium.h"

#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"

namespace App::Runtime::Arena {
namespace {

using namespace Common::ViewKit;

// Entry i of the list, or none.
const LeaderboardContentItem* At(const std::vector<LeaderboardContentItem>& list, std::size_t i) {
    // The pointer leads into the caller's list, so it is valid only as long as that list is alive
    // and unchanged.
    return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

ORU_REGISTER_COMPONENT(LeaderboardHeroItemCtrl);
ORU_REGISTER_COMPONENT(LeaderboardHerosCtrl);
ORU_REGISTER_COMPONENT(LeaderboardRankItemCtrl);
ORU_REGISTER_COMPONENT(LeaderboardRankInfoCtrl);

LeaderboardModelDisplays& LeaderboardModelDisplays::Instance() {
    // Built on first use and kept until the program ends, so callbacks set once serve podiums
    // created later.
    static LeaderboardModelDisplays displays;
    return displays;
}

void LeaderboardHeroItemCtrl::FillItem(const LeaderboardContentItem* showData) {
    const bool shown = showData != nullptr;
    SetShown(HeroAnimationCtrl, shown);
    SetShown(ArtifactModelCtrl, shown);
    if (PetAnimationCtrl.IsAlive()) PetAnimationCtrl->gameObject()->SetActive(shown);
    // The nodes were switched off above, so an empty place needs no callback.
    if (!showData) return;
    const ::App::LeaderboardRankItem& item = showData->Data;
    const auto& displays = LeaderboardModelDisplays::Instance();
    if (displays.ShowHero) displays.ShowHero(HeroAnimationCtrl, item);
    if (displays.ShowArtifact) displays.ShowArtifact(ArtifactModelCtrl, item.artifactcid());
    if (PetAnimationCtrl.IsAlive()) PetAnimationCtrl->SetPetData(item.petcid());
}

void LeaderboardHeroItemCtrl::ResetHeroAnimation() {
    const auto& displays = LeaderboardModelDisplays::Instance();
    if (displays.SetIdle && HeroAnimationCtrl.IsAlive()) displays.SetIdle(HeroAnimationCtrl);
}

void LeaderboardHerosCtrl::FillItem(const std::vector<LeaderboardContentItem>& showData) {
    // The array index is the list index: with two entries, Three gets null and hides its models.
    const Vell::Ref<LeaderboardHeroItemCtrl> places[] = {One, Two, Three};
    for (std::size_t i = 0; i < 3; ++i)
        if (places[i].IsAlive()) places[i]->FillItem(At(showData, i));
}

void LeaderboardHerosCtrl::ResetHeroAnimation() {
    for (const auto& place : {One, Two, Three})
        if (place.IsAlive()) place->ResetHeroAnimation();
}

void LeaderboardRankItemCtrl::Awake() {
    StaticHelper::BtnAddlistener(InfoBtn, [this] {
        // Reads the members at tap time, so the one listener set in Awake also serves later fills.
        if (_showData && _onShowInfo) _onShowInfo(_showData->Data);
    });
}

void LeaderboardRankItemCtrl::FillItem(const LeaderboardContentItem* showData, HeadAction onShowInfo) {
    _onShowInfo = std::move(onShowInfo);
    if (!showData) {
        // Dropped so that a tap on the empty plate does not report the former player.
        _showData.reset();
        SetText(Name, "暂无玩家");
        SetText(RankValue, "-");
        return;
    }
    // Copied because a tap comes later, when the caller's list may be gone; in LeaderboardView it
    // is a local of FillData.
    _showData = *showData;
    SetText(Name, showData->Data.name());
    SetText(RankValue, showData->ShowValue);
    const cfg::Tables* t = Tables();
    const auto* nick = t && t->NickName() ? t->NickName()->GetOrDefault(showData->Data.nickname()) : nullptr;
    SetShown(NickName, nick != nullptr);
    if (nick && nick->ItemId_Ref)
        StaticHelper::SetImageSpriteByRes(NickName, std::string(nick->ItemId_Ref->ResAltasName),
                                          std::string(nick->ItemId_Ref->ResIcon));
}

void LeaderboardRankInfoCtrl::FillItem(const std::vector<LeaderboardContentItem>& showData,
                                       const HeadAction& onShowInfo) {
    const Vell::Ref<LeaderboardRankItemCtrl> plates[] = {One, Two, Three};
    // Each plate gets its own copy of the action, as its FillItem moves the parameter into a
    // member.
    for (std::size_t i = 0; i < 3; ++i)
        if (plates[i].IsAlive()) plates[i]->FillItem(At(showData, i), onShowInfo);
}

}  // namespace App::Runtime::Arena
