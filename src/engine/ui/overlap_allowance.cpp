/*
 * Decides whether two objects may overlap by climbing from each in turn and testing the allowances
 * found there against the names of the other object and its ancestors.
 */
#include "engine/ui/overlap_allowance.h"

#include <algorithm>

namespace Engine {
namespace {

/// Whether an allowance at or above `at` lets it lie over `other` or over anything above `other`.
bool AllowsOver(const Transform& at, const Transform& other) {
    for (Ref<Transform> holder = at.GetSceneObject()->GetTransform(); holder; holder = holder->Parent()) {
        const Ref<OverlapAllowance> allowance = holder->GetSceneObject()->GetComponent<OverlapAllowance>();
        // An allowance that does not match leaves the climb going, so one further up can still
        // permit the overlap.
        if (!allowance) {
            continue;
        }
        for (Ref<Transform> covered = other.GetSceneObject()->GetTransform(); covered;
             covered = covered->Parent()) {
            if (allowance->Allows(covered->GetSceneObject()->Name())) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

REGISTER_TYPE(OverlapAllowance);

bool OverlapAllowance::Allows(std::string_view name) const {
    return std::ranges::any_of(_names,
                               [name](const std::string& each) { return each == "*" || each == name; });
}

bool OverlapAllowance::AllowOverlap(const Transform& one, const Transform& other) {
    // Asked both ways, since the order of the arguments does not say which object lies on top.
    return AllowsOver(one, other) || AllowsOver(other, one);
}

}  // namespace Engine
