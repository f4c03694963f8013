/*
 * Ties a widget to one path of the red-dot tree: binding adds OnValue as listener and shows the
 * current value at once, and later changes arrive through the virtual ReddotCallback. Path is both
 * the subscription key and the removal key, so it may change only after Unbind.
 */
#include "App/Runtime/Common/RedDotTipUI.h"

#include <algorithm>
#include <cctype>

#include "Oru/Core/RedDot/RedDotMananger.h"
#include "Oru/Core/UI/UIViewOf.h"

namespace App::Runtime::Common {
namespace {

using Oru::RedDot::Runtime::RedDotMananger;

ORU_REGISTER_COMPONENT(
    RedDotTipUI, .Field("Path", &RedDotTipUI::Path).Field("HandAddListener", &RedDotTipUI::HandAddListener));
ORU_REGISTER_COMPONENT(RedDotNumUI, .Field("Path", &RedDotTipUI::Path)
                                        .Reference("RedDot", &RedDotTipUI::RedDot, "RedDot")
                                        .Field("HandAddListener", &RedDotTipUI::HandAddListener)
                                        .Reference("Num", &RedDotNumUI::Num, "Num"));

// True for an empty string too. The unsigned char parameter matters because std::isspace is
// undefined for negative values, which the bytes of Chinese path segments can be.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void RedDotTipUI::ReddotCallback(std::int32_t value) {
    if (RedDot.IsAlive()) RedDot->SetActive(value > 0);
}

void RedDotNumUI::ReddotCallback(std::int32_t value) {
    RedDotTipUI::ReddotCallback(value);
    if (Num.IsAlive()) Num->text(std::to_string(value));
}

void RedDotTipUI::Register(const std::string& path) {
    // Must come before Path changes, since Unbind removes the listener under the path it finds
    // there.
    Unbind();
    Path = path;
    auto tree = RedDotMananger::Instance();
    if (!tree.IsAlive()) return;
    tree_ = tree;
    const auto node =
        tree->AddListener(Path, Oru::Core::Action<std::int32_t>::Bind<&RedDotTipUI::OnValue>(this));
    if (node) ReddotCallback(node->Value());
}

void RedDotTipUI::OnEnable() {
    // With HandAddListener set, the screen must call Register again after each disable, because
    // OnDisable drops the listener.
    if (HandAddListener || IsBlank(Path)) return;
    auto tree = RedDotMananger::Instance();
    if (!tree.IsAlive()) return;
    tree_ = tree;
    tree->AddListener(Path, Oru::Core::Action<std::int32_t>::Bind<&RedDotTipUI::OnValue>(this));
    ReddotCallback(tree->GetValue(Path));
}

void RedDotTipUI::OnDisable() {
    Unbind();
}

void RedDotTipUI::OnDestroy() {
    Unbind();
}

void RedDotTipUI::Unbind() {
    if (IsBlank(Path)) return;
    // Skipped once the tree is gone, as while the scene shuts down.
    if (tree_.IsAlive())
        tree_->RemoveListener(Path, Oru::Core::Action<std::int32_t>::Bind<&RedDotTipUI::OnValue>(this));
}

}  // namespace App::Runtime::Common
