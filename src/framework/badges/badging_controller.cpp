#include "framework/badges/badging_controller.h"

#include "engine/core/lists.h"
#include "framework/badges/badge.h"

namespace Tessark {

void ABadgingController::Initialize() {
    Shutdown();
}

void ABadgingController::Shutdown() {
    UnregisterBadges(std::exchange(_badges, {}));
}

void ABadgingController::RegisterBadge(const Ref<Badge>& badge) {
    if (!badge) {
        return;
    }
    UnregisterBadge(badge);
    badge->ContextChanged.Add({Weak{this}, &ABadgingController::UpdateBadgeCount});
    UpdateBadgeCount(badge);
    _badges.push_back(badge);
}

void ABadgingController::UnregisterBadge(const Ref<Badge>& badge) {
    RemoveInvalidBadges();
    if (badge) {
        badge->ContextChanged.RemoveAllOf(this);
        Lists::Remove(_badges, badge);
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
    return badge && Lists::Contains(_badges, badge);
}

template <class Test>
void ABadgingController::UpdateBadgesThat(Test test) {
    RemoveInvalidBadges();
    for (const Ref<Badge>& badge : Lists::Filter(_badges, test)) {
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
}

}  // namespace Tessark
