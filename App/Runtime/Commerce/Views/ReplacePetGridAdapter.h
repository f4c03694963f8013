#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Queries/WishPetGridQueries.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {

// A pet as the wish-item picker lists it; the picker fills it from the pet model.
struct ReplacePetData {
    std::int32_t Cid = 0;
    std::int32_t Level = 0;
    std::int64_t Count = 0;  // copies held toward the next level
    bool IsUnLock = false;
    // Null when the pet table lacks Cid.
    const cfg::Pets::PetCfg* GetCfg() const;
};

class ReplacePetGridAdapter;

class ReplacePetItemViewsHolder : public Oru::Core::UI::UICellOf<ReplacePetItemViewsHolder> {
public:
    static constexpr const char* kGreen = "58C92F";
    static constexpr const char* kYellow = "DB8B2C";

    ORU_WIDGET(Vell::Image, QualityBg, "QualityBg");
    ORU_WIDGET(Vell::Button, ShowTipsBtn, "QualityBg");
    ORU_WIDGET(Vell::Image, Icon, "Icon");
    ORU_WIDGET(Vell::GameObject, LevelBg, "LevelBg");
    ORU_WIDGET(Vell::UI::Text, Level, "LevelBg/Level");
    ORU_WIDGET(Vell::GameObject, ProgressBg, "ProgressBg");
    ORU_WIDGET(Vell::Image, Progress, "ProgressBg/Progress");
    ORU_WIDGET(Vell::UI::Text, Num, "ProgressBg/Num");
    ORU_WIDGET(Vell::GameObject, Mask, "Mask");
    ORU_WIDGET(Vell::GameObject, NotHave, "NotHave");
    ORU_WIDGET(Vell::GameObject, UREffect, "UREffect");

    // The wish item chosen now; set by the grid before each draw.
    std::int32_t CurrSelectItem = 0;

    void UpdatePetInfo(const ReplacePetData& model);
    const ReplacePetData& Pet() const { return _pet; }

protected:
    void OnCollected() override;

private:
    void Draw();
    void OnShowTips() const;

    ReplacePetData _pet;
    enum class GreyState { None, Loading, Loaded };
    Vell::Ref<Vell::Object> _greyMat;
    GreyState _grey = GreyState::None;
};

// The wish box's pet grid: the player's UR pets, owned or not, in the picker's order.
class ReplacePetGridAdapter
    : public Vell::Cloneable<ReplacePetGridAdapter,
                             Vell::RecyclingListAdapter<ReplacePetData, ReplacePetItemViewsHolder>> {
public:
    // The wish box's chosen item id, which the activities feature holds; the picker hands it over.
    std::int32_t CurrSelectItem = 0;

protected:
    void UpdateViewsHolder(ReplacePetItemViewsHolder& holder, const ReplacePetData& item) override {
        holder.CurrSelectItem = CurrSelectItem;
        holder.UpdatePetInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

// Fills a pet grid for the wish box's picker, which reaches it by this query.
class ReplacePetGridFiller final : public Common::IReplacePetGrid {
public:
    template <class A>
    explicit ReplacePetGridFiller(A&) {}
    bool SetPets(const Vell::Ref<Vell::GameObject>& grid, std::vector<Common::WishPetEntry> pets,
                 std::int32_t currSelectItem) const override;
};

}  // namespace App::Runtime::Commerce
