/*
 * Runs the skill picker: builds the offers once on creation, then repaints them from the
 * preparation model. BuildRows picks the base skills of one hurt type and gives each a row with
 * its partner and their super skill, while the hero's exclusive skill gets an offer of its own. A
 * tap does not touch the model; it sends an event with the offered record, and the skill change
 * event makes RefreshView repaint the slots, the star count and the offers. Leaving by the back
 * button records the chosen ids with the battle mode. The gray material for locked offers is
 * loaded in OnPreload.
 */
#include "App/Runtime/Dungeons/Views/ArtifactDungeonSkillPrepareView.h"
#include "App/Config/Gen/TableClasses.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "App/Runtime/BattleModes/DungeonBattlePrepareEvents.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonChallengePrepareView.h"
#include "App/Runtime/Dungeons/Views/DungeonPrepareRules.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Render/Material.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using BattleModes::BattleSkillInfo;
using BattleModes::DungeonBattlePrepareModel;
using BattleModes::DungeonBattlePrepareSystem;

// Returns an empty reference for a dead root or an unknown path, so lookups can be chained and the
// caller tests the result once.
Vell::Ref<Vell::GameObject> ChildObject(const Vell::Ref<Vell::GameObject>& root, std::string_view path) {
    if (!root.IsAlive()) return {};
    const Vell::Ref<Vell::Transform> t = root->transform()->Find(path);
    return t.IsAlive() ? t->gameObject() : Vell::Ref<Vell::GameObject>{};
}

template <class T>
Vell::Ref<T> ComponentAt(const Vell::Ref<Vell::GameObject>& root, std::string_view path) {
    // An empty path means the root itself, which is how an offer finds its own button and
    // background.
    const auto node = path.empty() ? root : ChildObject(root, path);
    return node.IsAlive() ? node->GetComponent<T>() : Vell::Ref<T>{};
}

// The pointer leads into model.OwnSkills, so it holds only until that list changes.
const BattleSkillInfo* OwnSkillById(const DungeonBattlePrepareModel& model, int id) {
    for (const BattleSkillInfo& s : model.OwnSkills)
        if (s.Id == id) return &s;
    return nullptr;
}

}  // namespace

ORU_REGISTER_VIEW(ArtifactDungeonSkillPrepareView);

// ---- offers ----

ArtifactDungeonSkillPrepareView::SkillItemBase::SkillItemBase(Vell::Ref<Vell::GameObject> root,
                                                              const BattleSkillInfo& data,
                                                              const ArtifactDungeonSkillPrepareView* owner)
    : _root(std::move(root)), _data(data), owner_(owner) {
    DungeonBattlePrepareModel = ModelOf<BattleModes::DungeonBattlePrepareModel>();
    _btn = ComponentAt<Vell::Button>(_root, "");
    _bg = ComponentAt<Vell::Image>(_root, "");
    _icon = ComponentAt<Vell::Image>(_root, "Info/Icon");
    if (const auto star = ChildObject(_root, "Info/Star"); star.IsAlive()) _starRoot = star->transform();
    _maxStar = ChildObject(_root, "Info/MaxStar");
    // The view owns its offers, and they live as long as its widgets.
    StaticHelper::BtnAddlistener(_btn, [this] { Onclick(); });
}

void ArtifactDungeonSkillPrepareView::SkillItemBase::Refresh() {
    auto* model = DungeonBattlePrepareModel;
    if (model == nullptr || _data.Cfg == nullptr) return;
    const bool super = IsSuperSkillId(_data.Id);
    // A super skill keeps the record it was built with. For the others the level is worked out
    // from the model, and _data is replaced by that level's record, so the icon, the stars and the
    // event sent by a tap follow it. If the record is missing, the last one stays.
    if (!super) {
        const int level = OfferLevel(*model, *_data.Cfg);
        if (const BattleSkillInfo* own = OwnSkillAt(*model, _data.GroupId, level))
            _data = *own;
        else
            Vell::Log::Warning(fmt::format("skill group {} has no level {}", _data.GroupId, level));
    }
    const auto* ranks = Tables() ? Tables()->RankToRes() : nullptr;
    if (const auto* rank = ranks ? ranks->GetOrDefault(_data.Cfg->Quality) : nullptr)
        StaticHelper::SetImageSpriteByRes(_bg, "CommonAtlas", std::string(rank->BattleSkillKey));
    StaticHelper::SetImageSpriteByRes(_icon, "SkillIconAtlas", std::string(_data.Cfg->Icon));
    // Levels up to 3 show that many stars; a higher level or a super skill shows the max star
    // object instead. Level 2 gives two stars, level 4 the max star.
    const bool stars = !super && _data.Level <= 3;
    if (stars && _starRoot.IsAlive()) StaticHelper::SetTranChild(_starRoot, _data.Level);
    if (_starRoot.IsAlive()) SetShown(_starRoot->gameObject(), stars);
    SetShown(_maxStar, !stars);
}

void ArtifactDungeonSkillPrepareView::SkillItemBase::Onclick() const {
    if (IsLock) {
        StaticHelper::ShowToast("技能未解锁！");
        return;
    }
    GameArchitecture::Interface().SendEvent(BattleModes::DungeonPrepareBattlSkillEvent{_data});
}

ArtifactDungeonSkillPrepareView::CommonSkillList::SkillItem::SkillItem(
    Vell::Ref<Vell::GameObject> root, const BattleSkillInfo& data,
    const ArtifactDungeonSkillPrepareView* owner, bool isSuperSkill)
    : SkillItemBase(std::move(root), data, owner), _isSuperSkill(isSuperSkill) {
    _lock = ChildObject(_root, "lock");
}

void ArtifactDungeonSkillPrepareView::CommonSkillList::SkillItem::Refresh() {
    SkillItemBase::Refresh();
    // Only a super skill can be locked; an ordinary offer stops at the first test and ends up
    // unlocked.
    IsLock = _isSuperSkill && DungeonBattlePrepareModel != nullptr &&
             !SuperSkillUnlocked(*DungeonBattlePrepareModel, _data);
    SetShown(_lock, IsLock);
    // An empty reference takes the gray off again once the skill is unlocked. If the material
    // failed to load, the lock object still marks the offer.
    const Vell::Ref<Vell::Object> material = IsLock && owner_ ? owner_->_grayMat : Vell::Ref<Vell::Object>();
    if (_bg.IsAlive()) _bg->material = material;
    if (_icon.IsAlive()) _icon->material = material;
}

// ---- the screen ----

Vell::Task<void> ArtifactDungeonSkillPrepareView::OnPreload() {
    // Taken before the first co_await because the view can be destroyed while the coroutine is
    // suspended. After the load, members are reached only through the locked pointer, and a view
    // that is gone ends the coroutine.
    const std::weak_ptr<UIView> weak = weak_from_this();
    co_await UIView::OnPreload();
    const Vell::Ref<Vell::Object> gray =
        co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>("UIGray");
    const auto self = std::dynamic_pointer_cast<ArtifactDungeonSkillPrepareView>(weak.lock());
    if (!self) co_return;
    if (!gray.IsSet())
        Vell::Log::Error("ArtifactDungeonSkillPrepareView: the material \"UIGray\" could not be loaded");
    self->_grayMat = gray;
}

void ArtifactDungeonSkillPrepareView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    _dungeonBattlePrepareModel = ModelOf<DungeonBattlePrepareModel>();
    _dungeonBattlePrepareSystem = SystemOf<DungeonBattlePrepareSystem>();
    if (!c.IsAlive()) {
        Vell::Log::Error("ArtifactDungeonSkillPrepareViewController is null");
        return;
    }
    RegisterUntilDestroyed<BattleModes::ArtifactDungeonPrepareBattlSkillChangeEvent>(
        c->gameObject(),
        BindWeak(this, [](ArtifactDungeonSkillPrepareView& v, const auto&) { v.RefreshView(); }));
    StaticHelper::BtnAddlistener(c->BackBtn,
                                 BindWeak(this, &ArtifactDungeonSkillPrepareView::BackBtnOnclick));
    WrapSkillSlots(c->SkillItemRoot,
                   _dungeonBattlePrepareSystem ? _dungeonBattlePrepareSystem->BaseBattleSystem : nullptr,
                   &ArtifactDungeonSkillPrepareView::UnbattleSkill, _skillItems);
    BuildOffers();
}

// Needs a live controller, which OnCreate has checked; a missing model leaves the screen without
// offers.
void ArtifactDungeonSkillPrepareView::BuildOffers() {
    const auto& c = controller();
    DungeonBattlePrepareModel* model = _dungeonBattlePrepareModel;
    if (model == nullptr) return;
    const BattleSkillInfo* hero = model->BattleHeroSkills().HeroSkill();
    // The exclusive offer starts at the level-2 record of the hero skill's group; Refresh then
    // moves it to the level the model calls for.
    const BattleSkillInfo* exclusive = hero ? OwnSkillAt(*model, hero->GroupId, 2) : nullptr;
    if (exclusive != nullptr) {
        _exclusiveSkill = std::make_unique<ExclusiveSkill>(c->ExclusiveSkillItem, *exclusive, this);
        _exclusiveSkill->Refresh();
        _exclusiveSkill->Refresh();
    } else {
        Vell::Log::Warning("dungeon preparation: the hero's skill has no level-2 record; no exclusive offer");
        SetShown(c->ExclusiveSkillItem, false);
    }
    _commonSkills1 = BuildRows(c->FixedSkillRoot, cfg::HurtType::PAtt);
    _commonSkills2 = BuildRows(c->MagicSkillRoot, cfg::HurtType::MAtt);
}

std::vector<ArtifactDungeonSkillPrepareView::CommonSkillList> ArtifactDungeonSkillPrepareView::BuildRows(
    const Vell::Ref<Vell::Transform>& root, cfg::HurtType hurt) {
    const DungeonBattlePrepareModel& model = *_dungeonBattlePrepareModel;
    // These point into model.OwnSkills, which must not change until the rows are built. Each match
    // is a candidate for the first item of one row.
    std::vector<const BattleSkillInfo*> bases;
    for (const BattleSkillInfo& s : model.OwnSkills)
        if (s.Cfg && s.Level == 1 && s.Cfg->SkillType == 0 && s.Cfg->SkillPosition == 1 &&
            static_cast<int>(s.Cfg->Quality) == 1 && s.Cfg->HurtType == hurt)
            bases.push_back(&s);
    std::vector<CommonSkillList> rows;
    if (!root.IsAlive()) return rows;
    StaticHelper::SetTranChild(root, static_cast<std::int32_t>(bases.size()));
    // The child count is tested as well, so GetChild stays in range if the root has fewer children
    // than asked for: 5 bases and 4 children give at most 4 rows.
    for (std::size_t i = 0; i < bases.size() && static_cast<int>(i) < root->childCount(); ++i) {
        const BattleSkillInfo& b = *bases[i];
        const Vell::Ref<Vell::GameObject> child = root->GetChild(static_cast<int>(i))->gameObject();
        // The partner is the level-1 record of the second group named by the super skill; the
        // super skill itself must be among the owned records too.
        const BattleSkillInfo* second =
            b.Cfg->SupperSkill_Ref ? OwnSkillAt(model, b.Cfg->SupperSkill_Ref->SkillGroup2, 1) : nullptr;
        const BattleSkillInfo* super = OwnSkillById(model, b.Cfg->SupperSkill);
        if (second == nullptr || super == nullptr) {
            // The row would offer half a pair: a broken table shows it as missing, never as a wrong offer.
            Vell::Log::Warning(
                fmt::format("skill {} names no complete super skill pair; its row is hidden", b.Id));
            // A skipped base hides its child but adds no row, so an index into the returned rows
            // need not match the child's index.
            SetShown(child, false);
            continue;
        }
        CommonSkillList row;
        const std::pair<const char*, const BattleSkillInfo*> items[] = {
            {"SkillItem1", &b}, {"SkillItem2", second}, {"SkillItem3", super}};
        for (std::size_t k = 0; k < 3; ++k) {
            // Held by unique_ptr because the click listener keeps the item's address: moving the
            // row into `rows` moves the pointers, not the items. Only the third item, k == 2, is
            // marked as a super skill.
            row._skillItems.push_back(std::make_unique<CommonSkillList::SkillItem>(
                ChildObject(child, items[k].first), *items[k].second, this, k == 2));
            row._skillItems.back()->Refresh();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void ArtifactDungeonSkillPrepareView::OnShow() {
    RefreshView();
}

void ArtifactDungeonSkillPrepareView::RefreshView() {
    const auto& c = controller();
    DungeonBattlePrepareModel* model = _dungeonBattlePrepareModel;
    if (!c.IsAlive() || model == nullptr) return;
    SetProcessText(c->SkillProcessTxt, model->MaxSkillStar, model->SkillStar);
    RefreshSkillInfo();
    if (_exclusiveSkill) _exclusiveSkill->Refresh();
    // One star can change the level or lock of other offers, so they are all repainted rather than
    // the tapped one alone.
    for (const auto* rows : {&_commonSkills1, &_commonSkills2})
        for (const CommonSkillList& row : *rows)
            for (const auto& item : row._skillItems) item->Refresh();
}

void ArtifactDungeonSkillPrepareView::RefreshSkillInfo() {
    if (_dungeonBattlePrepareModel) FillSkillSlots(*_dungeonBattlePrepareModel, _skillItems);
}

// The ids are recorded before Close. If the system, model or mode is missing the screen still
// closes, just without a record.
void ArtifactDungeonSkillPrepareView::BackBtnOnclick() {
    // Only this way out records: the mode sends nothing for an unchanged choice.
    if (_dungeonBattlePrepareSystem != nullptr && _dungeonBattlePrepareModel != nullptr)
        if (auto* mode = _dungeonBattlePrepareSystem->DungeonBattleSystem)
            mode->RecordDungeonPrepareSkills(_dungeonBattlePrepareModel->ChosenSkillIds());
    Close();
}

void ArtifactDungeonSkillPrepareView::UnbattleSkill(BattleSkillInfo* info) {
    // A slot with null info or an id of 0 or less has nothing to give back, so the tap sends no
    // event.
    if (info == nullptr || info->Id <= 0) return;
    GameArchitecture::Interface().SendEvent(BattleModes::DungeonPrepareUnBattlSkillEvent{*info});
}

}  // namespace App::Runtime::Dungeons
