/*
 * Keeps the list of registered badges and decides when each is recounted, leaving the count itself
 * to UpdateBadgeCount in the derived class. A recount comes from registering, from a change of
 * context, from a changed source or from the end of a hold. Held-out badges stay in the main list
 * and are also in a second one, which each of the recount paths respects.
 */
#include "framework/badges/badging_controller.h"

#include "engine/core/lists.h"
#include "framework/badges/badge.h"

namespace Tessark {

void ABadgingController::Initialize() {
    Shutdown();
}

void ABadgingController::Shutdown() {
    // The list is moved out first because UnregisterBadge removes from the member, which would
    // upset a loop over it.
    UnregisterBadges(std::exchange(_badges, {}));
    _heldOut.clear();
}

void ABadgingController::RegisterBadge(const Ref<Badge>& badge) {
    if (!badge) {
        return;
    }
    // Makes registering twice harmless: the old subscription, entry and hold go first, so one
    // context change leads to one recount.
    UnregisterBadge(badge);
    badge->ContextChanged.Add({Weak{this}, &ABadgingController::OnContextChanged});
    UpdateBadgeCount(badge);
    _badges.push_back(badge);
}

void ABadgingController::UnregisterBadge(const Ref<Badge>& badge) {
    RemoveInvalidBadges();
    if (badge) {
        badge->ContextChanged.RemoveAllOf(this);
        Lists::Remove(_badges, badge);
        Lists::Remove(_heldOut, badge);
    }
}

void ABadgingController::RegisterBadges(const std::vector<Ref<Badge>>& badges) {
    for (const Ref<Badge>& badge : badges) {
        RegisterBadge(badge);
    }
}

void ABadgingController::UnregisterBadges(const std::vector<Ref<Badge>>& badges) {
    for (const Ref<Badge>& badge : badges) {
        UnregisterBadge(badge);
    }
}

bool ABadgingController::IsRegistered(const Ref<Badge>& badge) const {
    return badge && Lists::Contains(_badges, badge) && !IsHeldOut(badge);
}

void ABadgingController::HoldOut(const Ref<Badge>& badge, bool heldOut) {
    // An unchanged hold returns early, so the held-out list gets no duplicates and no needless
    // recount runs.
    if (!badge || !Lists::Contains(_badges, badge) || IsHeldOut(badge) == heldOut) {
        return;
    }
    if (heldOut) {
        _heldOut.push_back(badge);
        badge->SetCount(0);
        return;
    }
    Lists::Remove(_heldOut, badge);
    UpdateBadgeCount(badge);
}

bool ABadgingController::IsHeldOut(const Ref<Badge>& badge) const {
    return Lists::Contains(_heldOut, badge);
}

// A held-out badge keeps its new context but stays at zero; HoldOut counts it when the hold ends.
void ABadgingController::OnContextChanged(const Ref<Badge>& badge) {
    if (!IsHeldOut(badge)) {
        UpdateBadgeCount(badge);
    }
}

template <class Test>
void ABadgingController::UpdateBadgesThat(Test test) {
    // Destroyed badges must go first, as the tests call methods on each badge.
    RemoveInvalidBadges();
    for (const Ref<Badge>& badge :
         Lists::Filter(_badges, [&](const Ref<Badge>& badge) { return test(badge) && !IsHeldOut(badge); })) {
        UpdateBadgeCount(badge);
    }
}

void ABadgingController::UpdateAllBadgeCounts(BadgingSource source) {
    UpdateBadgesThat([source](const Ref<Badge>& badge) { return badge->HasSource(source); });
}

void ABadgingController::UpdateAllBadgeCounts(BadgingSource2 source) {
    UpdateBadgesThat([source](const Ref<Badge>& badge) { return badge->HasSource(source); });
}

void ABadgingController::UpdateAllBadges() {
    UpdateBadgesThat([](const Ref<Badge>&) { return true; });
}

void ABadgingController::RemoveInvalidBadges() {
    std::erase_if(_badges, [](const Ref<Badge>& badge) { return !badge; });
    std::erase_if(_heldOut, [](const Ref<Badge>& badge) { return !badge; });
}

}  // namespace Tessark
