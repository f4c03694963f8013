/*
 * Declares the skill picker and the offers it owns. SkillItemBase holds what the offers share: a
 * record, its widgets and the tap. SkillItem adds the lock of a super skill, and ExclusiveSkill
 * uses the base as it is. The view keeps both kinds on the heap at fixed addresses, creates them
 * in BuildOffers and calls Refresh on them when it is shown or the chosen skills change.
 */
#pragma once
#include <memory>
#include <vector>

#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/SkillItem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleModes {
class DungeonBattlePrepareSystem;
class DungeonBattlePrepareModel;
}  // namespace App::Runtime::BattleModes

namespace App::Runtime::Dungeons {

class ArtifactDungeonSkillPrepareViewController
    : public Oru::Core::UI::UIControllerOf<ArtifactDungeonSkillPrepareViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, SkillProcessTxt, "Panel/SkillProcessTxt");
    ORU_WIDGET(Vell::Transform, SkillItemRoot, "Panel/SkillItemRoot");
    ORU_WIDGET(Vell::GameObject, ExclusiveSkillItem, "Panel/ExclusiveSkillItem");
    ORU_WIDGET(Vell::Transform, FixedSkillRoot, "Panel/FixedSkillRoot");
    ORU_WIDGET(Vell::Transform, MagicSkillRoot, "Panel/MagicSkillRoot");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
};

// The skill picker: every star raises one skill a level or completes a pair
// into its super skill; a chosen slot tapped gives its last star back. The
// choice is stored with the mode whenever the screen closes.
class ArtifactDungeonSkillPrepareView
    : public Oru::Core::UI::UIViewOf<ArtifactDungeonSkillPrepareViewController> {
public:
    // One offer: the record one more star would give.
    class SkillItemBase {
    public:
        SkillItemBase(Vell::Ref<Vell::GameObject> root, const BattleModes::BattleSkillInfo& data,
                      const ArtifactDungeonSkillPrepareView* owner);
        virtual ~SkillItemBase() = default;
        // Not copyable, because the button's listener holds `this`; a copy would leave the
        // listener on the first object.
        SkillItemBase(const SkillItemBase&) = delete;
        SkillItemBase& operator=(const SkillItemBase&) = delete;

        // Not called by the constructor, so whoever creates an offer calls it afterwards; by then
        // the derived version runs.
        virtual void Refresh();
        // The reference follows the offer: a later Refresh may overwrite the record behind it.
        const BattleModes::BattleSkillInfo& Data() const { return _data; }
        // SkillItem works this out on every Refresh; for the exclusive offer it keeps its initial
        // false.
        bool IsLock = false;

    protected:
        void Onclick() const;

        Vell::Ref<Vell::GameObject> _root;
        Vell::Ref<Vell::Button> _btn;
        Vell::Ref<Vell::Image> _bg;
        Vell::Ref<Vell::Image> _icon;
        Vell::Ref<Vell::Transform> _starRoot;
        Vell::Ref<Vell::GameObject> _maxStar;
        // The offer's own copy of the record, starting as the one passed in and replaced when the
        // offered level changes.
        BattleModes::BattleSkillInfo _data;
        BattleModes::DungeonBattlePrepareModel* DungeonBattlePrepareModel = nullptr;
        // Not owned; used to reach the gray material, and null leaves locked offers without the
        // gray.
        const ArtifactDungeonSkillPrepareView* owner_ = nullptr;
    };

    class ExclusiveSkill final : public SkillItemBase {
    public:
        using SkillItemBase::SkillItemBase;
    };

    // One row: two common skills and the super skill the pair makes.
    class CommonSkillList {
    public:
        class SkillItem final : public SkillItemBase {
        public:
            SkillItem(Vell::Ref<Vell::GameObject> root, const BattleModes::BattleSkillInfo& data,
                      const ArtifactDungeonSkillPrepareView* owner, bool isSuperSkill);
            void Refresh() override;

        private:
            Vell::Ref<Vell::GameObject> _lock;
            bool _isSuperSkill = false;
        };
        std::vector<std::unique_ptr<SkillItem>> _skillItems;
    };

    // Rows hidden for lack of a complete pair are not in these lists.
    const std::vector<CommonSkillList>& PhysicalRows() const { return _commonSkills1; }
    const std::vector<CommonSkillList>& MagicRows() const { return _commonSkills2; }
    // Null when the hero's skill has no level-2 record or the model is missing.
    const ExclusiveSkill* Exclusive() const { return _exclusiveSkill.get(); }

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshView();
    void RefreshSkillInfo();
    void BuildOffers();
    std::vector<CommonSkillList> BuildRows(const Vell::Ref<Vell::Transform>& root, cfg::HurtType hurt);
    void BackBtnOnclick();
    static void UnbattleSkill(BattleModes::BattleSkillInfo* info);

    BattleModes::DungeonBattlePrepareSystem* _dungeonBattlePrepareSystem = nullptr;
    BattleModes::DungeonBattlePrepareModel* _dungeonBattlePrepareModel = nullptr;
    std::vector<std::unique_ptr<BattleModes::SkillItem>> _skillItems;
    std::unique_ptr<ExclusiveSkill> _exclusiveSkill;
    std::vector<CommonSkillList> _commonSkills1;
    std::vector<CommonSkillList> _commonSkills2;
    // Empty until OnPreload has finished, and also when the load failed.
    Vell::Ref<Vell::Object> _grayMat;
};

}  // namespace App::Runtime::Dungeons
