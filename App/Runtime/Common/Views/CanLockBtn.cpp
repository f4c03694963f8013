/*
 * Keeps buttons locked until their chapter is passed. CanLockBtn reads its table row on waking;
 * after that a chapter event, DoUnlock or a new CheackFunc goes through Retest, which stores the
 * result in IsUnLock and hands it to the subclass's Unlock for the look. Onclick relies on that
 * stored result. CheckChildContentToHide works on its own, polling child objects each update to
 * show or hide their frame.
 */
#include "App/Runtime/Common/Views/CanLockBtn.h"
#include "App/Config/Gen/TableClasses.h"

#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Render/Material.h"

namespace App::Runtime::Common {
namespace {

ORU_REGISTER_COMPONENT(CanHideBtn, .Field("ID", &CanLockBtn::ID));
ORU_REGISTER_COMPONENT(CanShadowed, .Field("ID", &CanLockBtn::ID)
                                        .Reference("Icon", &CanShadowed::Icon)
                                        .Reference("LockTip", &CanShadowed::LockTip)
                                        .Field("IsSampletxt", &CanShadowed::IsSampletxt));
ORU_REGISTER_COMPONENT(CheckChildContentToHide,
                       .Reference("ChildParent", &CheckChildContentToHide::ChildParent)
                           .Reference("ShowRoot", &CheckChildContentToHide::ShowRoot));

// Above this no chapter unlocks the function.
constexpr std::int32_t kNeverUnlockedChapter = 998;

const cfg::Chapter::MainViewLockBtnCfg* RowOf(std::int32_t id) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t && t->MainViewLockBtn() ? t->MainViewLockBtn()->GetOrDefault(id) : nullptr;
}

}  // namespace

void CanLockBtn::Awake() {
    const cfg::Chapter::MainViewLockBtnCfg* row = RowOf(ID);
    // Without a row nothing is wired: no chapter event, no press handler and no first test, so the
    // look stays as it was until DoUnlock or SetCheackFunc is called.
    if (row == nullptr) return;
    // Must be set before Retest, which passes it on to Unlock for the tip text.
    _unlocklevel = row->UnlockYear;
    _chapterEvent = GameArchitecture::Interface().RegisterEvent<RefreshPassHighestChapterEvent>(
        [this](const RefreshPassHighestChapterEvent& e) { UnlockChapterEvent(e); });
    btn = GetComponent<Vell::Button>();
    // The button lives on this object, so it never outlives the handler's target.
    StaticHelper::BtnAddlistener(btn, [this] { Onclick(); });
    Retest();
}

void CanLockBtn::OnDestroy() {
    // The bus handler captures a raw this, so it must end with the component.
    if (_chapterEvent) _chapterEvent->Unregister();
    _chapterEvent = nullptr;
}

bool CanLockBtn::Check() const {
    const auto* chapters = GameArchitecture::Interface().GetUtility<IMainViewLockQueries>();
    // Despite the query's name, its true is taken as unlocked here; with no query object the
    // function stays locked.
    if (chapters == nullptr || !chapters->CheckMainViewBtnIsLock(ID)) return false;
    return !CheackFunc || CheackFunc();
}

void CanLockBtn::SetCheackFunc(std::function<bool()> cheackFunc) {
    CheackFunc = std::move(cheackFunc);
    Retest();
}

void CanLockBtn::DoUnlock() {
    Retest();
}

void CanLockBtn::UnlockChapterEvent(const RefreshPassHighestChapterEvent&) {
    Retest();
}

void CanLockBtn::Retest() {
    IsUnLock = Check();
    Unlock(IsUnLock, _unlocklevel);
}

void CanLockBtn::Onclick() {
    // Judged by the last Retest, not afresh: when something CheackFunc looks at changes, a retest
    // such as DoUnlock is needed before presses follow it.
    if (IsUnLock) {
        onClick.Invoke();
        return;
    }
    auto ui = Oru::Core::UI::UIManager::Instance();
    // A level of 999 gets the not-yet-open toast, while 998 still names its chapter.
    if (_unlocklevel > kNeverUnlockedChapter)
        ui->ShowToast(std::string("该功能暂未解锁，敬请期待！"));
    else
        ui->ShowToast("通关第" + StaticHelper::NumberToChinese(_unlocklevel) + "章后解锁！");
}

void CanHideBtn::Unlock(bool isShow, std::int32_t) {
    SetShown(gameObject(), isShow);
}

void CanShadowed::Unlock(bool isShow, std::int32_t chapterid) {
    // The open look needs nothing loaded: it is set at once, without a task per button.
    if (isShow) {
        // Makes a Shade still waiting for its material give up; otherwise it would grey the button
        // after the unlock.
        ++shadeSerial_;
        ShowUnlocked();
        return;
    }
    Shade(Vell::Ref<CanShadowed>(std::static_pointer_cast<CanShadowed>(shared_from_this())), chapterid).Forget();
}

void CanShadowed::ShowUnlocked() {
    if (Icon.IsAlive()) Icon->material = {};
    SetShown(LockTip, false);
    SetShown(transform()->Find("Lock"), false);
}

Vell::Task<void> CanShadowed::Shade(Vell::Ref<CanShadowed> self, std::int32_t chapterid) {
    // For example, a lock takes serial 1 and waits, then an unlock makes it 2; when the material
    // arrives, 1 no longer matches and the open look stays.
    const std::uint32_t serial = ++self->shadeSerial_;
    const Vell::Ref<Vell::Transform> lock = self->transform()->Find("Lock");
    if (!self->grayMat.IsSet()) {
        Vell::Ref<Vell::Material> gray =
            co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>("UIGray");
        // Unlocked again, or gone, while the material was loading.
        if (!self.IsAlive() || serial != self->shadeSerial_) co_return;
        // Kept for the next lock; if the load gave nothing it stays unset and is asked for again.
        self->grayMat = gray;
    }
    if (self->Icon.IsAlive()) self->Icon->material = self->grayMat;
    if (self->LockTip.IsAlive()) {
        const std::string n = std::to_string(chapterid);
        self->LockTip->text(self->IsSampletxt ? n + "章解锁" : "通关第" + n + "章解锁");
    }
    SetShown(self->LockTip, true);
    SetShown(lock, true);
}

void CheckChildContentToHide::Update() {
    if (!ChildParent.IsAlive() || !ShowRoot.IsAlive()) return;
    bool any = false;
    // Asks for each child's own flag, so a hidden parent doesn't make the children count as
    // hidden; with no children the frame is hidden too.
    for (int i = 0, n = ChildParent->childCount(); i < n && !any; ++i)
        any = ChildParent->GetChild(i)->gameObject()->activeSelf();
    if (ShowRoot->activeSelf() != any) ShowRoot->SetActive(any);
}

}  // namespace App::Runtime::Common
