/*
 * Keeps an element's place, facing and highlight, and tests whether two elements touch. Position
 * and height changes record the previous place, then tell the spatial index that holds the
 * element, if one does. Facing may be left deferred and is worked out at the first read. Recycling
 * leaves the index before the fields are reset.
 */
#include "App/Runtime/Battle/Logic/Element/Element.h"

#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

std::string Element::SideSign() const {
    if (Side == cfg::SideType::Friend) return Const::SymbolPlus;
    if (Side == cfg::SideType::Enemy) return Const::SymbolMinus;
    return "";
}

void Element::Recycle() {
    // Must come first: the resets below write the position directly, without notifying the index.
    if (placement_.index != nullptr) placement_.index->Forget(*this);
    Side = cfg::SideType::Both;
    ElemType = cfg::ElementType::None;
    Radius = 0;
    CurrPosition = TSVector::zero;
    lastPosition_ = TSVector::zero;
    FaceDirection(TSVector::zero);
    MoveVelocity = FlyVelocity = TSVector::zero;
    IsPause = false;
    Running = true;
    DamageFactor = FP::One;
    HasLastPosSaved = false;
    IsVisable = true;
    controller_ = nullptr;
    FixedUpdateTime = 0.0f;
    LerpFaceDir = false;
}

std::string Element::GetDebugInfo() const {
    const char* name = cfg::NameOf(ElemType);
    return std::string("ElemType:") + (name != nullptr ? name : std::to_string(static_cast<int>(ElemType)));
}

void Element::SetFaceDirection(const TSVector& direction, bool lerp) {
    // Reading the face here settles a deferred one; an equal direction also leaves LerpFaceDir as
    // it was.
    if (MathUtil::IsEqual(direction, FaceDirection())) return;
    FaceDirection(MathUtil::TSNormalized(direction));
    LerpFaceDir = lerp;
}

void Element::SettleFace() const {
    face_ = MathUtil::TSNormalized(MathUtil::TSNormalized(faceToward_));
    faceDeferred_ = false;
}

void Element::SetPosition(const TSVector& pos, bool lerp) {
    // Set before the early return, so an element that stops moving also stops interpolating. Going
    // from x 3 to 5 keeps 3 with lerp, 5 without.
    lastPosition_ = lerp ? CurrPosition : pos;
    HasLastPosSaved = true;
    // A role standing still is set where it stands every tick: its index
    // has nothing to learn. A body that changes tells the index itself.
    if (pos == CurrPosition) return;
    CurrPosition = pos;
    NotePlacementChange();
}

void Element::OnLogicUpdate(FP) {
    Vell::Log::Error("This Should not be called");
}

void Element::SetHeight(FP height, bool lerp) {
    const TSVector next{CurrPosition.x, CurrPosition.y, height};
    lastPosition_ = lerp ? CurrPosition : next;
    HasLastPosSaved = true;
    CurrPosition = next;
    // The index keeps the heights too.
    NotePlacementChange();
}

namespace {
// One axis beyond r already puts the length beyond r, so the callers skip the square root.
bool BoxOutside(const TSVector& d, FP r) {
    return FP::Abs(d.x) > r || FP::Abs(d.y) > r || FP::Abs(d.z) > r;
}
}  // namespace

bool Element::HitTest(const Element& element) const {
    const TSVector d = CurrPosition - element.CurrPosition;
    const FP r(Radius + element.Radius);
    if (BoxOutside(d, r)) return false;
    // Touching counts as a hit. With r 4, an offset of (3, 3, 0) passes the box but misses at
    // about 4.24.
    return d.magnitude() <= r;
}

bool Element::NextHitTest(const Element& element) const {
    const TSVector d = NextPosition - element.CurrPosition;
    const FP r(Radius + element.Radius);
    if (BoxOutside(d, r)) return false;
    return !MathUtil::IsGreater(d, r);
}

void Element::HighlightShow() {
    IsHighlighting = true;
    if (controller_ != nullptr) controller_->Highlight(true);
}

void Element::NormalShow() {
    IsHighlighting = false;
    if (controller_ != nullptr) controller_->Highlight(false);
}

}  // namespace App::Runtime::Battle
