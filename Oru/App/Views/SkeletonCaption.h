#pragma once
#include <string>

#include "Vell/Core/Component.h"

namespace Oru::App::Views {

// A text under a skeleton that reads the words its art shows: the caption of
// the animation playing on the parent's track 0, for art drawn without
// pictures. Empty while nothing with a caption plays.
class SkeletonCaption : public Vell::Cloneable<SkeletonCaption> {
public:
    SkeletonCaption() = default;
    SkeletonCaption(const SkeletonCaption&) = default;

    // Declares the component for UI assets, once.
    static void Register();

protected:
    void LateUpdate() override;

private:
    const std::string* shown_ = nullptr;
};

}  // namespace Oru::App::Views
