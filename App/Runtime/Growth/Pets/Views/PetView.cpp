/*
 * Runs the main pet screen: a grid of pets beside the selected pet's model, attributes, level-up
 * costs and talents. RefreshView is the centre: opening, selecting a pet and the level-up and
 * battle-pet events all lead to it, and it rereads the model, redraws the panel and finally
 * refills the grid. Button handlers ask PetSystem to act and leave the redraw to those events.
 * Models and the grey material load asynchronously, so their callbacks check a shared life flag
 * before they touch the view.
 */
#include "App/Runtime/Growth/Pets/Views/PetView.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/PetAnimationCtrl.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Pets/PetEvents.h"
#include "App/Runtime/Growth/Pets/PetModel.h"
#include "App/Runtime/Growth/Pets/PetSystem.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UILayer.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/Canvas.h"

namespace App::Runtime::Growth {
namespace {

using namespace Common::ViewKit;

// These are function pointers, so every Model() or System() call looks the object up anew and its
// result needs a null check.
constexpr auto Model = &ModelOf<PetModel>;
constexpr auto System = &SystemOf<PetSystem>;

// A level is kept as the server sent it; the next one never wraps.
std::int32_t NextLevel(std::int32_t level) {
    return level == std::numeric_limits<std::int32_t>::max() ? level : level + 1;
}

// A toast hook set on the system takes precedence; without a system or a hook the shared helper
// shows the text.
void Toast(const std::string& text) {
    if (PetSystem* s = System(); s && s->Hooks.Toast)
        s->Hooks.Toast(text);
    else
        StaticHelper::ShowToast(text);
}

bool IsSSR(const cfg::Items::ItemCfg* item) {
    return item && item->Quality == cfg::TypeQuality::SSR;
}
// Covers every quality above SSR, not one tier, and a null item is neither SSR nor UR.
bool IsUR(const cfg::Items::ItemCfg* item) {
    return item && static_cast<int>(item->Quality) > static_cast<int>(cfg::TypeQuality::SSR);
}

// Scans the item table for the first row flagged "Gold" and gives null if there is none, which
// callers have to handle.
const cfg::Items::ItemCfg* GoldItem() {
    const cfg::Tables* t = Tables();
    if (!t || !t->Item()) return nullptr;
    for (const auto* row : t->Item()->DataList())
        if (std::string_view(row->Flag) == "Gold") return row;
    return nullptr;
}

// A GameObject is not a component, so it is returned directly while other types go through
// GetComponent. A dead root or a missing path gives an empty reference.
template <class T>
Vell::Ref<T> Below(const Vell::Ref<Vell::Transform>& root, const char* path) {
    const auto node = root.IsAlive() ? root->Find(path) : Vell::Ref<Vell::Transform>();
    if (!node.IsSet()) return {};
    if constexpr (std::is_same_v<T, Vell::GameObject>)
        return node->gameObject();
    else
        return node->gameObject()->GetComponent<T>();
}

constexpr const char* kUnlockAnimation = "PGFX_141";

constexpr const char* kGreyMaterial = "UIGray";

const Vell::Color kWhite = Vell::Color::white();
const Vell::Color kRed(1, 0, 0, 1);
const Vell::Color kNext(0.22f, 1, 0.31f, 1);

}  // namespace

ORU_REGISTER_VIEW(PetView);

// Collects the slot's widgets and hooks up its tap. A dead widget leaves all references empty, and
// the later refresh calls check them before use.
void PetSkillItem::Init(const Vell::Ref<Vell::Transform>& widget) {
    if (!widget.IsAlive()) return;
    _btn = widget->gameObject()->GetComponent<Vell::Button>();
    _bg = widget->gameObject()->GetComponent<Vell::Image>();
    _icon = Below<Vell::Image>(widget, "Icon");
    _lockTip = Below<Vell::GameObject>(widget, "LockTip");
    _lockTxt = Below<Vell::UI::Text>(widget, "LockTip");
    _lock = Below<Vell::GameObject>(widget, "Lock");
    if (const auto ani = widget->Find("UnlockAni"); ani.IsSet()) {
        _unlockAni = ani->gameObject()->GetComponent<Vell::SkeletonGraphic>();
        // The animation node may come without its skeleton component, so one is added on demand.
        if (!_unlockAni.IsSet()) _unlockAni = ani->gameObject()->AddComponent<Vell::SkeletonGraphic>();
    }
    SetShown(_lockTip, false);
    if (_unlockAni.IsAlive()) _unlockAni->gameObject()->SetActive(false);
    // The view owns its items for as long as the widgets live.
    StaticHelper::BtnAddlistener(_btn, [this] {
        // The handler reads the state at the time of the tap, so a hidden slot or a talent without
        // a config row opens nothing.
        if (_shown && _param && _param->SkillCfg) PetViewSkillTip::Open(*_param);
    });
}

void PetSkillItem::RefreshView(bool shown, const PetViewSkillTipParam& param,
                               const Vell::Ref<Vell::Material>& grey) {
    _shown = shown;
    if (_icon.IsAlive()) _icon->gameObject()->SetActive(shown);
    SetShown(_lock, shown);
    SetShown(_lockTip, shown);
    if (!shown) return;
    // The unlock animation plays only when this slot last stored the same pet's talent as locked.
    // With pet 7 locked before and unlocked now it plays; if the slot stored pet 8 in between, the
    // ids differ and it does not.
    const bool unlockedNow = _param && _param->PetId == param.PetId && !_param->IsUnLock && param.IsUnLock;
    if (unlockedNow && _unlockAni.IsAlive())
        Common::PlaySkeleton(_unlockAni->gameObject(), kUnlockAnimation, kUnlockAnimation, {}, true);
    // Stored after the comparison above, which needs the previous value.
    _param = param;
    if (param.SkillCfg)
        StaticHelper::SetImageSpriteByRes(_icon, std::string(param.SkillCfg->AltasName),
                                          std::string(param.SkillCfg->Icon));
    SetShown(_lock, !param.IsUnLock);
    SetShown(_lockTip, !param.IsUnLock);
    if (_lockTxt.IsAlive()) _lockTxt->text(Vell::Lang::StringFormat::Format("Lv.{0}解锁", param.UnlockLevel));
    ApplyMaterial(grey);
}

void PetSkillItem::ApplyMaterial(const Vell::Ref<Vell::Material>& grey) {
    // Does nothing until a refresh has stored a talent, so the material's load callback may call
    // it on every slot.
    if (!_shown || !_param) return;
    // The material, not a tint: a tint would paint over the background's own colour.
    for (const auto& image : {_icon, _bg})
        if (image.IsAlive()) image->material = _param->IsUnLock ? Vell::Ref<Vell::Object>() : grey;
}

// Wires the buttons, subscribes to the pet events, builds the talent slots and starts loading the
// grey material. No pet data is drawn here; that waits for OnShow.
void PetView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->WearBtn, BindWeak(this, [](PetView& v) {
                                     // The selected record can exist with a Count of 0, which
                                     // means the pet is not owned.
                                     if (!v._petData || v._petData->Count < 1) return Toast("未拥有该宠物！");
                                     if (PetSystem* s = System()) s->SetBattlePet(v.CurSelectCID);
                                     Toast("上阵成功！");
                                 }));
    StaticHelper::BtnAddlistener(c->WearedBtn, [] { Toast("已上阵！"); });
    StaticHelper::BtnAddlistener(c->LevelUpBtn, BindWeak(this, [](PetView& v) {
                                     if (!v._petData || v._petData->Count < 1) return Toast("未拥有该宠物！");
                                     if (PetSystem* s = System()) s->PetLevelUp(v.CurSelectCID);
                                 }));
    StaticHelper::BtnAddlistener(c->LevelMaxBtn, [] { Toast("已满级！"); });
    StaticHelper::BtnAddlistener(c->QuickLevelUp, [] {
        if (PetSystem* s = System())
            s->PetQuickLevelUp([](int result) {
                Toast(result == 1   ? "一键升级完成！"
                      : result == 0 ? "没有可以升级宠物！"
                                    : "资源不足无法升级！");
            });
    });
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](PetView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->BagTipBtn, [] {
        const cfg::Tables* t = Tables();
        StaticHelper::ShowRuleView(t && t->Vertical() ? std::string(t->Vertical()->PetBagRule())
                                                      : std::string());
    });
    StaticHelper::BtnAddlistener(c->CostBtn1, BindWeak(this, [](PetView& v) {
                                     // By its type, so that a pet shows its own tip.
                                     if (v._cost1)
                                         Common::ItemManager::Instance()->ShowItem(
                                             v._cost1->ID, v._cost1->Type, {}, 1, true);
                                 }));
    StaticHelper::BtnAddlistener(c->CostBtn2, BindWeak(this, [](PetView& v) {
                                     if (v._cost2) Common::ItemManager::Instance()->ShowItem(v._cost2, 1);
                                 }));
    // The wings are another feature: their screen opens by name, its default parameter on the enhance tab.
    StaticHelper::BtnAddlistener(c->WingBtn, [] {
        // Nothing opens if no view is registered under this name.
        const auto* wings = Oru::Core::UI::UIViewRegistry::FindByName("WingMainView");
        if (wings)
            Oru::Core::UI::UIManager::Instance()
                ->OpenView(wings->type, wings->makeParam ? wings->makeParam() : nullptr)
                .Forget();
    });
    // The level-up and wear handlers do not redraw the screen themselves; these two subscriptions
    // do it once the change is announced.
    RegisterUntilDestroyed<PetLevelUpEvent>(
        c->gameObject(), BindWeak(this, [](PetView& v, const PetLevelUpEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<SetBattlePetEvent>(
        c->gameObject(), BindWeak(this, [](PetView& v, const SetBattlePetEvent&) { v.RefreshView(); }));
    if (c->ProcessRect.IsAlive()) _barWidth = 340.0f;
    const int skills = c->SkillGme.IsAlive() ? c->SkillGme->childCount() : 0;
    // Sized once, before any Init, because each Init hands its item's address to a tap handler.
    // Resizing later could move the items and leave those handlers pointing at old memory.
    _petSkillItems.resize(static_cast<std::size_t>(skills));
    for (int i = 0; i < skills; ++i)
        _petSkillItems[static_cast<std::size_t>(i)].Init(c->SkillGme->GetChild(i));
    // The weak pointer covers a view that has been freed, and the flag's value covers one that was
    // destroyed but is still in memory.
    const std::weak_ptr<bool> alive = _alive;
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>(
        kGreyMaterial, [this, alive](Vell::Ref<Vell::Material> grey) {
            const auto live = alive.lock();
            if (!live || !*live) return;
            if (!grey.IsAlive())
                return Vell::Log::Error(std::string("PetView: no material ") + kGreyMaterial);
            _grey = grey;
            // Slots and cells drawn before the material arrived had no grey to use, so both are
            // redone here.
            for (PetSkillItem& skill : _petSkillItems) skill.ApplyMaterial(_grey);
            RefreshGrid();
        });
}

void PetView::OnFocus() {
    UIView::OnFocus();
    if (const auto& c = controller(); c.IsAlive()) SetShown(c->PetModelRoot, true);
}

// Hides the pet model only if the view's canvas has been disabled. A view that lost focus but is
// still drawn keeps its model, and OnFocus shows it again.
void PetView::OnBlur() {
    UIView::OnBlur();
    const auto& c = controller();
    const auto canvas = c.IsAlive() ? c->GetComponent<Vell::Canvas>() : Vell::Ref<Vell::Canvas>();
    if (canvas.IsSet() && !canvas->enabled()) SetShown(c->PetModelRoot, false);
}

// The life flag is cleared first, so loads that finish later return before using the pool or the
// widgets.
void PetView::OnDestroy() {
    *_alive = false;
    // The battle pet's model stays loaded for the other screens that show it.
    const PetModel* m = Model();
    // Taking the entry out of the pool is what spares it from the unload loop below.
    if (const PetData* battle = m ? m->BattlePet : nullptr; battle && battle->GetCfg())
        _petPool.erase(std::string(battle->GetCfg()->ModelRes));
    for (const auto& entry : _petPool) Oru::Core::Manager::ResManager::Unload(entry.first);
    _petPool.clear();
    UIView::OnDestroy();
}

// Hides the previous model, then shows the new one from the pool or loads it. The pool is keyed by
// resource name, so going back to a pet reuses its holder instead of building another.
void PetView::SwitchModel(const cfg::Pets::PetCfg& row) {
    if (_lastShowPetModel.IsAlive()) _lastShowPetModel->SetActive(false);
    _lastShowPetModel = {};
    const std::string res(row.ModelRes);
    // A pet without a model shows none.
    if (res.empty()) return;
    if (const auto it = _petPool.find(res); it != _petPool.end()) {
        // An entry that is not alive has no holder to show yet; the load callback activates it if
        // its pet is still selected.
        if (it->second.IsAlive()) {
            it->second->SetActive(true);
            _lastShowPetModel = it->second;
        }
        return;
    }
    // The empty entry goes in before the load starts, so selecting the pet again meanwhile finds
    // it and does not start a second load.
    _petPool.emplace(res, Vell::Ref<Vell::GameObject>());
    const std::weak_ptr<bool> alive = _alive;
    // The id and the transform values are copied out, so the callback does not depend on the
    // config row.
    const std::int32_t id = row.ID;
    const Vell::Vector3 rotation(row.ModelRotation.x, row.ModelRotation.y, row.ModelRotation.z);
    const Vell::Vector3 position(row.ModelPosition.x, row.ModelPosition.y, row.ModelPosition.z);
    const Vell::Vector3 scale(row.ModelScale.x, row.ModelScale.y, row.ModelScale.z);
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::SkeletonDataAsset>(
        res, [this, alive, id, res, rotation, position, scale](Vell::Ref<Vell::SkeletonDataAsset> data) {
            const auto live = alive.lock();
            if (!live || !*live) return;
            const auto& c = controller();
            if (!c.IsAlive() || !c->PetModelRoot.IsAlive() || !data.IsSet()) return;
            // The holder carries the configured rotation, position and scale, while the body
            // inside it stays at the origin with the skeleton.
            auto holder = Vell::GameObject::Create<Vell::RectTransform>(std::to_string(id));
            holder->transform()->SetParent(c->PetModelRoot, false);
            auto body = Vell::GameObject::Create<Vell::RectTransform>(res);
            body->transform()->SetParent(holder->transform(), false);
            body->transform()->localPosition(Vell::Vector3(0, 0, 0));
            auto skeleton = body->AddComponent<Vell::SkeletonGraphic>();
            skeleton->SetData(data);
            skeleton->Initialize(true);
            if (!body->GetComponent<Common::PetViewAni>().IsSet()) body->AddComponent<Common::PetViewAni>();
            holder->transform()->rotation(Vell::Quaternion::Euler(rotation));
            holder->transform()->localPosition(position);
            holder->transform()->localScale(scale);
            Oru::Core::Extensions::GameObjectExtension::SetLayerRecursively(holder,
                                                                            Oru::Core::UI::kUILayerNumber);
            _petPool[res] = holder;
            // The selection may have moved on during the load. If pet 3 is tapped and then pet 5,
            // the holder for 3 is pooled inactive when it arrives and does not cover 5.
            const bool current = id == CurSelectCID;
            holder->SetActive(current);
            if (current) _lastShowPetModel = holder;
        });
}

// Resets the selection to 0, which makes RefreshView pick the first pet of the sorted list.
// _lastPetId is kept, so the model is not switched again if that same pet was shown last.
void PetView::OnShow() {
    UIView::OnShow();
    _petData = nullptr;
    CurSelectCID = 0;
    RefreshView();
}

void PetView::SelectPet(std::int32_t cid) {
    // An id of 0 comes from a cell without a pet, and tapping the selected pet again needs no
    // redraw.
    if (cid == 0 || cid == CurSelectCID) return;
    CurSelectCID = cid;
    RefreshView();
}

// Redraws everything from the model's current state. The selection is settled first because the
// panel, the model and the grid cells depend on it. Without a usable pet the panel is left as it
// was, but the wing tip, the owned count and the grid are still updated.
void PetView::RefreshView() {
    const auto& c = controller();
    PetModel* m = Model();
    PetSystem* s = System();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !m || !s) return;
    _list = s->GetAllPetDataBySort();
    if (CurSelectCID == 0 && !_list.empty() && _list.front()) CurSelectCID = _list.front()->Cid;
    _petData = m->GetPetData(CurSelectCID);
    // Cleared on each refresh and set again only by RefreshCosts, so at the top level the cost
    // buttons have no item to open.
    _cost1 = _cost2 = nullptr;
    const cfg::Pets::PetCfg* row = _petData ? _petData->GetCfg() : nullptr;
    const cfg::Items::ItemCfg* item = row ? row->ItemID_Ref : nullptr;
    if (_petData && row && item) {
        const PetData& pet = *_petData;
        Common::ItemCfgEx::SetItemRankKey2Sprite(*item, c->PetQualityIcon);
        // Compares with the last pet drawn, so a level-up refresh of the same pet leaves its model
        // running.
        if (_lastPetId != CurSelectCID) SwitchModel(*row);
        SetText(c->LevelTxt, std::to_string(pet.Level));
        // Drives both button states: with a maximum of 50, level 49 shows costs and the level-up
        // button, while level 50 shows the maximum tip and button.
        const bool below = pet.Level < m->PetMaxLevel;
        SetShown(c->CostRoot, below);
        SetShown(c->LevelUpBtn, below);
        SetShown(c->MaxTipGme, !below);
        SetShown(c->LevelMaxBtn, !below);
        SetShown(c->WearBtn, !pet.IsBattle);
        SetShown(c->WearedBtn, pet.IsBattle);
        SetText(c->PetNameTxt, std::string(row->Name));
        const auto [attack, hp] = m->GetPetLevelUpAttrCfg(pet.Level, row->PetQuality);
        SetText(c->AttackAttrValue, StaticHelper::LongFormat(attack));
        SetText(c->HPAttrValue, StaticHelper::LongFormat(hp));
        if (below) {
            RefreshCosts(pet, item);
        } else {
            const Vell::Color gold =
                Oru::Core::Extensions::ColorExtension::HtmlStringToColor("#E7E0B2", kWhite);
            const Vell::Color most =
                Oru::Core::Extensions::ColorExtension::HtmlStringToColor("#E27832", kWhite);
            // The same label shows progress below the top level, so text, colour and font size are
            // all set here and all set back in RefreshCosts.
            if (c->ProcessTxt.IsAlive()) {
                c->ProcessTxt->text("Max");
                c->ProcessTxt->color(gold);
                c->ProcessTxt->fontSize = 32;
            }
            for (const auto& target : {c->TarAttackAttrValue, c->TarHPAttrValue})
                if (target.IsAlive()) {
                    target->text("最大");
                    target->color(most);
                }
            // The bar is drawn full at the top level, where no further copies are needed.
            if (c->ProcessRect.IsAlive())
                c->ProcessRect->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal, _barWidth);
        }
        const cfg::Pets::PetTalentCfg* talents = m->GetPetLockTalents(pet.Cid);
        const std::size_t n = talents ? talents->LockTalent.size() : 0;
        for (std::size_t i = 0; i < _petSkillItems.size(); ++i) {
            // Slots beyond the pet's talents are hidden: with 3 talents and 5 slots, the last two
            // are.
            if (i >= n) {
                _petSkillItems[i].RefreshView(false, {}, _grey);
                continue;
            }
            const cfg::Pets::PetLockTalent& lock = talents->LockTalent[i];
            PetViewSkillTipParam param;
            param.SkillCfg = t && t->TalentSkill() ? t->TalentSkill()->GetOrDefault(lock.TalentId) : nullptr;
            param.IsUnLock = std::find(pet.UnlockSkillID.begin(), pet.UnlockSkillID.end(), lock.TalentId) !=
                             pet.UnlockSkillID.end();
            param.UnlockLevel = lock.UnLockLevel;
            // The pet's id lets the slot tell a real unlock from a change of pet.
            param.PetId = row->ID;
            _petSkillItems[i].RefreshView(true, param, _grey);
        }
        // Recorded only after a pet was actually drawn, so an incomplete one is tried again at the
        // next refresh.
        _lastPetId = CurSelectCID;
    }
    const auto* wings = GameArchitecture::Interface().GetUtility<Common::IHighestWingQueries>();
    const cfg::WingCfg* highest = wings ? wings->GetHighestWingCfg() : nullptr;
    // Without a wing query or a highest wing the bonus reads 0%.
    SetText(c->Tip, Vell::Lang::StringFormat::Format("未上阵的宠物属性<color=#39FE50>生效{0}%</color>",
                                                     highest ? highest->UnBattlePropertyEnhance : 0));
    // The total comes from the pet table and the other number from the model, so 3 owned of 20
    // rows reads 3/20.
    const std::size_t rows = t && t->Pet() ? t->Pet()->DataList().size() : 0;
    SetText(c->BagContentTip, Vell::Lang::StringFormat::Format("{0}/{1}", m->OwnPetCount, rows));
    RefreshGrid();
}

// Fills in the next level's attributes and the price of reaching it. RefreshView has already
// checked the model, the system, the config row and the item, and calls this only below the
// maximum level, so none of them is checked again.
void PetView::RefreshCosts(const PetData& pet, const cfg::Items::ItemCfg* item) {
    const auto& c = controller();
    PetModel* m = Model();
    PetSystem* s = System();
    const cfg::Pets::PetCfg* row = pet.GetCfg();
    const auto [nextAttack, nextHp] = m->GetPetLevelUpAttrCfg(NextLevel(pet.Level), row->PetQuality);
    for (const auto& [target, value] :
         {std::pair{c->TarAttackAttrValue, nextAttack}, {c->TarHPAttrValue, nextHp}})
        if (target.IsAlive()) {
            target->text(StaticHelper::LongFormat(value));
            target->color(kNext);
        }
    const auto [copies, gold] = m->GetPetLevelUpCostCfg(pet.Level, row->PetQuality);
    // One copy is the pet itself and cannot be spent: a Count of 4 leaves 3 spare, and a Count of
    // 1 or 0 leaves none.
    const std::int64_t spare = pet.Count > 0 ? pet.Count - 1 : 0;
    Common::ItemCfgEx::SetItemIconSprite(*item, c->CostItem1Icon);
    Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->CostItem1QualityIcon);
    SetShown(c->CostItem1SSR, IsSSR(item));
    SetShown(c->CostItem1UR, IsUR(item));
    if (c->CostItem1Value.IsAlive()) {
        c->CostItem1Value->text(StaticHelper::LongFormat(copies));
        // White when the spare copies cover the price, red when they fall short; an exact match is
        // enough.
        c->CostItem1Value->color(spare >= copies ? kWhite : kRed);
    }
    const cfg::Items::ItemCfg* goldItem = GoldItem();
    if (goldItem) {
        Common::ItemCfgEx::SetItemIconSprite(*goldItem, c->CostItem2Icon);
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*goldItem, c->CostItem2QualityIcon);
    }
    // With no gold row both effects are hidden, because the checks accept null.
    SetShown(c->CostItem2SSR, IsSSR(goldItem));
    SetShown(c->CostItem2UR, IsUR(goldItem));
    if (c->CostItem2Value.IsAlive()) {
        // With no hook, or a hook that returns no value, the amount held is unknown and the price
        // is shown in red.
        const std::optional<std::int64_t> held = s->Hooks.GoldHeld ? s->Hooks.GoldHeld() : std::nullopt;
        const bool enough = held && *held >= gold;
        c->CostItem2Value->text(StaticHelper::LongFormat(gold));
        c->CostItem2Value->color(enough ? kWhite : kRed);
    }
    if (c->ProcessTxt.IsAlive()) {
        c->ProcessTxt->text(Vell::Lang::StringFormat::Format("{0}/{1}", spare, copies));
        c->ProcessTxt->color(kWhite);
        c->ProcessTxt->fontSize = 28;
    }
    // Remembered for the cost buttons, whose handlers open the tip of whichever item is stored at
    // the time of the tap.
    _cost1 = item;
    _cost2 = goldItem;
    // A step that asks for no copies is full rather than a division by zero.
    const float share = copies > 0 ? static_cast<float>(spare) / static_cast<float>(copies) : 1.0f;
    if (c->ProcessRect.IsAlive())
        c->ProcessRect->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal, share * _barWidth);
}

// Hands the last sorted list to the grid. The material callback calls it too, so cells are bound
// again without sorting anew.
void PetView::RefreshGrid() {
    const auto& c = controller();
    if (c.IsAlive() && c->petViewGridAdpter.IsAlive()) c->petViewGridAdpter->SetItems(_list);
}

}  // namespace App::Runtime::Growth
