/*
 * Redraws the chapter panel for the current mode and selected chapter. The synchronous part hides
 * the blocks that belong to one mode, fills in that mode's texts and lists, applies the mode's
 * visibility and starts loading the art. A coroutine then waits until the entry animation has
 * ended and the effect is in _chapterParticleDic, and shows the effect if that chapter is still
 * selected. The order matters: the titles are derived from which blocks are active, so the lists
 * are refreshed first. Missing config or art leaves its part of the panel hidden or as it was.
 */
#include "App/Runtime/Progression/Views/MainView.h"

#include <cmath>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Rules/EliteRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PushGiftQueries.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Common/Views/DeveloperViews.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Common/WXReport.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "App/Runtime/Progression/PlayerSystem.h"
#include "App/Runtime/Progression/Views/MainViewParts.h"
#include "App/Runtime/Progression/Views/UnLockFunctionView.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/App/Views/WaitingView.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/Manager/UpdateManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Graphic.h"

// What the chapter panel shows: the chapter art, the mode, the skills, the
// elite rewards and the next mode's unlock.
namespace App::Runtime::Progression {

using namespace MainViewParts;

// Starts one wait for each redraw that has art, without stopping older ones; a wait whose chapter
// is no longer selected ends without showing anything. shared_from_this requires the view to be
// owned by a shared_ptr.
void MainView::RefreshChapterShow() {
    std::optional<ArtWait> art = RefreshChapterPanel();
    if (art)
        WaitForArt(std::static_pointer_cast<MainView>(shared_from_this()), std::move(*art), cancel_.Token())
            .Forget();
}

// Works through both modes with one set of calls: common parts, the branch for the mode,
// ApplyMode, then the art. A missing chapter row returns early, after the common parts have
// changed but before titles, tabs and art are touched.
std::optional<MainView::ArtWait> MainView::RefreshChapterPanel() {
    if (!_chapterModle || !_eliteChapterModel) return std::nullopt;
    // The local name hides the controller() method, hence the explicit this.
    const Vell::Ref<MainViewController> controller = this->controller();
    if (!controller.IsAlive()) return std::nullopt;
    MainViewController& c = *controller;
    // Comes before the chapter lookups so that the teaser is up to date even when the selected
    // chapter has no config row.
    ShowPrepareUnlock();
    const bool elite = _chapterType == ChapterType::EliteChapter;
    ChapterModle& chapters = *_chapterModle;
    EliteChapterModel& elites = *_eliteChapterModel;
    // Both blocks go off first and the branch below turns its own back on. Otherwise a switch to
    // elite would leave the skill block active, and ApplyMode would keep its title.
    SetShown(c.NorChapterSKillRoot, false);
    SetShown(c.EliteChapterRewardRect, false);
    // The first value says whether elite chapters are open, the second which normal chapter opens
    // them.
    const std::pair<bool, std::int32_t> eliteLock =
        StaticHelper::IsUnlockFunctionAndUnChapter(Common::ConstantField::UnlockEliteChapter);
    const bool eliteUnlocked = eliteLock.first;
    // Based on the elite chapter being passed, not the selected one. The text is written in both
    // modes; whether it is seen is decided by EquipStepTipGme further down.
    SetText(c.EquipStepTxt, "通关本章后商城解锁<color=#7DD93F>" +
                                std::to_string(elites.ShopEquipStep(elites.PassingChapter())) +
                                "阶装备宝箱</color>");
    SetShown(c.EliteLockGme, !eliteUnlocked);
    SetShown(c.EliteChapterSpine, eliteUnlocked && elite);
    SetShown(c.EliteAutoTouchGme, elite);
    std::int32_t chapter = 0;
    // Stays true in normal mode, where a chapter that can be selected is not marked as locked.
    bool challengeAllowed = true;
    if (!elite) {
        chapter = chapters.SelectedChapter;
        const cfg::Chapter::ChaptersCfg* row = chapters.GetChapterCfg(chapter);
        if (row == nullptr) return std::nullopt;
        RefreshNorChapterSkill();
        // With chapter 5 being passed and 4 the highest passed, the button appears on chapter 5
        // and its label reads 第4章. The second test hides it for a player who has passed nothing
        // and so has nothing to sweep.
        const bool sweep = chapter == chapters.PassingChapter() && chapters.PassHighestChapter() > 0;
        SetText(c.NorChapterTitleTxt, ChapterTitle(row->ID));
        SetShown(c.ChapterRewardBtn, true);
        SetShown(c.HangUpGainBtn, true);
        SetShown(c.SweepBtn, sweep);
        SetShown(c.LeftChangeChapterBtn, chapter > 1);
        // Normal chapters can be paged up to the one being passed: with that at 5, chapter 5 has
        // just the left arrow and chapter 1 just the right.
        SetShown(c.RightChangeChapterBtn, chapter < chapters.PassingChapter());
        SetText(c.NorChapterGainText,
                "章节收益：<color=#77DC32>" +
                    StaticHelper::LongFormat(chapters.ChapterHangUpGoldGainAndPJ(), false, false) +
                    "金币/分钟</color>");
        SetText(c.NorSweepChapterTxt, "第" + std::to_string(chapters.PassHighestChapter()) + "章");
        SetShown(c.EquipStepTipGme, false);
    } else {
        chapter = elites.SelectedChapter;
        const cfg::EliteChapterCfg* row = elites.GetEliteChapterCfg(chapter);
        if (row == nullptr) return std::nullopt;
        RefreshEliteChapterReward();
        SetText(c.EliteChapterTitleTxt, ChapterTitle(row->ID));
        SetShown(c.SweepBtn, false);
        SetShown(c.LeftChangeChapterBtn, chapter > 1);
        // Elite paging runs to MaxChapter, past the player's progress, so locked chapters can be
        // viewed. That is why this branch has to work out a lock tip.
        SetShown(c.RightChangeChapterBtn, chapter < elites.MaxChapter);
        // Doubles as the verdict: it stays empty when the chapter may be challenged. The first
        // unmet condition wins, so with elite mode locked the other two are not looked at.
        std::string tip;
        if (!eliteUnlocked) {
            tip = "通关普通关卡第" + std::to_string(eliteLock.second) + "章开启";
        } else if (chapters.PassHighestChapter() < row->UnlockChapterid) {
            tip = cfg::Rules::EliteLockToast(*row);
        } else if (elites.PassingChapter() < chapter) {
            tip = "通关精英章节第" + std::to_string(chapter - 1) + "章开启";
        }
        challengeAllowed = tip.empty();
        // An old tip is left in the text when the challenge is allowed, because ApplyMode hides
        // the node around it.
        if (!challengeAllowed) SetText(c.EliteLockTip, tip);
        // Changes the look alone. The button can still be pressed, and its handler repeats the
        // checks and explains the refusal.
        if (c.EliteChapterChallengeBtn.IsAlive())
            SetGray(c.EliteChapterChallengeBtn->gameObject(), !challengeAllowed);
        // Without the elite system automatic touch counts as locked, so the lock button is shown.
        const bool card = _eliteChapterSystem && _eliteChapterSystem->EliteAutoTouchIsUnlock();
        SetShown(c.EliteAutoTouchBtn, card);
        SetShown(c.EliteAutoTouchLockBtn, !card);
        // The hint speaks of passing "this chapter", so it is limited to the chapter being passed,
        // and it goes away once the last elite chapter has been passed.
        SetShown(c.EquipStepTipGme, challengeAllowed && chapter == elites.PassingChapter() &&
                                        elites.PassHighestChapter < elites.MaxChapter);
    }
    // Has to follow the branch above, which settles the skill and reward blocks whose active flags
    // it reads.
    ApplyMode(elite, challengeAllowed);

    // Elite chapter n shows the art of normal chapter n.
    const cfg::Chapter::ChaptersCfg* art = chapters.GetChapterCfg(chapter);
    if (art == nullptr) {
        SetShown(c.ChapterSpine, false);
        SetShown(c.ChapterSpineBookImg, false);
        return std::nullopt;
    }
    // Built before the art is requested because the skeleton's callbacks need the same flag the
    // wait will test. With no skeleton to load, ShowChapterArt sets it before returning.
    ArtWait wait{chapter, std::string(art->MainViewChapterParticle), std::make_shared<bool>(false)};
    ShowChapterArt(chapter, wait.animationDone, wait.particleKey);
    return wait;
}

// The parameters are taken by value so that they live in the coroutine's frame across the
// suspension; a reference to a caller's local would dangle.
Vell::Task<void> MainView::WaitForArt(std::weak_ptr<MainView> weak, ArtWait art,
                                      Vell::CancellationToken token) {
    // The wait ends with the screen, and a missing effect or animation does
    // not hold it: what failed to load is simply not shown.
    if (auto self = weak.lock()) ++self->pendingRefreshes_;
    // Placed right after the increment so that each way out below, including a cancelled wait,
    // lowers the count again. If the view was already gone, neither side changes anything.
    const PendingRefresh pending{weak};
    // A cancelled token (the screen's destruction) ends the wait with OperationCanceled.
    const std::function<bool()> ready = [&weak, &art] {
        const auto v = weak.lock();
        // A destroyed view counts as ready so that the wait can end. Otherwise both parts are
        // needed: a finished animation with its effect still loading keeps waiting. The test is
        // for the key, not for a live object, so a failed load also satisfies it.
        return !v || (*art.animationDone &&
                      (art.particleKey.empty() || v->_chapterParticleDic.contains(art.particleKey)));
    };
    co_await Vell::WaitUntil(ready, token);
    // Locked again because the screen may have been closed while the coroutine was suspended.
    const auto self = weak.lock();
    if (!self || !self->_chapterModle || !self->_eliteChapterModel) co_return;
    // If the player moved from chapter 3 to 4 during the wait, the run for 3 ends here and the run
    // for 4 shows its own effect. Comparing numbers is enough even after a mode switch, because
    // both modes take their art from the same chapter row.
    const std::int32_t selected = self->_chapterType == ChapterType::EliteChapter
                                      ? self->_eliteChapterModel->SelectedChapter
                                      : self->_chapterModle->SelectedChapter;
    if (art.chapter != selected || art.particleKey.empty()) co_return;
    const auto effect = self->_chapterParticleDic.find(art.particleKey);
    // An empty entry from a failed load ends here, leaving the chapter without an effect.
    if (effect == self->_chapterParticleDic.end() || !effect->second.IsAlive()) co_return;
    // Remembered so that the next art change can hide it.
    self->_showParticle = effect->second;
    self->_showParticle->SetActive(true);
}

// Also runs while an exception unwinds the coroutine. When the view is gone there is no counter
// left to correct.
MainView::PendingRefresh::~PendingRefresh() {
    if (auto v = view.lock()) --v->pendingRefreshes_;
}

// Expects live controls, a chapter model and an existing config row, which RefreshChapterPanel has
// checked. The effect, the skeleton and the book picture load independently, each with its own
// callback.
void MainView::ShowChapterArt(std::int32_t chapter, const std::shared_ptr<bool>& animationDone,
                              const std::string& particleKey) {
    const Vell::Ref<MainViewController> c = controller();
    const cfg::Chapter::ChaptersCfg* row = _chapterModle->GetChapterCfg(chapter);
    // The old art goes first, so a slow load leaves the area empty instead of showing the previous
    // chapter's picture.
    SetShown(c->ChapterSpineBookImg, false);
    SetShown(c->ChapterSpine, false);
    SetShown(_showParticle, false);
    std::weak_ptr<MainView> weak = std::static_pointer_cast<MainView>(shared_from_this());
    // An effect loaded earlier is reused, and a key whose load failed is not requested again.
    if (!particleKey.empty() && !_chapterParticleDic.contains(particleKey)) {
        ResManager::LoadAssetAsync<Vell::GameObject>(particleKey, [weak, particleKey](
                                                                      Vell::Ref<Vell::GameObject> prefab) {
            const auto self = weak.lock();
            // Two redraws can request the same key before the first load returns. The later result
            // is dropped here, so there is one instance per key.
            if (!self || self->_chapterParticleDic.contains(particleKey)) return;
            const Vell::Ref<MainViewController> controller = self->controller();
            if (!prefab.IsSet() || !controller.IsAlive()) {
                Vell::Log::Error("MainView: the chapter effect \"" + particleKey + "\" could not be loaded");
                // Kept as an empty entry so that the refresh's wait ends.
                self->_chapterParticleDic[particleKey] = {};
                return;
            }
            Vell::Ref<Vell::GameObject> effect =
                Vell::GameObject::Instantiate(prefab, controller->ChapterAniRoot);
            // Kept inactive until WaitForArt has confirmed that the animation is over and the
            // chapter is still selected.
            effect->SetActive(false);
            self->_chapterParticleDic[particleKey] = effect;
        });
    }
    const std::string spineKey = row->MainViewChapterSkeleton;
    if (c->ChapterSpine.IsAlive() && !spineKey.empty()) {
        Vell::Ref<Vell::SkeletonGraphic> art = c->ChapterSpine->GetComponent<Vell::SkeletonGraphic>();
        if (!art.IsSet()) art = c->ChapterSpine->AddComponent<Vell::SkeletonGraphic>();
        chapterResList.insert(spineKey);
        const Vell::Ref<Vell::GameObject> node = c->ChapterSpine;
        // Holds the node, the component and the flag instead of the view. Each path through this
        // block has to end in the flag being set, or the wait would last until the screen closes.
        art->SetData(spineKey, [node, art, animationDone](bool loaded) {
            // A failed load leaves the node hidden and sets the flag, so the chapter's effect can
            // still appear without the skeleton.
            if (!loaded || !art.IsAlive()) {
                *animationDone = true;
                return;
            }
            node->SetActive(true);
            art->Initialize(true);
            // SetAnimation throws ArgumentError for art lacking this animation. In that case no
            // completion will follow, so the handler below has to set the flag itself.
            try {
                art->SetAnimation(0, "01_chuxing", false)->Complete.Add([animationDone](Vell::TrackEntry&) {
                    *animationDone = true;
                });
            } catch (const Vell::ArgumentError&) {
                // Art without the entry animation shows as it is.
                *animationDone = true;
            }
        });
    } else {
        *animationDone = true;
    }
    // The book picture is not part of the wait: it appears when its sprite arrives, and a failed
    // load leaves it hidden.
    const std::string bookKey = row->MainViewChapterSkeletonBook;
    if (!bookKey.empty() && c->ChapterSpineBookImg.IsAlive()) {
        chapterResList.insert(bookKey);
        const Vell::Ref<Vell::Image> book = c->ChapterSpineBookImg;
        ResManager::LoadAssetAsync<Vell::Sprite>(bookKey, [book](Vell::Ref<Vell::Sprite> sprite) {
            if (!book.IsAlive() || !sprite.IsSet()) return;
            book->sprite(sprite);
            book->gameObject()->SetActive(true);
        });
    }
}

// Switches everything that depends on the mode alone and derives the titles from the blocks'
// active flags. It expects live controls and does not look at chapter data; challengeAllowed
// carries the one result it needs.
void MainView::ApplyMode(bool elite, bool challengeAllowed) {
    const Vell::Ref<MainViewController> c = controller();
    SetShown(c->SkillTitle, c->NorChapterSKillRoot.IsAlive() && c->NorChapterSKillRoot->activeSelf());
    SetShown(c->RewardTitle,
             c->EliteChapterRewardRect.IsAlive() && c->EliteChapterRewardRect->gameObject()->activeSelf());
    // Reads the flags the two calls above have just set, so it has to come after them.
    SetShown(c->TitleBG, (c->SkillTitle.IsAlive() && c->SkillTitle->activeSelf()) ||
                             (c->RewardTitle.IsAlive() && c->RewardTitle->activeSelf()));
    SetShown(c->NorChapterTitleDec, !elite);
    SetShown(c->NorChapterTitleTxt, !elite);
    SetShown(c->NorChapterChallengeBtn, !elite);
    SetShown(c->NorTitleImg, !elite);
    SetShown(c->EliteChapterTitleDec, elite);
    SetShown(c->EliteChapterTitleTxt, elite);
    SetShown(c->EliteChapterChallengeBtn, elite);
    SetShown(c->EliteTitleImg, elite);
    // A selected tab gets an empty material and a white first child; the other gets _nilMaterial
    // and a child at half brightness (0.5, 0.5, 0.5). The color goes to child 0, so the order of a
    // tab's children matters.
    const auto tab = [this](const Vell::Ref<Vell::Button>& button, bool selected) {
        if (!button.IsAlive()) return;
        if (auto own = button->GetComponent<Vell::Graphic>(); own.IsSet())
            own->material = selected ? Vell::Ref<Vell::Object>() : _nilMaterial;
        const Vell::Ref<Vell::Transform> t = button->transform();
        if (t->childCount() > 0)
            if (auto first = t->GetChild(0)->GetComponent<Vell::Graphic>(); first.IsSet())
                first->color(selected ? Vell::Color(1, 1, 1, 1) : Vell::Color(0.5f, 0.5f, 0.5f, 1));
    };
    tab(c->NorChapterBtn, !elite);
    tab(c->EliteChapterBtn, elite);
    SetShown(c->EliteLockTipGme, elite && !challengeAllowed);
    // Switched off here but not on: in normal mode the decision depends on progress and was made
    // by RefreshChapterPanel.
    if (elite) SetShown(c->SweepBtn, false);
    SetShown(c->HangUpGainBtn, !elite);
    SetShown(c->NorChapterGainGme, !elite);
    SetShown(c->ChapterRewardBtn, !elite);
}

// Sets the material on each graphic found under root. Turning gray off assigns an empty material
// instead of restoring an earlier one, so graphics with a material of their own do not belong
// under root.
void MainView::SetGray(const Vell::Ref<Vell::GameObject>& root, bool gray) const {
    if (!root.IsAlive()) return;
    for (const Vell::Ref<Vell::Graphic>& g : root->GetComponentsInChildren<Vell::Graphic>(true))
        g->material = gray ? _nilMaterial : Vell::Ref<Vell::Object>();
}

// Previews the skills tied to the chapter after the selected one: with chapter 3 selected it looks
// for level-1 rows whose SkillChapterCondition is 4. When none match, the block stays hidden and
// ApplyMode drops the skill title too.
void MainView::RefreshNorChapterSkill() {
    const Vell::Ref<MainViewController> c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t || !t->FFHeroSkills() || !_chapterModle) return;
    std::vector<const cfg::Combat::FFHeroSkillsCfg*> found;
    for (const auto* s : t->FFHeroSkills()->DataList())
        if (s->Level == 1 && s->SkillChapterCondition == _chapterModle->SelectedChapter + 1)
            found.push_back(s);
    SetShown(c->NorChapterSKillRoot, !found.empty());
    if (found.empty()) return;
    const cfg::Combat::FFHeroSkillsCfg* skills[3] = {nullptr, nullptr, nullptr};
    // For each position the first row in table order wins; further rows with the same position are
    // ignored.
    for (const auto* s : found) {
        if (s->SkillPosition == 1 && !skills[0]) skills[0] = s;
        if (s->SkillPosition == 2 && !skills[1]) skills[1] = s;
    }
    // Depends on slot 1: without a skill at position 1 the third slot stays empty as well.
    if (skills[0]) skills[2] = t->FFHeroSkills()->GetOrDefault(skills[0]->SupperSkill);
    const Vell::Ref<Vell::Transform> slots[3] = {c->NorChapterSkill1, c->NorChapterSkill2,
                                                 c->NorChapterSkill3};
    for (int i = 0; i < 3; ++i) {
        if (!slots[i].IsAlive()) continue;
        // Design data without this skill leaves its slot empty rather than stale.
        SetShown(slots[i], skills[i] != nullptr);
        if (!skills[i]) continue;
        if (slots[i]->childCount() > 0)
            StaticHelper::SetImageSpriteByRes(slots[i]->GetChild(0)->GetComponent<Vell::Image>(),
                                              Common::ConstantField::SkillIconAtlas, skills[i]->Icon);
        // A copy of the id, so the click handler does not hold on to the config row.
        const std::int32_t id = skills[i]->ID;
        // The three slots are shared by all chapters, so the handler is bound on each refresh with
        // the skill now shown.
        Bind(slots[i]->GetComponent<Vell::Button>(), [this, id] { ShowSkillTipView(id); });
    }
}

void MainView::ShowSkillTipView(std::int32_t Skillid) {
    auto p = std::make_shared<Common::SkillTipViewParams>();
    p->SkillId = Skillid;
    UIManager::Instance()->OpenView(typeid(Common::SkillTipView), p).Forget();
}

// Fills the reward cells for the selected elite chapter. With no reward row it returns early, and
// the list stays hidden because RefreshChapterPanel has already switched it off.
void MainView::RefreshEliteChapterReward() {
    const Vell::Ref<MainViewController> c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t || !t->EliteChapterReward() || !_eliteChapterModel) return;
    const cfg::EliteChapterRewardCfg* row =
        t->EliteChapterReward()->GetOrDefault(_eliteChapterModel->SelectedChapter);
    if (row == nullptr) return;
    // Back to the start of the list, so a new chapter does not open at the previous one's scroll
    // position.
    if (c->EliteChapterRewardRect.IsAlive()) c->EliteChapterRewardRect->horizontalNormalizedPosition(0);
    SetShown(c->EliteChapterRewardRect, !row->EliteChapterRewardItems.empty());
    StaticHelper::SetTranChild(c->EliteChapterRewardRoot,
                               static_cast<std::int32_t>(row->EliteChapterRewardItems.size()));
    if (!c->EliteChapterRewardRoot.IsAlive()) return;
    for (std::size_t i = 0; i < row->EliteChapterRewardItems.size(); ++i) {
        // Guards GetChild in case the root has fewer cells than the row has items; the surplus
        // items are not shown.
        if (static_cast<int>(i) >= c->EliteChapterRewardRoot->childCount()) break;
        const auto& item = row->EliteChapterRewardItems[i];
        const Vell::Ref<Vell::Transform> cell = c->EliteChapterRewardRoot->GetChild(static_cast<int>(i));
        // An item without a config entry still gets a cell and a click handler. Type and quality
        // fall back to 0, and the background and icon are not set.
        const cfg::Items::ItemCfg* cfg = item.Id_Ref;
        const std::int32_t id = item.Id;
        const std::int32_t type = cfg ? cfg->Type : 0;
        Bind(cell->GetComponent<Vell::Button>(),
             [id, type] { Common::ItemManager::Instance()->ShowItem(id, type, {}, 1, true); });
        if (cfg) {
            if (auto bg = cell->Find("bg"); bg.IsSet())
                Common::ItemCfgEx::SetItemCubeBgKyeSprite(*cfg, bg->GetComponent<Vell::Image>());
            if (auto icon = cell->Find("Icon"); icon.IsSet())
                Common::ItemCfgEx::SetItemIconSprite(*cfg, icon->GetComponent<Vell::Image>());
        }
        // Cells are reused between chapters, so each state is written on every pass, including the
        // hidden ones.
        SetShown(cell->Find("received"), false);
        if (auto step = cell->Find("Step/Step"); step.IsSet())
            SetText(step->GetComponent<Vell::UI::Text>(), std::to_string(item.Step) + "阶");
        // Step 3 shows 3阶; at step 0 the label is written too, but its node is hidden.
        SetShown(cell->Find("Step"), item.Step > 0);
        // Quality 3 shows SSRSpine, 4 and above shows URSpine, and 0 to 2 shows neither.
        const std::int32_t quality = cfg ? static_cast<std::int32_t>(cfg->Quality) : 0;
        SetShown(cell->Find("SSRSpine"), quality == 3);
        SetShown(cell->Find("URSpine"), quality > 3);
    }
}

// Scans the lock table for rows marked IsPrepareShow whose function is still locked, and announces
// the one with the smallest UnlockYear.
void MainView::ShowPrepareUnlock() {
    const Vell::Ref<MainViewController> c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive()) return;
    // The comparison is strict, so the earlier row wins a tie: with locked rows at 8, 5 and 5, the
    // first of the two fives is shown.
    const cfg::Chapter::MainViewLockBtnCfg* next = nullptr;
    if (t && t->MainViewLockBtn())
        for (const auto* r : t->MainViewLockBtn()->DataList())
            if (r->IsPrepareShow && !StaticHelper::IsUnlockFunction(r->ID) &&
                (!next || r->UnlockYear < next->UnlockYear))
                next = r;
    // With nothing left to announce, or without the config tables, the whole teaser is hidden and
    // its old texts can stay.
    SetShown(c->PrepareShowRoot, next != nullptr);
    if (!next) return;
    SetText(c->PrepareShowName, next->FunctionName);
    StaticHelper::SetImageSpriteByRes(c->PrepareShowIcon, next->IconAtlasName, next->IconName);
    // Despite its name, UnlockYear is used as a chapter number in the tip.
    const std::string year = std::to_string(next->UnlockYear);
    // An UnlockDay below 1 means that login days do not unlock the function, so just the chapter
    // is named. With UnlockYear 5 and UnlockDay 3 the tip has two lines: pass chapter 5, or log in
    // on day 3.
    SetText(c->PrepareShowTip, next->UnlockDay < 1 ? "通关第" + year + "章后解锁"
                                                   : "通关第" + year + "章后解锁\r\n或者第" +
                                                         std::to_string(next->UnlockDay) + "日登录解锁");
}

}  // namespace App::Runtime::Progression
