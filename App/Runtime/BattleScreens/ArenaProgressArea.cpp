/*
 * Keeps the arena bar in step with the running duel. Init stores the two systems and writes the
 * names and portraits once; Update then polls every frame, renewing the time text and passing each
 * side to RefreshSide for its health. Both systems are held as raw pointers, so Init has to
 * replace them before they go away. Without an arena system only the time is kept up.
 */
#include "App/Runtime/BattleScreens/ArenaProgressArea.h"

#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "Oru/Core/UI/UIViewOf.h"

namespace App::Runtime::BattleScreens {
namespace {

ORU_REGISTER_COMPONENT(ArenaProgressPlayer);
ORU_REGISTER_COMPONENT(ArenaProgressArea);

}  // namespace

// The cast cuts off the fraction: 0.999 gives "99%", and a fighter with less than 1% left reads
// "0%".
std::string ArenaHpText(float ratio) {
    return std::to_string(static_cast<int>(ratio * 100.0f)) + "%";
}

void ArenaProgressArea::Init(Common::IBaseBattleSystem* battleSystem, IArenaBattleSystem* arenaBattleSystem) {
    _battleSystem = battleSystem;
    _arenaBattleSystem = arenaBattleSystem;
    // No valid stamp equals -1, so the first Update after Init writes the time.
    shownStamp_ = -1;
    // Matches the "100%" that InitPlayer writes, so RefreshSide leaves the text alone until the
    // percentage moves.
    shownPercent1_ = shownPercent2_ = 100;
    player1 = {};
    player2 = {};
    if (arenaBattleSystem == nullptr) return;
    const ArenaPlayerBattleData p1 = arenaBattleSystem->GetPlayer1();
    const ArenaPlayerBattleData p2 = arenaBattleSystem->GetPlayer2();
    player1 = {nullptr, p1.Head, p1.Name, true};
    player2 = {nullptr, p2.Head, p2.Name, true};
    InitPlayer(player1, ArenaProgressPlayer1);
    InitPlayer(player2, ArenaProgressPlayer2);
}

void ArenaProgressArea::InitPlayer(const ArenaPlayer& player, const Vell::Ref<ArenaProgressPlayer>& widgets) {
    if (!widgets.IsAlive()) return;
    const cfg::Tables* t = Tables();
    const auto* head =
        t && t->HeadPortrait() ? t->HeadPortrait()->GetOrDefault(player.HeadPortrait) : nullptr;
    if (head && head->ItemId_Ref) Common::ItemCfgEx::SetItemIconSprite(*head->ItemId_Ref, widgets->Icon);
    if (widgets->Name.IsAlive()) widgets->Name->text(player.Name);
    if (widgets->HP.IsAlive()) widgets->HP->padding = {};
    if (widgets->HPText.IsAlive()) widgets->HPText->text("100%");
}

void ArenaProgressArea::Update() {
    if (_battleSystem == nullptr) return;
    if (ProcessTimeText.IsAlive()) {
        // The time text is made afresh by the battle: asked for only when its progress moved.
        const std::int64_t stamp = _battleSystem->ProgressStamp();
        // A negative stamp counts as unknown progress and renews the text every frame.
        if (stamp < 0 || stamp != shownStamp_) {
            shownStamp_ = stamp;
            ProcessTimeText->text(_battleSystem->ProcessTimeText());
        }
    }
    if (_arenaBattleSystem == nullptr) return;
    RefreshSide(player1, ArenaProgressPlayer1, false);
    RefreshSide(player2, ArenaProgressPlayer2, true);
}

// `left` stands for the second fighter throughout: its role, its padding side and its last shown
// percentage.
void ArenaProgressArea::RefreshSide(ArenaPlayer& player, const Vell::Ref<ArenaProgressPlayer>& widgets,
                                    bool left) {
    if (!player.set) return;
    // Asked afresh every frame: the roles go with the duel's scene, while this bar may stay.
    Battle::Role* role = left ? _arenaBattleSystem->GetRole2() : _arenaBattleSystem->GetRole1();
    // player.Role still holds the previous frame's role here. When the role goes, the bar keeps
    // its last state, and a returning one waits a frame again.
    const bool first = player.Role == nullptr;
    player.Role = role;
    // Shown from the frame after the role appears.
    if (role == nullptr || first) return;
    if (!widgets.IsAlive()) return;
    // A maximum of 0 or less gives an empty bar instead of a division by zero.
    const float ratio = player.Role->MaxHP > 0
                            ? static_cast<float>(player.Role->HP) / static_cast<float>(player.Role->MaxHP)
                            : 0.0f;
    // The width masked away: at a ratio of 0.25, 412 - 103 = 309 is hidden.
    const float hidden = kHpBarWidth - ratio * kHpBarWidth;
    if (widgets->HP.IsAlive())
        widgets->HP->padding = left ? Vell::Vector4{hidden, 0, 0, 0} : Vell::Vector4{0, 0, hidden, 0};
    // The padding follows each small change, but the text is built only when the whole percentage
    // differs.
    std::int32_t& shown = left ? shownPercent2_ : shownPercent1_;
    const auto percent = static_cast<std::int32_t>(ratio * 100.0f);
    if (widgets->HPText.IsAlive() && percent != shown) {
        shown = percent;
        widgets->HPText->text(ArenaHpText(ratio));
    }
}

}  // namespace App::Runtime::BattleScreens
