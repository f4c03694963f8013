/*
 * Builds three fixed text layouts in Awake and applies one of them to Content when SelectMode is
 * called. Awake has to run first, as the pages are empty until then.
 */
#include "App/Runtime/Battle/View/UIPopupTextOldController.h"

#include "Vell/Core/Transform.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Battle {

void UIPopupTextOldController::Awake() {
    txt_popupText_FFDel.xy = {133, 42};
    txt_popupText_FFDel.size = {214, 54};
    txt_popupText_FFDel.fontSize = 12;
    txt_popupText_FFHuifu.xy = {133, 42};
    txt_popupText_FFHuifu.size = {210, 54};
    txt_popupText_FFHuifu.fontSize = 12;
    txt_popupTextDel.xy = {134, 45};
    txt_popupTextDel.size = {136, 54};
    txt_popupTextDel.fontSize = 12;
    // The map takes copies, so the layouts are filled in before this; a later change to the
    // members does not reach the pages.
    pages[FFUIPoputTextType::EnemyHurt] = txt_popupText_FFDel;
    pages[FFUIPoputTextType::Heal] = txt_popupText_FFHuifu;
    pages[FFUIPoputTextType::PlayerHurt] = txt_popupTextDel;
}

void UIPopupTextOldController::SelectMode(FFUIPoputTextType pageIndex) {
    // Recorded even when no page matches or Content is gone.
    modetype = pageIndex;
    const auto it = pages.find(pageIndex);
    if (it == pages.end() || !Content.IsAlive()) return;
    const TextConfig& page = it->second;
    Content->transform()->position({page.xy.x, page.xy.y, 0.0f});
    if (const auto rect = Content->transform().As<Vell::RectTransform>(); rect.IsAlive())
        rect->sizeDelta(page.size);
    Content->fontSize = page.fontSize;
}

}  // namespace App::Runtime::Battle
