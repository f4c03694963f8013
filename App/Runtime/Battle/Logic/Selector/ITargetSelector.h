#pragma once
#include <vector>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Battle {

class Element;

// Picks at most one element of a candidate list by one fixed rule. The caller
// filters the list (side, life, visibility); the selector applies only its
// rule, walks the list once in order, and keeps the earlier candidate on ties.
class ITargetSelector {
public:
    virtual ~ITargetSelector() = default;
    virtual cfg::TargetType Type() const = 0;
    virtual Element* FindTarget(const std::vector<Element*>& roles) = 0;
};

}  // namespace App::Runtime::Battle
