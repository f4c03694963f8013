#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Common/CommonGainRewardItem.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Lang/TimeSpan.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Progression {

class ChapterModle;
class ChapterSystem;
class PlayerSystem;

// One claimed item. Unlike the reward popup's cell it counts in whole units
// ("x2万") and opens an equipment's tip by its uid even when it has special ids.
class HangUpGainItemViewsHolder : public Vell::ViewsHolder {
public:
    Vell::Ref<Vell::Button> Btn;
    Vell::Ref<Vell::Image> IconQuatilyBG;
    Vell::Ref<Vell::Image> Icon;
    Vell::Ref<Vell::UI::Text> LevelTxt;
    Vell::Ref<Vell::UI::Text> CountTxt;
    Vell::Ref<Vell::UI::Text> StarTxt;
    Vell::Ref<Vell::Image> StarImg;
    Vell::Ref<Vell::Image> SuitIcon;
    Vell::Ref<Vell::GameObject> SSRSpine;
    Vell::Ref<Vell::GameObject> URSpine;
    Vell::Ref<Vell::GameObject> Step;
    Vell::Ref<Vell::UI::Text> StepTxt;

    void CollectViews() override;
    void UpdateIetmInfo(const Common::CommonGainRewardItem& data);
    void OnTap() const;

private:
    Common::CommonGainRewardItem _data;
};

class HangUpGainViewGridAdapter
    : public Vell::Cloneable<
          HangUpGainViewGridAdapter,
          Vell::RecyclingListAdapter<Common::CommonGainRewardItem, HangUpGainItemViewsHolder>> {
protected:
    void UpdateViewsHolder(HangUpGainItemViewsHolder& holder,
                           const Common::CommonGainRewardItem& item) override {
        holder.UpdateIetmInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class HangUpGainViewController : public Oru::Core::UI::UIControllerOf<HangUpGainViewController> {
public:
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(Vell::Transform, ChapterAniRoot, "Panel/Chapter/ChapterAniRoot");
    ORU_WIDGET(Vell::GameObject, ChapterSpine, "Panel/Chapter/ChapterSpine");
    ORU_WIDGET(Vell::Image, ChapterSpineBookImg, "Panel/Chapter/ChapterSpineBookImg");
    ORU_WIDGET(Vell::UI::Text, ChapterTitleTxt, "Panel/Chapter/ChapterTitleTxt");
    ORU_WIDGET(Vell::UI::Text, ChapterNameTxt, "Panel/Chapter/ChapterNameTxt");
    ORU_WIDGET(Vell::GameObject, ChapterStory, "Panel/Chapter/ChapterStory");
    ORU_WIDGET(Vell::UI::Text, ChapterGainTipTxt, "Panel/ChapterGainTipTxt");
    ORU_WIDGET(Vell::UI::Text, HangUpGainTime, "Panel/HangUpGainTime");
    ORU_WIDGET(Vell::Button, HangUpGainTipBtn, "Panel/HangUpGainTipBtn");
    ORU_WIDGET(HangUpGainViewGridAdapter, HangUpGainGridAdapter, "Panel/Grid");
    ORU_WIDGET(Vell::UI::Text, HangUpGainMaxTipTime, "Panel/HangUpGainMaxTipTime");
    ORU_WIDGET(Vell::Button, QuickReceivetBtn, "Panel/QuickReceivetBtn");
    ORU_WIDGET(Vell::Button, WatchADCostItemBtn, "Panel/WatchADCostItemBtn");
    ORU_WIDGET(Vell::Button, GetQuickHangUpBtn, "Panel/GetQuickHangUpBtn");
    ORU_WIDGET(Vell::Button, ReceiveBtn, "Panel/ReceiveBtn");
    ORU_WIDGET(Vell::UI::Text, HangUpGainCount, "Panel/HangUpGainCount");
};

// Behind the main screen's idle box: showing it claims the idle reward, and
// closing it hands the claimed items to the reward popup. It also sells the
// day's quick idle claims for an ad.
class HangUpGainView : public Oru::Core::UI::UIViewOf<HangUpGainViewController> {
public:
    static constexpr const char* kChapterAnimation = "01_chuxing";

    // "1:05:03" from one hour on, "05:03" below.
    static std::string HangUpTimeText(const Vell::Lang::TimeSpan& span);

    void RefreshHangUpCount();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void OnReceiveBtnClick();
    // Opens the reward popup with the claimed items and closes this screen.
    void HandOverAndClose();
    void OnQuickReceivetBtnClick();
    void GetQuickHangUpBtnClick();
    void HangUpGainTipBtnClick();
    void ShowChapterArt(const std::string& particleKey, const std::string& spineKey,
                        const std::string& bookKey);
    // Shows the chapter's effect once its art has played in and the effect is there.
    void ShowParticleWhenReady();

    ChapterModle* _chapterModle = nullptr;
    ChapterSystem* _chapterSystem = nullptr;
    PlayerSystem* _playerSystem = nullptr;
    std::vector<Common::CommonGainRewardItem> _commonGainRewardItems;
    std::map<std::string, Vell::Ref<Vell::GameObject>> _chapterParticleDic;
    Vell::Ref<Vell::GameObject> _showParticle;
    Vell::Ref<Vell::SkeletonGraphic> _chapterSpine;
    std::string _particleKey;
    bool _animationDone = false;
    // This show's claim is sent and its reply not yet in; a close asked for
    // meanwhile happens when it comes.
    bool _claimWaiting = false;
    bool _closeWhenClaimed = false;
    // Tells the loads of an earlier show from this one's.
    int _showSerial = 0;
};

}  // namespace App::Runtime::Progression
