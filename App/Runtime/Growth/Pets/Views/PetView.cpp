#include "App/Runtime/Growth/Pets/Views/PetView.h"

#include <algorithm>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Pets/PetEvents.h"
#include "App/Runtime/Growth/Pets/PetModel.h"
#include "App/Runtime/Growth/Pets/PetSystem.h"
#include "App/Runtime/Growth/Wings/Views/WingViews.h"
#include "App/Runtime/Growth/Wings/WingModel.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Growth {
namespace {

using Common::RegisterUntilDestroyed;
using Common::SetShown;
using Common::StaticHelper;
using Oru::Core::UI::BindWeak;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}
PetModel* Model() {
    return GameArchitecture::Interface().GetModel<PetModel>();
}
PetSystem* System() {
    return GameArchitecture::Interface().GetSystem<PetSystem>();
}

void SetText(const Vell::Ref<Vell::UI::Text>& t, const std::string& text) {
    if (t.IsAlive()) t->text(text);
}

void Toast(const std::string& text) {
    if (PetSystem* s = System(); s && s->Hooks.Toast)
        s->Hooks.Toast(text);
    else
        StaticHelper::ShowToast(text);
}

bool IsSSR(const cfg::Items::ItemCfg* item) {
    return item && item->Quality == cfg::TypeQuality::SSR;
}
bool IsUR(const cfg::Items::ItemCfg* item) {
    return item && static_cast<int>(item->Quality) > static_cast<int>(cfg::TypeQuality::SSR);
}

const cfg::Items::ItemCfg* GoldItem() {
    const cfg::Tables* t = Tables();
    if (!t || !t->Item()) return nullptr;
    for (const auto* row : t->Item()->DataList())
        if (std::string_view(row->Flag) == "Gold") return row;
    return nullptr;
}

const Vell::Color kWhite = Vell::Color::white();
const Vell::Color kRed(1, 0, 0, 1);
const Vell::Color kNext(0.22f, 1, 0.31f, 1);

}  // namespace

ORU_REGISTER_VIEW(PetView);

void PetView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->WearBtn, BindWeak(this, [](PetView& v) {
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
        StaticHelper::ShowRuleView(t && t->Vertical() ? std::string(t->Vertical()->Row().PetBagRule)
                                                      : std::string());
    });
    StaticHelper::BtnAddlistener(c->CostBtn1, BindWeak(this, [](PetView& v) {
                                     if (v._cost1) Common::ItemManager::Instance()->ShowItem(v._cost1, 1);
                                 }));
    StaticHelper::BtnAddlistener(c->CostBtn2, BindWeak(this, [](PetView& v) {
                                     if (v._cost2) Common::ItemManager::Instance()->ShowItem(v._cost2, 1);
                                 }));
    StaticHelper::BtnAddlistener(c->WingBtn, [] { WingMainView::Open(WingViewType::WingEnhance); });
    RegisterUntilDestroyed<PetLevelUpEvent>(
        c->gameObject(), BindWeak(this, [](PetView& v, const PetLevelUpEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<SetBattlePetEvent>(
        c->gameObject(), BindWeak(this, [](PetView& v, const SetBattlePetEvent&) { v.RefreshView(); }));
    if (c->ProcessRect.IsAlive()) _barWidth = 340.0f;
}

void PetView::OnShow() {
    UIView::OnShow();
    _petData = nullptr;
    CurSelectCID = 0;
    RefreshView();
}

void PetView::Select(std::size_t index) {
    if (index >= _list.size() || !_list[index] || _list[index]->Cid == CurSelectCID) return;
    CurSelectCID = _list[index]->Cid;
    RefreshView();
}

void PetView::RefreshView() {
    const auto& c = controller();
    PetModel* m = Model();
    PetSystem* s = System();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !m || !s) return;
    _list = s->GetAllPetDataBySort();
    if (CurSelectCID == 0 && !_list.empty() && _list.front()) CurSelectCID = _list.front()->Cid;
    _petData = m->GetPetData(CurSelectCID);
    _cost1 = _cost2 = nullptr;
    const cfg::Pets::PetCfg* row = _petData ? _petData->GetCfg() : nullptr;
    const cfg::Items::ItemCfg* item = row ? row->ItemID_Ref : nullptr;
    if (_petData && row && item) {
        const PetData& pet = *_petData;
        Common::ItemCfgEx::SetItemRankKey2Sprite(*item, c->PetQualityIcon);
        SetText(c->LevelTxt, std::to_string(pet.Level));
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
            if (c->ProcessRect.IsAlive())
                c->ProcessRect->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal, _barWidth);
        }
        const cfg::Pets::PetTalentCfg* talents = m->GetPetLockTalents(pet.Cid);
        const int n = talents ? static_cast<int>(talents->LockTalent.size()) : 0;
        for (int i = 0; c->SkillGme.IsAlive() && i < c->SkillGme->childCount(); ++i) {
            const Vell::Ref<Vell::Transform> cell = c->SkillGme->GetChild(i);
            const bool shown = i < n;
            for (const char* part : {"Icon", "Lock", "LockTip"})
                if (const auto p = cell->Find(part); p.IsSet()) p->gameObject()->SetActive(shown);
            if (!shown) continue;
            const cfg::Pets::PetLockTalent& lock = talents->LockTalent[static_cast<std::size_t>(i)];
            const bool unlocked = std::find(pet.UnlockSkillID.begin(), pet.UnlockSkillID.end(),
                                            lock.TalentId) != pet.UnlockSkillID.end();
            if (const auto p = cell->Find("Lock"); p.IsSet()) p->gameObject()->SetActive(!unlocked);
            if (const auto p = cell->Find("LockTip"); p.IsSet()) {
                p->gameObject()->SetActive(!unlocked);
                if (auto text = p->gameObject()->GetComponent<Vell::UI::Text>(); text.IsAlive())
                    text->text(Vell::Lang::StringFormat::Format("Lv.{0}解锁", lock.UnLockLevel));
            }
        }
    }
    if (!_petData || !row || !item) {
        // Nothing to select (no pet row yet): no level, cost or action to offer.
        for (const auto& part : {c->CostRoot, c->MaxTipGme}) SetShown(part, false);
        for (const auto& button : {c->LevelUpBtn, c->LevelMaxBtn, c->WearBtn, c->WearedBtn})
            SetShown(button, false);
        SetText(c->ProcessTxt, std::string());
        for (int i = 0; c->SkillGme.IsAlive() && i < c->SkillGme->childCount(); ++i)
            for (const char* part : {"Icon", "Lock", "LockTip"})
                if (const auto p = c->SkillGme->GetChild(i)->Find(part); p.IsSet())
                    p->gameObject()->SetActive(false);
        if (c->ProcessRect.IsAlive())
            c->ProcessRect->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal, 0.0f);
    }
    const WingModel* wings = GameArchitecture::Interface().GetModel<WingModel>();
    const cfg::WingCfg* highest = wings ? wings->GetHighestWingCfg() : nullptr;
    SetText(c->Tip, Vell::Lang::StringFormat::Format("未上阵的宠物属性<color=#39FE50>生效{0}%</color>",
                                                     highest ? highest->UnBattlePropertyEnhance : 0));
    const std::size_t rows = t && t->Pet() ? t->Pet()->DataList().size() : 0;
    SetText(c->BagContentTip, Vell::Lang::StringFormat::Format("{0}/{1}", m->OwnPetCount, rows));
    RefreshGrid();
}

void PetView::RefreshCosts(const PetData& pet, const cfg::Items::ItemCfg* item) {
    const auto& c = controller();
    PetModel* m = Model();
    PetSystem* s = System();
    const cfg::Pets::PetCfg* row = pet.GetCfg();
    const auto [nextAttack, nextHp] = m->GetPetLevelUpAttrCfg(pet.Level + 1, row->PetQuality);
    for (const auto& [target, value] :
         {std::pair{c->TarAttackAttrValue, nextAttack}, {c->TarHPAttrValue, nextHp}})
        if (target.IsAlive()) {
            target->text(StaticHelper::LongFormat(value));
            target->color(kNext);
        }
    const auto [copies, gold] = m->GetPetLevelUpCostCfg(pet.Level, row->PetQuality);
    const std::int64_t spare = std::max<std::int64_t>(pet.Count - 1, 0);
    Common::ItemCfgEx::SetItemIconSprite(*item, c->CostItem1Icon);
    Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->CostItem1QualityIcon);
    SetShown(c->CostItem1SSR, IsSSR(item));
    SetShown(c->CostItem1UR, IsUR(item));
    if (c->CostItem1Value.IsAlive()) {
        c->CostItem1Value->text(StaticHelper::LongFormat(copies));
        c->CostItem1Value->color(spare >= copies ? kWhite : kRed);
    }
    const cfg::Items::ItemCfg* goldItem = GoldItem();
    if (goldItem) {
        Common::ItemCfgEx::SetItemIconSprite(*goldItem, c->CostItem2Icon);
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*goldItem, c->CostItem2QualityIcon);
    }
    SetShown(c->CostItem2SSR, IsSSR(goldItem));
    SetShown(c->CostItem2UR, IsUR(goldItem));
    if (c->CostItem2Value.IsAlive()) {
        const bool enough = s->Hooks.IsEnoughGold ? s->Hooks.IsEnoughGold(gold) : false;
        c->CostItem2Value->text(StaticHelper::LongFormat(gold));
        c->CostItem2Value->color(enough ? kWhite : kRed);
    }
    if (c->ProcessTxt.IsAlive()) {
        c->ProcessTxt->text(Vell::Lang::StringFormat::Format("{0}/{1}", spare, copies));
        c->ProcessTxt->color(kWhite);
        c->ProcessTxt->fontSize = 28;
    }
    _cost1 = item;
    _cost2 = goldItem;
    // A step that asks for no copies is full rather than a division by zero.
    const float share =
        copies > 0 ? std::min(1.0f, static_cast<float>(spare) / static_cast<float>(copies)) : 1.0f;
    if (c->ProcessRect.IsAlive())
        c->ProcessRect->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal, share * _barWidth);
}

void PetView::RefreshGrid() {
    const auto& c = controller();
    PetSystem* s = System();
    if (!c.IsAlive() || !s || !c->petViewGridAdpter.IsAlive()) return;
    const int n = static_cast<int>(_list.size());
    StaticHelper::SetTranChild(c->petViewGridAdpter, n);
    for (int i = 0; i < n && i < c->petViewGridAdpter->childCount(); ++i) {
        const PetData* pet = _list[static_cast<std::size_t>(i)];
        const Vell::Ref<Vell::Transform> cell = c->petViewGridAdpter->GetChild(i);
        const auto views = cell->Find("Views");
        if (!pet || !views.IsSet()) continue;
        const auto index = static_cast<std::size_t>(i);
        StaticHelper::BtnAddlistener(views->gameObject()->GetComponent<Vell::Button>(),
                                     BindWeak(this, [index](PetView& v) { v.Select(index); }));
        const cfg::Pets::PetCfg* row = pet->GetCfg();
        const cfg::Items::ItemCfg* item = row ? row->ItemID_Ref : nullptr;
        const auto child = [&views](const char* path) {
            const auto t = views->Find(path);
            return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
        };
        const bool unlocked = pet->IsUnLock();
        if (item) {
            if (auto bg = child("IconQuatilyBG"); bg.IsSet())
                Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, bg->GetComponent<Vell::Image>());
            if (auto icon = child("Icon"); icon.IsSet())
                Common::ItemCfgEx::SetItemIconSprite(*item, icon->GetComponent<Vell::Image>());
        }
        if (auto level = child("LevelTxt"); level.IsSet()) {
            level->SetActive(unlocked);
            level->GetComponent<Vell::UI::Text>()->text(
                Vell::Lang::StringFormat::Format("Lv.{0}", pet->Level));
        }
        SetShown(child("Select"), pet->Cid == CurSelectCID);
        SetShown(child("WearTip"), pet->IsBattle);
        SetShown(child("LevelUpTip"), s->IsPetLevelUp(pet->Cid));
        SetShown(child("SSREffect"), unlocked && IsSSR(item));
        SetShown(child("UREffect"), unlocked && IsUR(item));
        // Not owned: dimmed in place of the grey material.
        for (const char* part : {"Icon", "IconQuatilyBG"})
            if (auto g = child(part); g.IsSet())
                if (auto image = g->GetComponent<Vell::Image>(); image.IsAlive())
                    image->color(unlocked ? kWhite : Vell::Color(0.45f, 0.45f, 0.45f, 1));
    }
}

}  // namespace App::Runtime::Growth
