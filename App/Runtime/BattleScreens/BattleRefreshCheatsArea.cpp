/*
 * Builds the row of cheat offers and fills each card from the config tables and the player's own
 * records. FillCheatsItems clears the row, makes one card per id and then tells the auto-touch
 * manager about the buttons and ids. FillCheatsItem draws rank, stars, progress, bonus and the
 * fetters of one card, and wires its click to the caller's buy action. Without a buy action the
 * row is for display only: cards have no purchase click and no auto-touch events go out. The
 * battle and owned records must be stored before the cards are filled, because each card reads
 * them.
 */
#include "App/Runtime/BattleScreens/BattleRefreshCheatsArea.h"

#include <typeinfo>

#include "App/Runtime/BattleModes/AutoTouchEvents.h"
#include "App/Runtime/BattleModes/AutoTouchManager.h"
#include "App/Runtime/BattleScreens/BattleCheatsGrid.h"
#include "App/Runtime/BattleScreens/BattleCheatsWidgets.h"
#include "App/Runtime/BattleScreens/BattleLevelupView.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {
namespace {

ORU_REGISTER_COMPONENT(BattleRefreshCheatsArea);

// Plays once over an offer of SSR quality or above, then hides itself.
void PlayQualityEffect(const Vell::Ref<Vell::GameObject>& fx, bool aboveSsr) {
    PlayFxOnce(fx, aboveSsr ? "PGFX_123_SkeletonData" : "PGFX_125_SkeletonData",
               aboveSsr ? "PGFX_123" : "PGFX_125");
}

}  // namespace

// Other attributes give an empty name, so the card's line then shows the percentage alone.
std::string BattleRefreshCheatsArea::GetAttrName(cfg::Role::AttrType type) {
    if (type == cfg::Role::AttrType::AttackP) return "攻击力";
    if (type == cfg::Role::AttrType::HPP) return "血量上限";
    return {};
}

// Counts owned cheats with a star that carry the fetter in the same slot. With Fetter lists {7, 3}
// and {3, 7}, fetter 7 at position 0 gives 1, not 2.
int FetterOwnedAt(const std::vector<BattleModes::BattleCheats>& own, int fetterId, std::size_t position) {
    int n = 0;
    for (const auto& c : own)
        if (c.star >= 1 && c.cfg != nullptr && c.cfg->Fetter.size() > position &&
            c.cfg->Fetter[position] == fetterId)
            ++n;
    return n;
}

void BattleRefreshCheatsArea::FillCheatsItems(BattleModes::IBaseBattleSystem* battleSystem,
                                              const std::vector<int>& cheats,
                                              const std::vector<BattleModes::BattleCheats>& ownCheats,
                                              BuyAction buyCheats) {
    _battleSystem = battleSystem;
    _cheats = cheats;
    _ownCheats = ownCheats;
    // Clearing comes before the widget check, so a missing template leaves an empty row and not
    // the old offers.
    Clear();
    if (!CheatsRoot.IsAlive() || !CheatsItem.IsAlive()) return;
    std::vector<Vell::Ref<Vell::Button>> buttons;
    for (const int id : _cheats) {
        auto item = Vell::GameObject::Instantiate(CheatsItem, CheatsRoot);
        item->name(CheatsItem->name() + std::to_string(id));
        // An id below 1 is an empty slot. It still gets a card, which keeps the other offers in
        // their places.
        if (id < 1)
            HideCheatsItem(item);
        else
            FillCheatsItem(item, id, buyCheats);
        item->SetActive(true);
        // Hidden cards are added too, so buttons and _cheats keep the same length and order:
        // button 2 belongs to id 2 in the list.
        buttons.push_back(item->GetComponent<Vell::Button>());
    }
    if (!buyCheats) return;
    auto& autoTouch = BattleModes::AutoTouchManager::Instance();
    autoTouch.SendEvent(BattleModes::SelectCheatsByBtnEvent{buttons});
    BattleModes::SelectCheatsByExecuteEvent execute;
    execute.CheatsId = _cheats;
    execute.IsStart = true;
    autoTouch.SendEvent(execute);
}

void BattleRefreshCheatsArea::FillCheatsItem(const Vell::Ref<Vell::GameObject>& o, int cheatsId,
                                             const BuyAction& buyCheats) {
    const cfg::Tables* t = Tables();
    const auto& cheat = t->Cheats()->Get(cheatsId);
    const auto root = o->transform();
    const auto* item = cheat.ItemID_Ref;
    const auto* rank = item ? t->RankToRes()->GetOrDefault(item->Quality) : nullptr;
    if (rank != nullptr)
        StaticHelper::SetImageSpriteByRes(ChildComponent<Vell::Image>(root, "TypeImage"), "BattleAtlas",
                                          std::string(rank->BattleBgKey));
    if (item != nullptr) {
        Common::ItemCfgEx::SetItemIconSprite(*item, ChildComponent<Vell::Image>(root, "Icon"));
        Common::ItemCfgEx::SetItemRankKey1Sprite(*item, ChildComponent<Vell::Image>(root, "Rank"));
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, ChildComponent<Vell::Image>(root, "CubeBg"));
        if (auto name = ChildComponent<Vell::UI::Text>(root, "Name"); name.IsSet()) {
            name->text(std::string(item->Name));
            name->color(StaticHelper::GetColorByQuality(item->Quality));
        }
    }
    const BattleModes::BattleCheats* record = nullptr;
    // The loop does not stop at a match, so the last record with this id would win.
    for (const auto& c : _ownCheats)
        if (c.id == cheatsId) record = &c;
    // Every offer has its record; an offer without one shows as not owned.
    const int star = record ? record->star : 0;
    // A non-zero star can only come from a record, so record is not null inside this block.
    if (star != 0) {
        if (auto stars = ChildComponent<BattleCheatsStars>(root, "Status/Stars"); stars.IsSet()) {
            stars->SetStars(star);
            // One copy short of the maximum lights up the star: with max 3 that is num 2.
            if (record->num == record->max - 1) stars->SetStarEffect(star);
        }
        if (auto progress = ChildComponent<BattleCheatsProgress>(root, "Status/Progress"); progress.IsSet())
            progress->SetImageFillAmount(record->num, record->max);
    }
    SetShown(ChildAt(root, "Status/Stars"), star != 0);
    SetShown(ChildAt(root, "Status/Progress"), star != 0);
    SetShown(ChildAt(root, "Status/NotInBag"), star == 0);
    // The value is a fraction, so 0.5 is shown as +50%. An offer without a record shows +0%.
    const int percent = record ? static_cast<int>((record->value * Vell::FP(100)).AsInt()) : 0;
    if (auto desc = ChildComponent<Vell::UI::Text>(root, "Desc"); desc.IsSet())
        desc->text(GetAttrName(cheat.AddAttr) + "<color=#7FDA40>+" + std::to_string(percent) + "%</color>");
    // A local copy lets the click handlers below capture the battle without capturing this
    // component.
    BattleModes::IBaseBattleSystem* battle = _battleSystem;
    for (std::size_t i = 0; i < cheat.Fetter_Ref.size(); ++i) {
        const auto* fetter = cheat.Fetter_Ref[i];
        if (fetter == nullptr) continue;
        // Parts are named from 1 while the index starts at 0: the first fetter fills Part1. A null
        // reference is skipped without shifting the later ones.
        const std::string part = "Part" + std::to_string(i + 1);
        const int fetterId = fetter->Id;
        auto icon = ChildComponent<Vell::Image>(root, part + "/Icon");
        StaticHelper::SetImageSpriteByRes(icon, std::string(fetter->AltasName), std::string(fetter->Icon));
        if (icon.IsSet())
            StaticHelper::BtnAddlistener(icon->GetComponent<Vell::Button>(), [battle, fetterId] {
                // The count is asked for at the click, so the popup shows the battle's number at
                // that moment and not the one from when the card was filled.
                OpenFetterInfo(battle, fetterId, battle ? battle->GetFetterNum(fetterId) : 0, false);
            });
        // Colours both name and number: with no match in this slot they are grey and read （0）,
        // from one on they turn green.
        const int u = FetterOwnedAt(_ownCheats, fetterId, i);
        const std::string colour = u < 1 ? "B0B1B1" : "7FDA40";
        if (auto name = ChildComponent<Vell::UI::Text>(root, part + "/Name"); name.IsSet())
            name->text("<color=#" + colour + ">" + std::string(fetter->Name) + "</color>");
        if (auto num = ChildComponent<Vell::UI::Text>(root, part + "/Num"); num.IsSet())
            num->text("<color=#" + colour + ">（" + std::to_string(u) + "）</color>");
        const auto spine = ChildAt(root, part + "/FetterSpine");
        // The effect plays only on an offer without a star whose fetter the battle says can go up;
        // otherwise it is hidden.
        if (star < 1 && battle != nullptr && battle->FetterIsCanUp(fetterId))
            PlayFx(spine, "PGFX_135");
        else
            SetShown(spine, false);
    }
    // Compares the enum's numeric order, so qualities must stay sorted from low to high. SSR
    // itself gets one effect, anything above it the other.
    if (item != nullptr && static_cast<int>(item->Quality) >= static_cast<int>(cfg::TypeQuality::SSR))
        PlayQualityEffect(ChildAt(root, "RefreshSpine"), item->Quality != cfg::TypeQuality::SSR);
    auto button = o->GetComponent<Vell::Button>();
    if (!button.IsSet()) return;
    // Handlers copied or left on the button are removed first, so one click buys once. This also
    // runs for a display-only card, which then has no click at all.
    button->onClick.RemoveAllListeners();
    if (!buyCheats) return;
    // Both values are captured by copy, because the buyCheats parameter is only a reference.
    button->onClick.AddListener([buyCheats, cheatsId] {
        // The touch is recorded before buying, since the purchase may close the screen.
        BattleModes::AutoTouchManager::Instance().AddTouchIndex(typeid(BattleLevelupView));
        buyCheats(cheatsId);
    });
}

// Switches off the children, the image and the button but leaves the card object itself alone, so
// an empty slot still takes up its place in the row.
void BattleRefreshCheatsArea::HideCheatsItem(const Vell::Ref<Vell::GameObject>& o) {
    const auto root = o->transform();
    for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(false);
    if (auto image = o->GetComponent<Vell::Image>(); image.IsSet()) image->enabled(false);
    if (auto button = o->GetComponent<Vell::Button>(); button.IsSet()) button->enabled(false);
}

void BattleRefreshCheatsArea::Clear() {
    DestroyChildren(CheatsRoot);
}

// Fills the row with num plain copies of one object. The old cards go first in any case, so a num
// of 0 or below, or a dead object, just empties the row.
void BattleRefreshCheatsArea::FillWithObject(const Vell::Ref<Vell::GameObject>& o, int num) {
    Clear();
    if (!o.IsAlive() || !CheatsRoot.IsAlive()) return;
    for (int i = 0; i < num; ++i) Vell::GameObject::Instantiate(o, CheatsRoot)->SetActive(true);
}

}  // namespace App::Runtime::BattleScreens
