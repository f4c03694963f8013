/*
 * Runs the hub from which the player enters the dungeon modes and the arena. OnCreate ties the
 * lock buttons to their handlers; the dungeon handlers end in OpenDungeonScreen, while the arena
 * goes through the opener fetched in OnCreate. OpenDungeonScreen is a free function that prefers
 * the link's opener and falls back to the view manager. The hub's atlas is awaited in OnPreload
 * and unloaded in OnDestroy.
 */
#include "App/Runtime/Dungeons/Views/DungeonView.h"

#include <functional>
#include <memory>
#include <string>

#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/Views/AtlasWait.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/Views/DungeonViewLinks.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;

}  // namespace

ORU_REGISTER_VIEW(DungeonView);

bool OpenDungeonScreen(const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param) {
    const auto& open = DungeonViewLinks::Instance().OpenView;
    // The opener's own result is returned, so a replaced one decides what counts as opened.
    return open ? open(name, std::move(param)) : Oru::Core::UI::UIManager::OpenByName(name, param);
}

Vell::Task<void> DungeonView::OnPreload() {
    co_await UIView::OnPreload();
    // One that never loads opens the hub without its art, rather than never.
    co_await Common::WaitForSpriteAtlas(kAtlas, "DungeonView");
}

void DungeonView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("DungeonViewController is null");
        return;
    }
    // May be null, in which case ArenaBtnOnclick does nothing.
    _arenaSystem = UtilityOf<Common::IArenaOpener>();
    // The lock buttons raise their own click only while unlocked.
    const std::pair<Vell::Ref<Common::CanShadowed>, void (DungeonView::*)()> entries[] = {
        {c->ArtifactDungeonBtn, &DungeonView::ArtifactDungeonBtnOnclick},
        {c->ArenaBtn, &DungeonView::ArenaBtnOnclick},
        {c->GodWarDungeonBtn, &DungeonView::OnEnterGodWarDungeon},
        {c->LavaSecretDungeonBtn, &DungeonView::OnEnterLavaSecret}};
    // A button that is not alive is skipped and the rest are still tied. The handler is copied
    // into the listener because this local array is gone once OnCreate returns.
    for (const auto& [btn, handler] : entries)
        if (btn.IsAlive())
            StaticHelper::BtnAddlistener(&btn->onClick,
                                         BindWeak(this, [h = handler](DungeonView& v) { (v.*h)(); }));
}

void DungeonView::OnDestroy() {
    UIView::OnDestroy();
    ResManager::Unload(kAtlas);
}

void DungeonView::ArtifactDungeonBtnOnclick() {
    OpenDungeonScreen("ArtifactDungeonView");
}

void DungeonView::ArenaBtnOnclick() {
    if (_arenaSystem) _arenaSystem->OpenArenaView();
}

void DungeonView::OnEnterGodWarDungeon() {
    EnterWhenUnlocked(Common::ConstantField::UnlockGodWarDungeon, "GodWarDungeonView");
}

void DungeonView::OnEnterLavaSecret() {
    const auto& c = controller();
    // The function id is read from the button itself, so without the button there is nothing to
    // check the unlock against.
    if (!c.IsAlive() || !c->LavaSecretDungeonBtn.IsAlive()) return;
    EnterWhenUnlocked(c->LavaSecretDungeonBtn->ID, "LavaSecretDungeonView");
}

void DungeonView::EnterWhenUnlocked(std::int32_t functionId, const char* viewName) {
    const auto [unlocked, chapter] = StaticHelper::IsUnlockFunctionAndUnChapter(functionId);
    if (!unlocked) {
        StaticHelper::ShowToast(Vell::Lang::StringFormat::Format("通关第{0}解锁", chapter));
        return;
    }
    OpenDungeonScreen(viewName);
}

}  // namespace App::Runtime::Dungeons
