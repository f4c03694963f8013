/*
 * Shows the tips of a single cheat book in three forms: a first look at its starting values, the
 * owner's tip with the intensify button, and the wish-box tip with a select button. The base view
 * reads the parameter and supplies the pieces, and each derived OnShow calls the base first and
 * then picks the pieces it needs. Design data comes from Row and the player's copy from Owned,
 * both looked up again at each use, so a refresh after an intensify sees the current state.
 * Intensifying goes out as a command, and its success event brings the redraw.
 */
#include "App/Runtime/Growth/Cheats/Views/CheatsTipsViews.h"

#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/PushGiftCheck.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/UIEffects.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Cheats/CheatsCommands.h"
#include "App/Runtime/Growth/Cheats/CheatsEvents.h"
#include "App/Runtime/Growth/Cheats/CheatsModel.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsViewHelpers.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/LayoutGroup.h"

namespace App::Runtime::Growth {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Extensions::ColorExtension::HtmlStringToColor;

ORU_REGISTER_VIEW(CheatsTipsInitialInfoView);
ORU_REGISTER_VIEW(CheatsTipsView);
ORU_REGISTER_VIEW(CheatsTipsSelectView);

// Values of ItemCfg::Type that the select view holds against the pool of the wish box.
constexpr std::int32_t kCheatsItemType = 1;
constexpr std::int32_t kPetItemType = 7;

// Null while the tables are not there; callers test for it.
const cfg::Cheatsment::CheatsIntensify* IntensifyTable() {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t ? t->CheatsIntensify() : nullptr;
}

// For the progress image this is the whole bar, so hiding it takes the frame away along with the
// fill.
Vell::Ref<Vell::GameObject> ParentOf(const Vell::Ref<Vell::Image>& image) {
    if (!image.IsAlive()) return {};
    const auto parent = image->transform()->parent();
    return parent.IsSet() ? parent->gameObject() : Vell::Ref<Vell::GameObject>();
}

void Rebuild(const Vell::Ref<Vell::RectTransform>& rect) {
    if (rect.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace

// ---- the shared part ----

void CheatsTipsBaseView::OnCreate() {
    UIView::OnCreate();
    auto& game = GameArchitecture::Interface();
    _model = game.GetModel<CheatsModel>();
    _system = game.GetSystem<CheatsSystem>();
    _enoughColor = HtmlStringToColor("#F9F9F8");
    _notEnoughColor = HtmlStringToColor("#FE3939");
}

// Everything the derived views draw depends on _param, so they must call this before their own
// refreshes.
void CheatsTipsBaseView::OnShow() {
    UIView::OnShow();
    _param = ParamAs<CheatsTipsBaseViewParam>("CheatsTipsBaseViewParam");
    RefreshBaseInfo();
}

const cfg::Cheatsment::CheatsCfg* CheatsTipsBaseView::Row() const {
    return _param && _model ? _model->GetCheatsCfg(_param->Id) : nullptr;
}

// Null means the book is not owned, or that there is no parameter or model; the refreshes below
// treat these cases alike.
const ::App::CheatsInfoData* CheatsTipsBaseView::Owned() const {
    return _param && _model ? _model->GetCheatsById(_param->Id) : nullptr;
}

// Fills the parts that depend neither on ownership nor on level, so one call per show is enough.
void CheatsTipsBaseView::RefreshBaseInfo() {
    const auto& c = controller();
    const cfg::Cheatsment::CheatsCfg* row = Row();
    if (!c.IsAlive() || row == nullptr) return;
    if (const cfg::Items::ItemCfg* item = row->ItemID_Ref) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->QualityBg);
        Common::ItemCfgEx::SetItemRankKey2Sprite(*item, c->QualityKeyBg);
        Common::ItemCfgEx::SetItemIconSprite(*item, c->Icon);
        if (c->Name.IsAlive()) {
            c->Name->text(std::string(item->Name));
            c->Name->color(StaticHelper::GetColorByQuality(item->Quality));
        }
    }
    // The grid's cells put these two the other way round.
    const auto& fetters = row->Fetter_Ref;
    // A book may have fewer than two fetters. A missing one gives an empty name, which also clears
    // the text of a book shown earlier.
    const auto* first = fetters.size() > 0 ? fetters[0] : nullptr;
    const auto* second = fetters.size() > 1 ? fetters[1] : nullptr;
    SetFetterIcon(c->PartIcon, first);
    SetText(c->PartName, first ? std::string(first->Name) : std::string());
    SetFetterIcon(c->ZhuTiIcon, second);
    SetText(c->ZhuTiName, second ? std::string(second->Name) : std::string());
}

// Writes the bonus at `level` for stars 1 to 3 into the current or the next-level column; star 1
// goes to index 0. Showing or hiding the next-level column is left to the caller.
void CheatsTipsBaseView::WriteBonus(std::int32_t level, bool next) {
    const auto& c = controller();
    const cfg::Cheatsment::CheatsCfg* row = Row();
    if (!c.IsAlive() || row == nullptr) return;
    const Vell::Ref<Vell::UI::Text> pre[] = {c->PreOneStarAttr, c->PreTwoStarAttr, c->PreThreeStarAttr};
    const Vell::Ref<Vell::UI::Text> after[] = {c->AfterOneStarAttr, c->AfterTwoStarAttr,
                                               c->AfterThreeStarAttr};
    for (int star = 1; star <= 3; ++star)
        SetText((next ? after : pre)[star - 1], CheatsBonusText(*row, level, star));
}

// Draws level, copy count and bonuses from the owned copy. A book not owned is drawn as level 1
// with level 2 beside it and without the bar. An owned book at level 5 shows 5 and 6, and one at
// the top level shows its own column alone.
void CheatsTipsBaseView::RefreshCheatsAttrInfoByCheatsStatus() {
    const auto& c = controller();
    if (!c.IsAlive() || !_param) return;
    const ::App::CheatsInfoData* owned = Owned();
    SetShown(c->LevelBg, owned != nullptr);
    bool isMax = false;
    std::int32_t level = 1;
    const Vell::Ref<Vell::GameObject> bar = ParentOf(c->Progress);
    if (owned != nullptr) {
        SetShown(bar, true);
        isMax = _system != nullptr && _system->IsLevelUplimit(*owned);
        level = owned->level();
        const auto* table = IntensifyTable();
        // The row of the current level holds the price of leaving it: going from 3 to 4 reads row
        // 3.
        const auto* step = table ? table->GetOrDefault(level) : nullptr;
        const std::int64_t costSelf = step ? step->CostSelfNum : 0;
        SetText(c->Level, "LV." + std::to_string(level));
        if (c->Progress.IsAlive()) {
            // Copies owned over copies needed, so 3 of 12 fills a quarter. The top level and a
            // missing or zero cost count as full, which also keeps the division away from zero.
            c->Progress->fillAmount(isMax || costSelf <= 0
                                        ? 1.0f
                                        : static_cast<float>(owned->num()) / static_cast<float>(costSelf));
            // The colour changes once the copies suffice for the next level; the currency plays no
            // part in it.
            c->Progress->color(HtmlStringToColor(isMax || owned->num() >= costSelf ? "#DB8B2C" : "#58C92F"));
        }
        SetText(c->Num, isMax ? "Max" : std::to_string(owned->num()) + "/" + std::to_string(costSelf));
    } else {
        SetShown(bar, false);
    }
    WriteBonus(level, false);
    // At the top level there is no next level to write. The old texts stay in place and are hidden
    // with their column below.
    if (!isMax) WriteBonus(level + 1, true);
    SetShown(c->AfterAttrTrans, !isMax);
}

// Ignores ownership: even an owned book of a high level is shown at level 1, with level 2 beside
// it if asked. Level text and bar are hidden because they would describe the player's own copy.
void CheatsTipsBaseView::ShowCheatsInitialAttr(bool isShowUpLevelAttr) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetShown(c->Level, false);
    SetShown(ParentOf(c->Progress), false);
    WriteBonus(1, false);
    SetShown(c->AfterAttrTrans, isShowUpLevelAttr);
    if (isShowUpLevelAttr) WriteBonus(2, true);
}

// Leaves exactly one of three blocks visible: the price and button for an owned book below the top
// level, the not-owned note, or the top-level note.
void CheatsTipsBaseView::RefreshButtom() {
    const auto& c = controller();
    if (!c.IsAlive() || !_param) return;
    const ::App::CheatsInfoData* owned = Owned();
    bool isMax = false;
    if (owned != nullptr && _system != nullptr) {
        isMax = _system->IsLevelUplimit(*owned);
        if (!isMax) {
            const cfg::item::Simple* cost = _system->GetTargetLevelIntensifyCost(_param->Id, owned->level());
            // A missing cost counts as not enough: the price is blank and the button grey.
            const bool enough = cost != nullptr && _system->CostIsEnough(cost->Id, cost->Num);
            if (cost != nullptr && cost->Id_Ref != nullptr)
                Common::ItemCfgEx::SetItemIconSprite(*cost->Id_Ref, c->ResIcon);
            if (c->ResNum.IsAlive()) {
                c->ResNum->text(cost ? StaticHelper::LongFormat(cost->Num, false, false) : std::string());
                c->ResNum->color(enough ? _enoughColor : _notEnoughColor);
            }
            StaticHelper::SetImageSpriteByRes(c->IntensifyBtnIcon, Common::ConstantField::CommonAtlas,
                                              "Common_Btn_1_1_M");
            SetText(c->IntensifyBtnDesc, "升级");
            // Grey marks a currency shortage only; the button stays tappable.
            Common::SetGrey(c->IntensifyBtnIcon, !enough, _btnGreyToken);
        }
    }
    SetShown(c->ButtomTrans, owned != nullptr && !isMax);
    SetShown(c->NotGetTrans, owned == nullptr);
    SetShown(c->UplimitTrans, owned != nullptr && isMax);
}

// The line and the empty filler stand in for each other, so one of them is shown at a time.
void CheatsTipsBaseView::SetButtomLine(bool isShow) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetShown(c->ButtomLine, isShow);
    SetShown(c->ButtomEmpty, !isShow);
}

void CheatsTipsBaseView::PlayUpLevelFx() {
    const auto& c = controller();
    if (c.IsAlive()) Common::PlayFxOnce(c->UpLevelFx, "PGFX_109", "PGFX_109", false);
}

// Called last by each refresh, because the sizes follow from the texts and the blocks that are
// visible by then.
void CheatsTipsBaseView::RebuildUI() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    for (const auto* rect : {&c->Bg, &c->Position, &c->PartRect, &c->ZhuTiRect, &c->Attrs}) Rebuild(*rect);
}

// ---- the three tips ----

void CheatsTipsInitialInfoView::OnShow() {
    CheatsTipsBaseView::OnShow();
    // Without a parameter the next-level column is shown.
    ShowCheatsInitialAttr(_param ? _param->IsShowAfterAttr : true);
    SetButtomLine(false);
    RebuildUI();
}

// Opens the first look for any book id, owned or not. The open task is not awaited, so the view
// may not be up yet when this returns.
void OpenCheatsFirstLook(std::int32_t id, bool isShowAfterAttr) {
    auto p = std::make_shared<CheatsTipsBaseViewParam>();
    p->Id = id;
    p->IsShowAfterAttr = isShowAfterAttr;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(CheatsTipsInitialInfoView), p).Forget();
}

void CheatsTipsView::OnCreate() {
    CheatsTipsBaseView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->IntensifyBtn.IsAlive()) {
        c->IntensifyBtn->onClick.RemoveAllListeners();
        c->IntensifyBtn->onClick.AddListener(Oru::Core::UI::BindWeak(this, &CheatsTipsView::OnIntensify));
    }
    // Tied to the controller's object, so the subscription ends with it. The event's content is
    // not used: the handler reads the owned copy again, then rebuilds the layout and plays the
    // effect over the new values.
    Common::RegisterUntilDestroyed<CheatsIntensifySuccessEvent>(
        c->gameObject(),
        Oru::Core::UI::BindWeak(this, [](CheatsTipsView& v, const CheatsIntensifySuccessEvent&) {
            v.RefreshCheatsAttrInfoByCheatsStatus();
            v.RefreshButtom();
            v.RebuildUI();
            v.PlayUpLevelFx();
        }));
}

void CheatsTipsView::OnShow() {
    CheatsTipsBaseView::OnShow();
    RefreshCheatsAttrInfoByCheatsStatus();
    RefreshButtom();
    SetButtomLine(true);
    RebuildUI();
}

// Checks the tap in order: a step row, enough copies, a cost, enough currency. It then sends the
// command without touching the display, which changes when the success event arrives.
void CheatsTipsView::OnIntensify() {
    const ::App::CheatsInfoData* owned = Owned();
    const auto* table = IntensifyTable();
    // Null for a book not owned, for missing tables and for a level without a row; the tap then
    // does nothing.
    const auto* step = owned && table ? table->GetOrDefault(owned->level()) : nullptr;
    if (step == nullptr || _system == nullptr) return;
    // Copies are tested before the currency.
    if (owned->num() < step->CostSelfNum) {
        StaticHelper::ShowToast("心法数量不足，无法升级！");
        return;
    }
    const cfg::item::Simple* cost = _system->GetTargetLevelIntensifyCost(_param->Id, owned->level());
    if (cost == nullptr) return;
    if (_system->CostIsEnough(cost->Id, cost->Num)) {
        GameArchitecture::Interface().SendCommand(CheatsIntensifyCommand(_param->Id));
        return;
    }
    StaticHelper::ShowToast((cost->Id_Ref ? std::string(cost->Id_Ref->Name) : std::string()) +
                            "不足，无法升级！");
    // Gift offers are checked for a currency shortage alone; a lack of copies has already returned
    // above.
    Common::CheckPushGifts({cost->Id});
}

// The load is started and not awaited, so OnShow can run before the button has its listener.
void CheatsTipsSelectView::OnCreate() {
    CheatsTipsBaseView::OnCreate();
    BindSelect(std::static_pointer_cast<CheatsTipsSelectView>(shared_from_this())).Forget();
}

// The button answers once the grey material is in, so a tap never greys with nothing.
Vell::Task<void> CheatsTipsSelectView::BindSelect(std::weak_ptr<CheatsTipsSelectView> weak) {
    // The view may be destroyed during this wait. The coroutine holds just a weak pointer, which
    // keeps a view that is gone from being held alive by the load, and must lock it again before
    // touching any member.
    const Vell::Ref<Vell::Material> grey =
        co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>("UIGreyMat");
    const auto self = weak.lock();
    if (!self) co_return;
    self->_uiGreyMat = grey;
    const auto& c = self->controller();
    if (!c.IsAlive() || !c->SelectBtn.IsAlive()) co_return;
    c->SelectBtn->onClick.RemoveAllListeners();
    c->SelectBtn->onClick.AddListener(
        Oru::Core::UI::BindWeak(self.get(), &CheatsTipsSelectView::OnSelectCheats));
    // A show before the material came greyed nothing.
    self->RefreshButtonStatus();
}

void CheatsTipsSelectView::OnShow() {
    CheatsTipsBaseView::OnShow();
    RefreshCheatsAttrInfoByCheatsStatus();
    SetButtomLine(true);
    RebuildUI();
    // While the material is still loading this sets an empty one; BindSelect calls it again once
    // the load is done.
    RefreshButtonStatus();
}

void CheatsTipsSelectView::RefreshButtonStatus() {
    const auto& c = controller();
    if (!c.IsAlive() || !_param) return;
    const auto* wish = GameArchitecture::Interface().GetUtility<Common::IWishBoxQueries>();
    const bool selected = wish != nullptr && wish->CurrSelectItem() == _param->Id;
    // Icon and label change together. The empty material is set explicitly when the book is not
    // selected, as grey from an earlier state would otherwise remain.
    for (Vell::Graphic* g : {static_cast<Vell::Graphic*>(c->SelectBtnIcon.get()),
                             static_cast<Vell::Graphic*>(c->SelectBtnDesc.get())})
        if (g != nullptr) g->material = selected ? _uiGreyMat : Vell::Ref<Vell::Material>();
    SetText(c->SelectBtnDesc, selected ? "已选择" : "选择");
}

void CheatsTipsSelectView::OnSelectCheats() {
    if (!_param) return;
    auto* wish = GameArchitecture::Interface().GetUtility<Common::IWishBoxQueries>();
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::Items::ItemCfg* item = t && t->Item() ? t->Item()->GetOrDefault(_param->Id) : nullptr;
    // A box that has ended, or one of another pool, takes no book.
    const bool wrongPool =
        item != nullptr && wish != nullptr &&
        ((wish->BoxType() == cfg::CardPoolType::PetPool && item->Type != kPetItemType) ||
         (wish->BoxType() == cfg::CardPoolType::CheatsPool && item->Type != kCheatsItemType));
    if (wish == nullptr || wrongPool) {
        StaticHelper::ShowToast("当前活动已过期！");
        Close();
        return;
    }
    // Tapping the book already selected changes nothing and leaves the view open.
    if (wish->CurrSelectItem() == _param->Id) return;
    wish->SelectWishItem(_param->Id);
    Close();
}

}  // namespace App::Runtime::Growth
