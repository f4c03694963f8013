/*
 * Fills a pop-up card for one pet from the model's data and the config tables. Open wraps the id
 * in a parameter object, and OnShow reads it back, resolves the pet, its config row and its item,
 * and stops early if one of the lookups it needs fails. The header, attributes and talent cells
 * are then written in one pass, with nothing kept between openings.
 */
#include "App/Runtime/Growth/Pets/Views/PetTipsView.h"

#include <algorithm>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Growth/Pets/PetModel.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Growth {
namespace {

// Writes a label below a node by path; a dead node, a missing child or a child without a text
// component is skipped silently.
void SetText(const Vell::Ref<Vell::Transform>& node, const char* path, const std::string& text) {
    const auto child = node.IsAlive() ? node->Find(path) : Vell::Ref<Vell::Transform>();
    if (!child.IsSet()) return;
    if (auto t = child->GetComponent<Vell::UI::Text>(); t.IsAlive()) t->text(text);
}

}  // namespace

ORU_REGISTER_VIEW(PetTipsView);

// The id travels in a shared parameter object, which OnShow casts back to its own type.
void PetTipsView::Open(std::int32_t petId) {
    auto p = std::make_shared<PetTipsViewParam>();
    p->Id = petId;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(PetTipsView), p).Forget();
}

void PetTipsView::OnShow() {
    UIView::OnShow();
    // The cast gives null both when no parameter came and when it is of another type.
    const auto p = std::dynamic_pointer_cast<PetTipsViewParam>(Param);
    if (!p) {
        Vell::Log::Error("PetTipsViewParam Is Null");
        return;
    }
    const auto& c = controller();
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto* model = GameArchitecture::Interface().GetModel<PetModel>();
    // A pet the model does not hold (no start state yet) is shown as not owned.
    PetData blank;
    blank.Cid = p->Id;
    const PetData* pet = model ? model->GetPetData(p->Id) : nullptr;
    // The blank record lives on this stack frame, so this pointer must not be kept after OnShow
    // returns.
    if (!pet) pet = &blank;
    const cfg::Pets::PetCfg* row = pet->GetCfg();
    const cfg::Items::ItemCfg* item = row ? row->ItemID_Ref : nullptr;
    // Leaving here writes nothing, so the card keeps whatever its widgets held.
    if (!c.IsAlive() || !t || !model || !item) return;
    Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->QualityBg);
    Common::ItemCfgEx::SetItemIconSprite(*item, c->Icon);
    Common::ItemCfgEx::SetItemRankKey2Sprite(*item, c->QualityKey);
    if (c->Name.IsAlive()) {
        c->Name->text(std::string(row->Name));
        c->Name->color(Common::StaticHelper::GetColorByQuality(item->Quality));
    }
    const auto* costs = t->PetLevelUpCost();
    // The level cap is read from the last cost row, which relies on the rows being ordered by
    // level; an empty table gives 0.
    const std::int32_t top = costs && !costs->DataList().empty() ? costs->DataList().back()->PetLevel : 0;
    if (c->Level.IsAlive())
        c->Level->text(Vell::Lang::StringFormat::Format("强化等级：{0}/{1}", pet->Level, top));
    // Level 0 looks up the level 1 attributes, so an unowned pet previews its first values while
    // the label above still says 0.
    const auto [attack, hp] = model->GetPetLevelUpAttrCfg(pet->Level == 0 ? 1 : pet->Level, item->Quality);
    if (c->AttackValue.IsAlive()) c->AttackValue->text(Common::StaticHelper::LongFormat(attack));
    if (c->HpValue.IsAlive()) c->HpValue->text(Common::StaticHelper::LongFormat(hp));
    const cfg::Pets::PetTalentCfg* talents = model->GetPetLockTalents(pet->Cid);
    const int n = talents ? static_cast<int>(talents->LockTalent.size()) : 0;
    Common::StaticHelper::SetTranChild(c->SKillRoot, n);
    // Bounded by the talents and by the real child count, so GetChild stays in range even if fewer
    // cells exist than talents.
    for (int i = 0; i < n && c->SKillRoot.IsAlive() && i < c->SKillRoot->childCount(); ++i) {
        const cfg::Pets::PetLockTalent& lock = talents->LockTalent[static_cast<std::size_t>(i)];
        const Vell::Ref<Vell::Transform> cell = c->SKillRoot->GetChild(i);
        const auto* skill = t->TalentSkill() ? t->TalentSkill()->GetOrDefault(lock.TalentId) : nullptr;
        SetText(cell, "Name", skill ? std::string(skill->Name) : std::string());
        SetText(cell, "Des", skill ? std::string(skill->Des) : std::string());
        // A talent is unlocked when its id is in the pet's own list; the level on the lock label
        // plays no part in the decision.
        const bool unlocked = std::find(pet->UnlockSkillID.begin(), pet->UnlockSkillID.end(),
                                        lock.TalentId) != pet->UnlockSkillID.end();
        if (const auto l = cell->Find("Lock"); l.IsSet()) l->gameObject()->SetActive(!unlocked);
        SetText(cell, "Lock/lockTxt", Vell::Lang::StringFormat::Format("Lv.{0}解锁", lock.UnLockLevel));
    }
}

}  // namespace App::Runtime::Growth
