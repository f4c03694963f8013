/*
 * Shows a profile card, the player's own or another's, with identity, power, wing, hero, pet,
 * artifact and equipment. OnShow chooses the data, either passed in or gathered from the local
 * queries, and stores it in _showData, from which all drawing is done. RefreshView draws the first
 * half and starts the artifact model; RefreshAfterArtifactModel draws the rest once the model
 * calls back, and a serial number discards callbacks of older refreshes. Equipment slots are
 * separate components that keep copies of what they show for their tips.
 */
#include "App/Runtime/Profile/Views/IndividuationView.h"

#include <algorithm>
#include <type_traits>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/Queries/ActivitySystemQueries.h"
#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/TipViewParams.h"
#include "App/Runtime/Profile/IndividuationEvents.h"
#include "App/Runtime/Profile/Views/IndividuationSettingView.h"
#include "App/Runtime/Profile/Views/RenameView.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/App/Views/AlertView.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Profile {
namespace {

using namespace Common::ViewKit;
using Progression::IndividuationModel;
constexpr auto Model = &ModelOf<IndividuationModel>;
using Oru::Core::UI::UIManager;

// Null covers both a missing table and an unknown id, so callers have a single case to test.
const cfg::Equip::EquipItemCfg* EquipRow(std::int32_t cid) {
    const cfg::Tables* t = Tables();
    return t && t->Equips() ? t->Equips()->GetOrDefault(cid) : nullptr;
}

// Looks up a descendant by path and returns it as T. A game object is not a component, so
// GetComponent cannot deliver it and it takes its own branch. A dead root or a path that is not
// found gives an empty reference.
template <class T>
Vell::Ref<T> Below(const Vell::Ref<Vell::Transform>& root, const char* path) {
    const Vell::Ref<Vell::Transform> t = root.IsAlive() ? root->Find(path) : Vell::Ref<Vell::Transform>();
    if (!t.IsSet()) return {};
    if constexpr (std::is_same_v<T, Vell::GameObject>)
        return t->gameObject();
    else
        return t->GetComponent<T>();
}

// Gives 0 when there is no user info.
std::int64_t LoggedInUser() {
    const auto info = Oru::App::Systems::LoginSystem::UserInfo();
    return info ? info->userId : 0;
}

}  // namespace

// Equipment is matched to slots by PartType, so this field decides which items a slot can show.
ORU_REGISTER_COMPONENT(IndividuationEquipItem, .Field("PartType", &IndividuationEquipItem::PartType));
ORU_REGISTER_VIEW(IndividuationView);

void IndividuationEquipItem::Awake() {
    // The button is the slot's own child, so it never outlives the slot.
    StaticHelper::BtnAddlistener(Below<Vell::Button>(transform(), "ShowInfoBtn"),
                                 [this] { ShowInfoOnclick(); });
}

// An empty slot ignores the tap. The tip is given the copies kept by SetEquipInfo, so it describes
// the item on this card, even when the card belongs to another player.
void IndividuationEquipItem::ShowInfoOnclick() const {
    if (!_equipItemData) return;
    auto p = std::make_shared<Common::EquipItemTipViewParam>();
    p->LoadoutEquipItemData = _equipItemData;
    // Without the part's record the tip shows no levels rather than the player's own.
    p->EquipPartData = _equipPartData;
    p->IsShowFunction1 = false;
    p->SuitCount = _suitCount;
    UIManager::OpenByName("EquipItemTipView", std::move(p));
}

// A null item empties the slot and drops the stored copies, which also makes taps do nothing. An
// item without a row, or for another part than this slot's, is turned away before anything
// changes. The item and part are copied because the pointers lead into the view's _showData, which
// a later refresh may replace.
void IndividuationEquipItem::SetEquipInfo(const Common::LoadoutEquipItem* equip,
                                          const Common::LoadoutPart* partData, std::int32_t suitCount) {
    const Vell::Ref<Vell::Transform> root = transform();
    const auto EquipInfo = Below<Vell::GameObject>(root, "EquipInfo");
    if (!equip) {
        _equipItemData.reset();
        _equipPartData.reset();
        _suitCount = 0;
        SetShown(EquipInfo, false);
        return;
    }
    const cfg::Equip::EquipItemCfg* row = EquipRow(equip->Cid);
    if (!row || static_cast<std::int32_t>(row->PartType) != PartType) return;
    _equipItemData = *equip;
    if (partData)
        _equipPartData = *partData;
    else
        _equipPartData.reset();
    _suitCount = suitCount;
    SetShown(EquipInfo, true);
    if (row->ItemID_Ref) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*row->ItemID_Ref,
                                                  Below<Vell::Image>(root, "EquipInfo/QualityBg"));
        Common::ItemCfgEx::SetItemIconSprite(*row->ItemID_Ref,
                                             Below<Vell::Image>(root, "EquipInfo/QualityBg/Icon"));
    }
    // The strength level belongs to the part and not to the item, so an item without a part record
    // reads +0.
    SetText(Below<Vell::UI::Text>(root, "EquipInfo/Level"),
            "+" + std::to_string(partData ? partData->StrengthLevel : 0));
    SetText(Below<Vell::UI::Text>(root, "EquipInfo/Step"),
            Vell::Lang::StringFormat::Format("{0}阶", row->Step));
    // Suit type 0 means the item belongs to no suit; GetEquipSuitCount treats it the same way.
    SetShown(Below<Vell::GameObject>(root, "EquipInfo/Suit"), equip->SuitType != 0);
    if (equip->SuitType != 0)
        if (const auto* suits = UtilityOf<Common::IEquipSuitQueries>())
            suits->SetSuitIconOfType(equip->SuitType, Below<Vell::Image>(root, "EquipInfo/Suit"));
}

// The button is hidden when the questionnaire has ended and also when the activity queries are not
// available. It is worked out again on each questionnaire event.
void IndividuationView::ShowQuestionBtn() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const auto* activities = UtilityOf<Common::IActivitySystemQueries>();
    SetShown(c->QuestionBtn, activities != nullptr && !activities->QuestionnaireIsEnd());
}

// The alert is built inside the atlas callback because its button sprites come from that atlas. If
// the atlas is not alive, the alert still opens and just has no icons set. The callbacks capture
// nothing, so they do not depend on this view still being open.
void IndividuationView::WeChatKeFuBtnOnclick() {
    Oru::Core::Manager::ResManager::LoadSpriteAtlasAsync(
        Common::ConstantField::CommonAtlas, [](Vell::Ref<Vell::SpriteAtlas> atlas) {
            auto alert = std::make_shared<Oru::App::Views::AlertViewParam>();
            alert->title = "客服";
            alert->content = "跳转后发送“客服”关键字，获取客服链接。";
            alert->onlyOneButton = false;
            if (atlas.IsAlive()) {
                alert->btnCancelIcon = atlas->GetSprite("Common_Btn_1_2_M");
                alert->btnConfirmIcon = atlas->GetSprite("Common_Btn_1_1_M");
            }
            alert->btnConfirmCallback = [] { Oru::App::PluginBridgeService::OpenWeChatKeFu(); };
            Oru::App::Views::UIManagerExtension::ShowAlert(UIManager::Instance(), std::move(alert)).Forget();
        });
}

// Counts the items that share both the suit type and the step. For items with (type, step) of (2,
// 3), (2, 3) and (2, 4), asking for type 2 and step 3 gives 2. The step comes from the config row,
// so an item without a row is not counted.
std::int32_t IndividuationView::GetEquipSuitCount(const IndividuationViewData& data, std::int32_t suitType,
                                                  std::int32_t Step) {
    if (suitType == 0) return 0;
    return static_cast<std::int32_t>(std::count_if(
        data.EquipItemDatas.begin(), data.EquipItemDatas.end(), [&](const Common::LoadoutEquipItem& e) {
            const cfg::Equip::EquipItemCfg* row = EquipRow(e.Cid);
            return e.SuitType == suitType && row && row->Step == Step;
        }));
}

// Collects the player's own card from the local queries. Each source is optional: where one is
// missing, its fields keep their defaults and the rest is still filled. The result is a snapshot,
// so later changes show only after another call.
IndividuationViewData IndividuationView::GetSelfIndividuationVieData() {
    IndividuationViewData d;
    if (const auto* q = UtilityOf<Common::IEquipLoadoutQueries>()) {
        d.EquipItemDatas = q->SelectSuitItems();
        d.EquipPartDatas = q->EquipParts();
    }
    if (const auto* q = UtilityOf<Common::IPetLoadoutQueries>())
        for (const auto& p : q->AllPets())
            if (p.IsBattle && p.Count > 0) d.PetData = p;
    if (const auto* q = UtilityOf<Common::IArtifactLoadoutQueries>()) {
        const std::int32_t worn = q->CurrBattleArtifact();
        const cfg::Tables* t = Tables();
        for (const auto& a : q->AllArtifacts())
            if (a.Id == worn && worn != 0) {
                Common::ArtifactInfo info;
                // Assigning through the base reference fills just the loadout part of info. The
                // config row is added separately and may be null, which the drawing code tests
                // for.
                static_cast<Common::LoadoutArtifact&>(info) = a;
                info.Cfg = t && t->Artifact() ? t->Artifact()->GetOrDefault(a.Id) : nullptr;
                d.WearArtifactInfo = info;
            }
    }
    const cfg::Tables* t = Tables();
    // The first wing of the table stands in where no worn or highest wing is known, so both wing
    // fields are null only if the table is missing or empty too.
    const cfg::WingCfg* first =
        t && t->Wing() && !t->Wing()->DataList().empty() ? *t->Wing()->DataList().begin() : nullptr;
    const auto* worn = UtilityOf<Common::IWornWingQueries>();
    const auto* highest = UtilityOf<Common::IHighestWingQueries>();
    d.WearWingCfg = worn && worn->GetWearWingCfg() ? worn->GetWearWingCfg() : first;
    d.HighWingCfg = highest && highest->GetHighestWingCfg() ? highest->GetHighestWingCfg() : first;
    if (const auto* q = UtilityOf<Common::IHeroLoadoutQueries>())
        for (const auto& h : q->UnlockedHeroes())
            if (h.isgointobattle()) d.Hero = h;
    if (auto* power = UtilityOf<Common::IPlayerPowerQueries>()) d.Power = power->CalcPlayerPower();
    d.Userid = LoggedInUser();
    if (const IndividuationModel* m = Model()) {
        d.Name = m->Name;
        d.Head = m->CurrHeadPortrait;
        d.HeadWin = m->CurrHeadFrame;
        d.NickName = m->CurrNickName;
    }
    return d;
}

// Wires the buttons and events. The profile events all lead to OnProfileChanged, which draws the
// whole card again instead of patching the one field that changed.
void IndividuationView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->IndividuationSettingBtn, [] {
        UIManager::Instance()->OpenView(typeid(IndividuationSettingView)).Forget();
    });
    StaticHelper::BtnAddlistener(c->RenameBtn,
                                 [] { UIManager::Instance()->OpenView(typeid(RenameView)).Forget(); });
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](IndividuationView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->ShowPetBtn,
                                 BindWeak(this, [](IndividuationView& v) { v.ShowPetOnclick(); }));
    StaticHelper::BtnAddlistener(c->ShowArtifactBtn,
                                 BindWeak(this, [](IndividuationView& v) { v.ShowArtifactOnclick(); }));
    StaticHelper::BtnAddlistener(c->NoticeBtn, [] { StaticHelper::ShowNotice(); });
    StaticHelper::BtnAddlistener(c->SettingBtn, [] {
        Oru::App::Views::UIManagerExtension::ShowSetting(UIManager::Instance()).Forget();
    });
    StaticHelper::BtnAddlistener(c->QuestionBtn, [] { UIManager::OpenByName("QuestionnaireView"); });
    SetShown(c->KeFuBtn, false);
    ShowQuestionBtn();
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<Common::RefreshQuestionnaireEvent>(
        owner, BindWeak(this, [](IndividuationView& v, const Common::RefreshQuestionnaireEvent&) {
            v.ShowQuestionBtn();
        }));
    RegisterUntilDestroyed<SuccessRenameEvent>(
        owner, BindWeak(this, [](IndividuationView& v, const SuccessRenameEvent&) { v.OnProfileChanged(); }));
    RegisterUntilDestroyed<NickNameRefreshEvent>(
        owner,
        BindWeak(this, [](IndividuationView& v, const NickNameRefreshEvent&) { v.OnProfileChanged(); }));
    RegisterUntilDestroyed<SuccessReplaceHeadPortraitEvent>(
        owner, BindWeak(this, [](IndividuationView& v, const SuccessReplaceHeadPortraitEvent&) {
            v.OnProfileChanged();
        }));
    RegisterUntilDestroyed<SuccessReplaceHeadFrameEvent>(
        owner, BindWeak(this, [](IndividuationView& v, const SuccessReplaceHeadFrameEvent&) {
            v.OnProfileChanged();
        }));
    RegisterUntilDestroyed<SuccessReplaceNickNameEvent>(
        owner, BindWeak(this, [](IndividuationView& v, const SuccessReplaceNickNameEvent&) {
            v.OnProfileChanged();
        }));
    RegisterUntilDestroyed<HeadFrameRefreshEvent>(
        owner,
        BindWeak(this, [](IndividuationView& v, const HeadFrameRefreshEvent&) { v.OnProfileChanged(); }));
}

// Without Param the card is the player's own. With Param, the user id decides the data: if user
// 1001 is logged in, a card for 1001 is gathered afresh from the local queries, while one for 1002
// is drawn as passed in. The rename, settings and function controls follow the IsSelf flag of
// Param, not that comparison.
void IndividuationView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    if (Param) {
        const auto p = std::dynamic_pointer_cast<IndividuationViewParams>(Param);
        if (!p || !p->Data) return;
        _openedWithData = true;
        _isSelf = p->IsSelf;
        _showData = p->Data->Userid == LoggedInUser() ? GetSelfIndividuationVieData() : *p->Data;
    } else {
        _openedWithData = false;
        _isSelf = true;
        _showData = GetSelfIndividuationVieData();
    }
    if (!c.IsAlive()) return;
    SetShown(c->RenameBtn, _isSelf);
    SetShown(c->IndividuationSettingBtn, _isSelf);
    SetShown(c->FunctionsRoot, _isSelf);
    // Has to come before RefreshView, which reads _modelActive to decide whether the models may be
    // visible.
    SetModelActive(true);
    RefreshView();
}

// The models are switched off first, and the cleared flag keeps a refresh that runs after closing
// from showing them again.
void IndividuationView::OnClose() {
    SetModelActive(false);
    UIView::OnClose();
}

// The flag is stored even when the controller is gone, since later refreshes read it. Being active
// is not enough for every model: the hero must also have loaded, and the artifact must be present
// in the data.
void IndividuationView::SetModelActive(bool active) {
    _modelActive = active;
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetShown(c->HeroAnimationCtrl, active && _heroLoaded);
    SetShown(c->ArtifactModelCtrl, active && _showData.WearArtifactInfo.has_value());
    SetShown(c->PetAnimationCtrl, active);
    if (active)
        if (auto* heroes = UtilityOf<Common::IHeroModelDisplay>()) heroes->SetIdle(c->HeroAnimationCtrl);
}

void IndividuationView::ShowPetOnclick() const {
    // A card without a pet hides the slot; a tap that still comes has no pet to show.
    if (!_showData.PetData) return;
    auto p = std::make_shared<Common::PetTipsViewParam>();
    p->Id = _showData.PetData->Cid;
    UIManager::OpenByName("PetTipsView", std::move(p));
}

void IndividuationView::ShowArtifactOnclick() const {
    if (!_showData.WearArtifactInfo) return;
    auto p = std::make_shared<Common::ArtifactTipsViewParam>();
    p->Id = _showData.WearArtifactInfo->Id;
    UIManager::OpenByName("ArtifactTipsView", std::move(p));
}

// Gathers the data again only for a card opened without Param. A card opened with one is redrawn
// from what OnShow stored, so another player's profile is not overwritten with local data.
void IndividuationView::OnProfileChanged() {
    if (!_openedWithData) _showData = GetSelfIndividuationVieData();
    RefreshView();
}

// First stage of drawing: everything that does not wait for the artifact model. Nothing is drawn
// without a live controller and the tables.
void IndividuationView::RefreshView() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t) return;
    const IndividuationViewData& d = _showData;
    SetText(c->ID, Vell::Lang::StringFormat::Format("ID:{0}", d.Userid));
    SetText(c->Name, d.Name);
    if (const auto* row = t->HeadPortrait() ? t->HeadPortrait()->GetOrDefault(d.Head) : nullptr;
        row && row->ItemId_Ref)
        Common::ItemCfgEx::SetItemIconSprite(*row->ItemId_Ref, c->HeadPortrait);
    const auto* frame = t->HeadFrame() ? t->HeadFrame()->GetOrDefault(d.HeadWin) : nullptr;
    SetShown(c->HeadFrame, frame != nullptr);
    if (frame && frame->ItemId_Ref) Common::ItemCfgEx::SetItemIconSprite(*frame->ItemId_Ref, c->HeadFrame);
    const auto* nick = t->NickName() ? t->NickName()->GetOrDefault(d.NickName) : nullptr;
    SetShown(c->NickName, nick != nullptr);
    if (nick && nick->ItemId_Ref)
        StaticHelper::SetImageSpriteByRes(c->NickName, nick->ItemId_Ref->ResAltasName,
                                          nick->ItemId_Ref->ResIcon);
    SetText(c->BattleValue, StaticHelper::LongFormat(d.Power, false, true));
    // Data that carries no highest wing falls back to the row with id 0; if that is missing as
    // well, the wing part is left alone.
    const cfg::WingCfg* wing =
        d.HighWingCfg ? d.HighWingCfg : (t->Wing() ? t->Wing()->GetOrDefault(0) : nullptr);
    if (wing) {
        StaticHelper::SetImageSpriteByRes(c->WinBg, "CommonAtlas", wing->WingWinRes);
        SetText(c->WinName, std::string(wing->WingName));
        if (c->WinStars.IsAlive()) c->WinStars->SetStars(5, wing->Level.Level);
    }
    // Loaded while shown, so that its parts start as they arrive.
    SetShown(c->HeroAnimationCtrl, _modelActive);
    // Cleared before the attempt, so a card without a hero, or a missing model service, counts as
    // not loaded.
    _heroLoaded = false;
    if (auto* heroes = UtilityOf<Common::IHeroModelDisplay>(); heroes && d.Hero)
        _heroLoaded = heroes->LoadHeroModel(c->HeroAnimationCtrl, d.Hero->heroid(), d.Hero->skinid(),
                                            d.Hero->skinstar(), d.Hero->weaponid(), d.Hero->weaponstar(),
                                            d.WearWingCfg ? d.WearWingCfg->Id : 0);
    // An absent hero, or one without a look, shows no model rather than the last card's.
    SetShown(c->HeroAnimationCtrl, _modelActive && _heroLoaded);
    SetShown(c->ArtifactModelCtrl, _modelActive && d.WearArtifactInfo.has_value());
    // Ties the second stage to this refresh. If refresh 7 is still waiting for its model when
    // refresh 8 starts, the callback of 7 finds 8 in _refreshSerial and does nothing, so the
    // second stage runs only for the newest refresh.
    const std::uint32_t serial = ++_refreshSerial;
    auto rest = BindWeak(this, [serial](IndividuationView& v) {
        if (v._refreshSerial == serial) v.RefreshAfterArtifactModel();
    });
    auto* artifacts = UtilityOf<Common::IArtifactModelDisplay>();
    // Without an artifact, a model service or a live holder there is nothing to wait for, so the
    // second stage runs at once. Leaving out that branch would leave the pet and equipment undrawn
    // on such cards.
    if (d.WearArtifactInfo && artifacts && c->ArtifactModelCtrl.IsAlive())
        artifacts->ShowArtifactModel(c->ArtifactModelCtrl, d.WearArtifactInfo->Id, std::move(rest));
    else
        rest();
}

// Second stage of drawing. It may run well after RefreshView, so the controller and tables are
// tested again and the data is read from _showData afresh.
void IndividuationView::RefreshAfterArtifactModel() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t) return;
    const IndividuationViewData& d = _showData;
    // A card without a pet passes -1 in place of a pet id.
    if (c->PetAnimationCtrl.IsAlive()) c->PetAnimationCtrl->SetPetData(d.PetData ? d.PetData->Cid : -1);
    if (c->EquipGrid.IsAlive())
        for (int i = 0; i < c->EquipGrid->childCount(); ++i) {
            // The grid may hold children that are not equipment slots; they are skipped.
            const auto slot = c->EquipGrid->GetChild(i)->GetComponent<IndividuationEquipItem>();
            if (!slot.IsAlive()) continue;
            // Takes the first item whose config row names this slot's part. If none does, equip
            // stays null and SetEquipInfo empties the slot, which clears what an earlier card left
            // there.
            const Common::LoadoutEquipItem* equip = nullptr;
            for (const auto& e : d.EquipItemDatas)
                if (const auto* row = EquipRow(e.Cid);
                    row && static_cast<std::int32_t>(row->PartType) == slot->PartType) {
                    equip = &e;
                    break;
                }
            // Looked up on its own, because strength is recorded per part. It may stay null
            // although an item was found.
            const Common::LoadoutPart* part = nullptr;
            for (const auto& p : d.EquipPartDatas)
                if (p.PartType == slot->PartType) {
                    part = &p;
                    break;
                }
            const auto* row = equip ? EquipRow(equip->Cid) : nullptr;
            // The suit count uses the item's own step, so two slots of the same suit can show
            // different counts when their steps differ. The pointers lead into _showData and are
            // valid for this call; the slot keeps copies.
            slot->SetEquipInfo(equip, part,
                               equip && row ? GetEquipSuitCount(d, equip->SuitType, row->Step) : 0);
        }
    // Hiding the slot also takes away its button, so a card without a pet offers nothing to tap.
    SetShown(c->PetTrans, d.PetData.has_value());
    if (d.PetData)
        if (const auto* pet = t->Pet() ? t->Pet()->GetOrDefault(d.PetData->Cid) : nullptr;
            pet && pet->ItemID_Ref) {
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*pet->ItemID_Ref, c->PetQualityBg);
            Common::ItemCfgEx::SetItemIconSprite(*pet->ItemID_Ref, c->PetIcon);
            SetText(c->PetLevel, Vell::Lang::StringFormat::Format("Lv.{0}", d.PetData->Level));
        }
    SetShown(c->ArtifactTrans, d.WearArtifactInfo.has_value());
    if (d.WearArtifactInfo) {
        const Common::ArtifactInfo& a = *d.WearArtifactInfo;
        // Only the pictures need the config row. Level and stars come from the card's data and are
        // set below even when the row is missing.
        if (a.Cfg && a.Cfg->ItemId_Ref) {
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*a.Cfg->ItemId_Ref, c->ArtifactQualityBg);
            Common::ItemCfgEx::SetItemIconSprite(*a.Cfg->ItemId_Ref, c->ArtifactIcon);
        }
        // Level 0 hides the label, so an artifact that has not been levelled does not read Lv.0.
        SetShown(c->ArtifactLevel, a.Level > 0);
        SetText(c->ArtifactLevel, Vell::Lang::StringFormat::Format("Lv.{0}", a.Level));
        SetText(c->ArtifactStarNum, std::to_string(a.Star));
    }
}

}  // namespace App::Runtime::Profile
