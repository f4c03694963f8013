/*
 * Shows what idling has earned and claims it as soon as the screen is shown. The reply fills the
 * grid and is kept, and closing hands the kept rewards to the common reward popup, waiting for the
 * reply if it is still on its way. Alongside, the chapter's skeleton animation, effect and book
 * picture load independently, and the effect appears only after the animation has ended. A serial
 * raised at each show and on destruction lets callbacks of an earlier show recognise that they are
 * out of date. A second path grants extra quick rewards after an advert and refreshes the
 * remaining count.
 */
#include "App/Runtime/Progression/Views/HangUpGainView.h"

#include <fmt/format.h>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Views/CurrentPrivilege.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "App/Runtime/Progression/PlayerSystem.h"
#include "App/Runtime/Progression/Views/SideViewHelpers.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;

ORU_REGISTER_LIST(HangUpGainViewGridAdapter);

// A missing table or row gives an empty name instead of a failure, so the advert request is still
// made.
std::string QuickHangUpAdName() {
    const cfg::Tables* t = Tables();
    const cfg::ADInfoCfg* row =
        t && t->ADInfo() ? t->ADInfo()->GetByADType(cfg::ADInfoType::ADQuickHangUpReward) : nullptr;
    return row ? std::string(row->ADName) : std::string();
}

}  // namespace

ORU_REGISTER_VIEW(HangUpGainView);

void HangUpGainViewGridAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// Looks up the parts of the cell by path, once per cell; the tap handler is attached here too and
// reads whatever data the cell holds at the time of the tap.
void HangUpGainItemViewsHolder::CollectViews() {
    Btn = GetComponentAtPath<Vell::Button>("Views");
    IconQuatilyBG = GetComponentAtPath<Vell::Image>("Views/IconQuatilyBG");
    Icon = GetComponentAtPath<Vell::Image>("Views/Icon");
    LevelTxt = GetComponentAtPath<Vell::UI::Text>("Views/LevelTxt");
    CountTxt = GetComponentAtPath<Vell::UI::Text>("Views/CountTxt");
    StarTxt = GetComponentAtPath<Vell::UI::Text>("Views/StarTxt");
    StarImg = GetComponentAtPath<Vell::Image>("Views/StarImg");
    SuitIcon = GetComponentAtPath<Vell::Image>("Views/SuitIcon");
    SSRSpine = GetComponentAtPath<Vell::GameObject>("Views/SSRSpine");
    URSpine = GetComponentAtPath<Vell::GameObject>("Views/URSpine");
    Step = GetComponentAtPath<Vell::GameObject>("Views/Step");
    StepTxt = GetComponentAtPath<Vell::UI::Text>("Views/Step/Step");
    // The grid owns both the cell and this holder.
    StaticHelper::BtnAddlistener(Btn, [this] { OnTap(); });
}

void HangUpGainItemViewsHolder::UpdateIetmInfo(const Common::CommonGainRewardItem& data) {
    // A copy is kept because the tap comes later, when the caller's data may have changed.
    _data = data;
    // Cells are reused for other items, so parts left visible by the previous one are hidden
    // first. Of these, only the suit icon can be shown again below.
    SetShown(LevelTxt, false);
    SetShown(StarTxt, false);
    SetShown(StarImg, false);
    SetShown(SuitIcon, false);
    const cfg::Items::ItemCfg* cfg = Common::ItemManager::Instance()->GetItemCfg(data.Cid);
    const bool equip = cfg && cfg->Type == static_cast<std::int32_t>(cfg::ItemType::Equip);
    const cfg::Tables* t = Tables();
    // The equipment table is asked only for items whose record says they are equipment, so for
    // anything else the row stays null.
    const auto* row = equip && t && t->Equips() ? t->Equips()->GetOrDefault(data.Cid) : nullptr;
    // A piece without an equipment row shows no step rather than a wrong one.
    SetShown(Step, row != nullptr);
    if (row && StepTxt.IsAlive()) StepTxt->text(std::to_string(row->Step) + "阶");
    if (CountTxt.IsAlive()) CountTxt->text("x" + StaticHelper::LongFormat(data.Count, true, false));
    // Without a record there is no icon or quality to draw. The count is already written by now,
    // and both quality effects are switched off so that none stays on from the item shown before.
    if (!cfg) {
        Vell::Log::Error("Idle reward cell for item " + std::to_string(data.Cid) + " without a record");
        SetShown(SSRSpine, false);
        SetShown(URSpine, false);
        return;
    }
    Common::ItemCfgEx::SetItemIconSprite(*cfg, Icon);
    Common::ItemCfgEx::SetItemCubeBgKyeSprite(*cfg, IconQuatilyBG);
    // The two effects exclude each other: exactly SSR shows the first, anything ranked above it
    // shows the second, and lower qualities show neither.
    SetShown(SSRSpine, cfg->Quality == cfg::TypeQuality::SSR);
    SetShown(URSpine,
             static_cast<std::int32_t>(cfg->Quality) > static_cast<std::int32_t>(cfg::TypeQuality::SSR));
    // For equipment, ShowTipID carries the uid of the piece. The call both sets the sprite and
    // tells whether there is one, and the icon is shown by that answer.
    if (const auto* equipment = UtilityOf<Common::IEquipQueries>(); equipment && equip)
        SetShown(SuitIcon, equipment->SetSuitIcon(_data.ShowTipID, SuitIcon));
}

void HangUpGainItemViewsHolder::OnTap() const {
    // Equipment opens the tip of the very piece by its uid, and the return keeps the general item
    // tip from opening as well.
    if (_data.Type == static_cast<std::int32_t>(cfg::ItemType::Equip)) {
        if (auto* tips = UtilityOf<Common::IEquipTips>())
            tips->ShowEquipItemTipByUid(_data.ShowTipID, true, false, false);
        return;
    }
    // ShowTipID is a sid for heroes; the tip wants the item id.
    Common::ItemManager::Instance()->ShowItem(_data.Cid, _data.Type, {}, _data.Count, true);
}

// Hours are total hours cut to a whole number, so a span beyond a day keeps counting: 25 hours
// give 25:00:00. 3725 seconds give 1:02:05, and 125 seconds, being under an hour, give 02:05.
std::string HangUpGainView::HangUpTimeText(const Vell::Lang::TimeSpan& span) {
    const auto hours = static_cast<std::int64_t>(span.TotalHours());
    if (hours >= 1) return fmt::format("{}:{:02}:{:02}", hours, span.Minutes(), span.Seconds());
    return fmt::format("{:02}:{:02}", span.Minutes(), span.Seconds());
}

void HangUpGainView::OnCreate() {
    UIView::OnCreate();
    _chapterModle = ModelOf<ChapterModle>();
    _playerSystem = SystemOf<PlayerSystem>();
    _chapterSystem = SystemOf<ChapterSystem>();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetShown(c->QuickReceivetBtn, !StaticHelper::WatchADByCostItem());
    // A skeleton component already on the node is reused, and one is added only when there is
    // none.
    if (c->ChapterSpine.IsAlive()) {
        _chapterSpine = c->ChapterSpine->GetComponent<Vell::SkeletonGraphic>();
        if (!_chapterSpine.IsSet()) _chapterSpine = c->ChapterSpine->AddComponent<Vell::SkeletonGraphic>();
    }
    // Handlers hold the view weakly: a button does not keep the view alive, and a tap after its
    // end does nothing.
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    auto bind = [weak](const Vell::Ref<Vell::Button>& button, void (HangUpGainView::*handler)()) {
        StaticHelper::BtnAddlistener(button, [weak, handler] {
            if (auto self = std::dynamic_pointer_cast<HangUpGainView>(weak.lock())) (self.get()->*handler)();
        });
    };
    bind(c->QuickReceivetBtn, &HangUpGainView::OnQuickReceivetBtnClick);
    // Both quick buttons run the same handler; they are two looks for the two ways of paying, and
    // RefreshHangUpCount shows at most one of them.
    bind(c->WatchADCostItemBtn, &HangUpGainView::OnQuickReceivetBtnClick);
    bind(c->ReceiveBtn, &HangUpGainView::OnReceiveBtnClick);
    // Going back is the same as receiving, so the claimed rewards reach the popup whichever button
    // closes the screen.
    bind(c->BackBtn, &HangUpGainView::OnReceiveBtnClick);
    bind(c->HangUpGainTipBtn, &HangUpGainView::HangUpGainTipBtnClick);
    bind(c->GetQuickHangUpBtn, &HangUpGainView::GetQuickHangUpBtnClick);
}

void HangUpGainView::OnShow() {
    // Raised before anything is started, so that callbacks of an earlier show no longer match and
    // leave the state reset below alone.
    ++_showSerial;
    _commonGainRewardItems.clear();
    _claimWaiting = false;
    _closeWhenClaimed = false;
    // Runs before the checks below, so the quick reward buttons are right even when the rest of
    // the screen cannot be filled.
    RefreshHangUpCount();
    const auto& c = controller();
    if (!c.IsAlive() || !_chapterModle || !_chapterSystem || !_playerSystem) return;
    const cfg::Chapter::ChaptersCfg* chapter = _chapterModle->GetChapterCfg(_chapterModle->PassingChapter());
    // Returning here means no claim is sent. The waiting flag is still false, so the close buttons
    // work at once.
    if (!_chapterModle->GetHangUpRewardCfg(_chapterModle->PassHighestChapter()) || !chapter) return;

    c->ChapterGainTipTxt->text(
        "章节收益：" + StaticHelper::LongFormat(_chapterModle->ChapterHangUpGoldGainAndPJ()) + "金币/分钟");
    c->ChapterTitleTxt->text("第" + StaticHelper::NumberToChinese(chapter->ID) + "章");
    c->ChapterNameTxt->text(std::string(chapter->ChapterName));

    const Common::CurrentPrivilege privilege = Common::CurrentPrivilege::Get();
    // Without a privilege record both numbers fall back to 0, and a gain below 1 drops the gold
    // part from the text. Level 2 with gain 10 and limit 12 reads 特权2级 挂机金币收益+10% 挂机上限12小时.
    const std::int32_t goldGain = privilege.CurPrivilegeCfg ? privilege.CurPrivilegeCfg->HangUpGoldGain : 0;
    const std::int32_t timeLimit = privilege.CurPrivilegeCfg ? privilege.CurPrivilegeCfg->HangUpTimeLimit : 0;
    c->HangUpGainMaxTipTime->text(
        goldGain < 1 ? fmt::format("特权{0}级 挂机上限{1}小时", privilege.PrivilegeLevel, timeLimit)
                     : fmt::format("特权{0}级 挂机金币收益+{1}% 挂机上限{2}小时", privilege.PrivilegeLevel,
                                   goldGain, timeLimit));
    // Read before the claim further down is sent, so the text gives the span as it stood before
    // claiming.
    c->HangUpGainTime->text("收益时长：" + HangUpTimeText(_playerSystem->GetHangUpSpan()));

    ShowChapterArt(std::string(chapter->MainViewChapterParticle),
                   std::string(chapter->MainViewChapterSkeleton),
                   std::string(chapter->MainViewChapterSkeletonBook));

    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    const int serial = _showSerial;
    // Set before the call, not after it: should the callback run within the call, setting the flag
    // afterwards would undo its reset and the screen would wait for a reply already handled.
    _claimWaiting = true;
    const bool sent =
        _chapterSystem->GetHangUpReward([weak, serial](std::shared_ptr<const ::Server::CommonReward> reward) {
            auto self = std::dynamic_pointer_cast<HangUpGainView>(weak.lock());
            // A reply to an earlier show must not clear the waiting flag of the current one or
            // fill its grid.
            if (!self || self->_showSerial != serial) return;
            self->_claimWaiting = false;
            // A null reward leaves the list empty but still counts as a reply, so a pending close
            // goes ahead below.
            if (reward) {
                self->_commonGainRewardItems = StaticHelper::CommonRewardFormat(*reward);
                if (const auto& ctl = self->controller();
                    ctl.IsAlive() && ctl->HangUpGainGridAdapter.IsAlive())
                    ctl->HangUpGainGridAdapter->SetItems(self->_commonGainRewardItems);
            }
            if (self->_closeWhenClaimed) self->HandOverAndClose();
        });
    // When nothing was sent no reply will come, and a flag left set would make the close buttons
    // wait for good.
    if (!sent) _claimWaiting = false;
}

// Starts the three loads without waiting for any, so they may finish in any order. The effect and
// the animation meet in ShowParticleWhenReady; the book picture depends on neither.
void HangUpGainView::ShowChapterArt(const std::string& particleKey, const std::string& spineKey,
                                    const std::string& bookKey) {
    const auto& c = controller();
    // The effect of the earlier show is hidden, not destroyed: it stays in the dictionary for when
    // its chapter comes up again.
    SetShown(_showParticle, false);
    _showParticle = {};
    _particleKey = particleKey;
    _animationDone = false;
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    const int serial = _showSerial;
    // Gives the view only while it exists, is still in the same show and has its controller;
    // otherwise the callback has nothing left to update.
    auto current = [weak, serial]() -> std::shared_ptr<HangUpGainView> {
        auto self = std::dynamic_pointer_cast<HangUpGainView>(weak.lock());
        return self && self->_showSerial == serial && self->controller().IsAlive() ? self : nullptr;
    };

    // Without an effect, or when its load fails, the art shows alone: nothing waits for it.
    if (!particleKey.empty() && !_chapterParticleDic.contains(particleKey) && c->ChapterAniRoot.IsAlive()) {
        // This callback checks the view but not the serial: an effect that arrives after a new
        // show has begun is still worth keeping in the dictionary.
        ResManager::InstantiateAsync(
            particleKey, c->ChapterAniRoot, [weak, particleKey](Vell::Ref<Vell::GameObject> fx) {
                auto self = std::dynamic_pointer_cast<HangUpGainView>(weak.lock());
                if (!fx.IsAlive()) {
                    Vell::Log::Error("Chapter effect " + particleKey + " did not load");
                    return;
                }
                // The new object is destroyed when the view is gone or when another load has
                // stored the same key meanwhile, for example after two quick shows of one chapter.
                // Otherwise it would remain with no owner.
                if (!self || self->_chapterParticleDic.contains(particleKey)) {
                    Vell::Object::Destroy(fx);
                    return;
                }
                self->_chapterParticleDic[particleKey] = fx;
                // Kept inactive at first; the call below shows it only if the animation is done
                // and the key is still the wanted one.
                fx->SetActive(false);
                self->ShowParticleWhenReady();
            });
    }

    if (_chapterSpine.IsAlive()) {
        const Vell::Ref<Vell::SkeletonGraphic> spine = _chapterSpine;
        spine->SetData(spineKey, [current, spine](bool loaded) {
            auto self = current();
            if (!self || !spine.IsAlive()) return;
            // If the skeleton fails to load or the animation cannot start, its end would never be
            // reported. It then counts as done right away, so the effect still appears.
            if (!loaded || !PlayOnce(spine, kChapterAnimation, [current] {
                    if (auto s = current()) {
                        s->_animationDone = true;
                        s->ShowParticleWhenReady();
                    }
                })) {
                self->_animationDone = true;
                self->ShowParticleWhenReady();
            }
        });
    }

    // The picture is shown only once its sprite is there; a failed load or a changed show leaves
    // the image as it was.
    ResManager::LoadAssetAsync<Vell::Sprite>(bookKey, [current](Vell::Ref<Vell::Sprite> sprite) {
        auto self = current();
        if (!self || !sprite.IsAlive()) return;
        const auto& image = self->controller()->ChapterSpineBookImg;
        if (!image.IsAlive()) return;
        image->sprite(sprite);
        SetShown(image, true);
    });
}

// Called when the animation ends and when an effect arrives, and whichever comes last does the
// showing. If the animation ends first, the lookup finds nothing and returns; the effect's arrival
// then calls again and succeeds.
void HangUpGainView::ShowParticleWhenReady() {
    if (!_animationDone) return;
    // The lookup uses the key of the current show, so an effect that arrives late for another
    // chapter stays hidden.
    const auto it = _chapterParticleDic.find(_particleKey);
    if (it == _chapterParticleDic.end()) return;
    _showParticle = it->second;
    if (controller().IsAlive()) SetShown(_showParticle, true);
}

void HangUpGainView::RefreshHangUpCount() {
    const auto& c = controller();
    if (!c.IsAlive() || !_chapterSystem) return;
    const bool can = _chapterSystem->CanQuickHangUpGain();
    const bool byItem = StaticHelper::WatchADByCostItem();
    if (c->HangUpGainCount.IsAlive())
        c->HangUpGainCount->text(fmt::format("今日剩余次数：{0}", _chapterSystem->GetQuickHangUpGainCount()));
    // With the controller and system present, one case of three holds: chances left and paid by
    // advert, chances left and paid by item, or none left, which offers the way to the privilege
    // screen instead.
    SetShown(c->QuickReceivetBtn, can && !byItem);
    SetShown(c->WatchADCostItemBtn, can && byItem);
    SetShown(c->GetQuickHangUpBtn, !can);
}

void HangUpGainView::OnQuickReceivetBtnClick() {
    if (!_chapterSystem) return;
    // Asked again at the tap, since the buttons reflect the count only as of the last refresh.
    if (!_chapterSystem->CanQuickHangUpGain()) {
        StaticHelper::ShowToast("本日快速挂机次数已用完！");
        return;
    }
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    // The system is captured apart from the view, so a reward earned by watching is still
    // requested when the screen has been closed meanwhile. Only the refresh of the count needs the
    // view.
    ChapterSystem* chapters = _chapterSystem;
    StaticHelper::WatchRewardAd(
        [weak, chapters](bool ok) {
            // An advert that was not completed requests no reward and leaves the count as shown.
            if (!ok) return;
            chapters->GetQuickHangUpReward([weak](std::shared_ptr<const ::Server::CommonReward>) {
                if (auto self = std::dynamic_pointer_cast<HangUpGainView>(weak.lock()))
                    self->RefreshHangUpCount();
            });
        },
        QuickHangUpAdName())
        .Forget();
}

void HangUpGainView::OnReceiveBtnClick() {
    // The popup shows what was claimed: a close while the claim is on its way waits for its reply.
    if (_claimWaiting) {
        _closeWhenClaimed = true;
        return;
    }
    HandOverAndClose();
}

// Reached directly when no claim is pending, or from the reply when a close was waiting for it.
// The popup gets its own copy of the list, so it does not depend on this view, which closes right
// after.
void HangUpGainView::HandOverAndClose() {
    _closeWhenClaimed = false;
    auto p = std::make_shared<Common::CommonGainRewardParam>();
    p->CommonGainRewardItems = _commonGainRewardItems;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::CommonGainRewardView), p).Forget();
    Close();
}

void HangUpGainView::GetQuickHangUpBtnClick() {
    OpenViewByName("PrivilegeView");
}

void HangUpGainView::HangUpGainTipBtnClick() {
    const cfg::Tables* t = Tables();
    StaticHelper::ShowRuleView(t && t->Vertical() ? std::string(t->Vertical()->HangupRule())
                                                  : std::string());
}

// The serial is raised first, so late art and claim callbacks see a mismatch and stay out. The
// effects in the dictionary belong to this view and are destroyed with it, including those hidden
// since earlier shows.
void HangUpGainView::OnDestroy() {
    ++_showSerial;
    for (auto& [key, fx] : _chapterParticleDic)
        if (fx.IsAlive()) Vell::Object::Destroy(fx);
    _chapterParticleDic.clear();
    UIView::OnDestroy();
}

}  // namespace App::Runtime::Progression
