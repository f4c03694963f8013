/*
 * Fills one ranking row from an entry and switches its widgets between the challenge and the plain
 * variant, depending on whether FillItem got a challenge action. FillItem stores the entry and
 * both actions in the row, and the button listeners call the stored actions when tapped.
 * Independently of that, the row listens to the challenge token count from Awake to OnDestroy and
 * colours the cost text by it.
 */
#include "App/Runtime/Arena/Views/LeaderboardContentItemCtrl.h"

#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"

namespace App::Runtime::Arena {
namespace {

using namespace Common::ViewKit;

constexpr Vell::Color kGreen{0, 1, 0, 1};
constexpr Vell::Color kRed{1, 0, 0, 1};

// The group a score text sits in.
void ShowParent(const Vell::Ref<Vell::UI::Text>& text, bool shown) {
    if (!text.IsAlive()) return;
    const Vell::Ref<Vell::Transform> parent = text->transform()->parent();
    if (parent.IsAlive()) parent->gameObject()->SetActive(shown);
}

}  // namespace

ORU_REGISTER_COMPONENT(LeaderboardContentItemCtrl);

void LeaderboardContentItemCtrl::Awake() {
    // Rows whose cost text is missing or switched off at this moment do not subscribe, so _onToken
    // stays empty and OnDestroy has nothing to undo.
    if (!ChallengeCost.IsAlive() || !ChallengeCost->gameObject()->activeSelf()) return;
    _onToken =
        Common::ItemHasEvent::ValueListener::Bind<&LeaderboardContentItemCtrl::OnChallengeTokenChanged>(this);
    Common::ItemManager::Instance()->RegisterOnValueChangedWithInitValue(Common::ItemFlag::ChallengeToken,
                                                                         _onToken);
}

void LeaderboardContentItemCtrl::OnDestroy() {
    if (_onToken)
        Common::ItemManager::Instance()->UnRegisterOnValueChanged(Common::ItemFlag::ChallengeToken, _onToken);
    _onToken = {};
}

void LeaderboardContentItemCtrl::OnChallengeTokenChanged(std::int64_t value) {
    if (ChallengeCost.IsAlive()) ChallengeCost->color(value > 0 ? kGreen : kRed);
}

void LeaderboardContentItemCtrl::FillItem(const LeaderboardContentItem& data1, HeadAction headAct,
                                          ChallengeAction challengeAct) {
    _data = data1.Data;
    const cfg::Tables* t = Tables();
    SetText(Rank, _data.rank() < 1 ? std::string("未上榜") : std::to_string(_data.rank()));
    SetText(Name, _data.name());
    const auto* head =
        t && t->HeadPortrait() ? t->HeadPortrait()->GetOrDefault(_data.headportrait()) : nullptr;
    // Without a table row the image is hidden, so a refilled row does not go on showing the former
    // entry's head. The frame below follows the same rule.
    SetShown(Head, head != nullptr);
    if (head && head->ItemId_Ref) Common::ItemCfgEx::SetItemIconSprite(*head->ItemId_Ref, Head);
    const auto* frame = t && t->HeadFrame() ? t->HeadFrame()->GetOrDefault(_data.headwin()) : nullptr;
    SetShown(HeadWin, frame != nullptr);
    if (frame && frame->ItemId_Ref) Common::ItemCfgEx::SetItemIconSprite(*frame->ItemId_Ref, HeadWin);

    // From here on the member decides the variant, because the parameter has been moved from and
    // must not be tested.
    _ChallengeAct = std::move(challengeAct);
    if (_ChallengeAct) {
        SetShown(ChallengeBtn, true);
        SetShown(RankValue1, false);
        SetText(RankValue, std::to_string(_data.rankvalue()));
        ShowParent(RankValue, _data.rankvalue() > 0);
        SetShown(NickName, false);
        // The id is copied into the listener, while the action is looked up at tap time and
        // tested, as a later fill may have emptied it.
        const std::int64_t id = _data.id();
        StaticHelper::BtnAddlistener(ChallengeBtn, [this, id] {
            if (_ChallengeAct) _ChallengeAct(id);
        });
    } else {
        // Both branches set the same four widgets, since a row may be filled again in the other
        // variant and would otherwise keep parts of the first.
        SetShown(ChallengeBtn, false);
        SetShown(RankValue1, true);
        ShowParent(RankValue, false);
        const auto* nick = t && t->NickName() ? t->NickName()->GetOrDefault(_data.nickname()) : nullptr;
        SetShown(NickName, nick != nullptr);
        if (nick && nick->ItemId_Ref)
            StaticHelper::SetImageSpriteByRes(NickName, std::string(nick->ItemId_Ref->ResAltasName),
                                              std::string(nick->ItemId_Ref->ResIcon));
        // An empty ShowValue falls back to the raw score, so 1200 reads "1200".
        SetText(RankValue1, data1.ShowValue.empty() ? std::to_string(_data.rankvalue()) : data1.ShowValue);
    }
    _HeadAct = std::move(headAct);
    StaticHelper::BtnAddlistener(HeadBtn, [this] {
        if (_HeadAct) _HeadAct(_data);
    });
}

}  // namespace App::Runtime::Arena
