/*
 * Passes a list item's visibility on to the badge controller as a hold, and remembers it across
 * registrations.
 */
#include "framework/badges/row_badge.h"

#include <utility>

#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"

namespace Tessark {

void RowBadge::Register(const Ref<ABadgingController>& controller, const Ref<Badge>& badge) {
    _controller = controller;
    _badge = badge;
    if (_controller) {
        _controller->RegisterBadge(_badge);
        // Must follow RegisterBadge, which ends any earlier hold and counts the badge.
        _controller->HoldOut(_badge, !_isShown);
    }
}

void RowBadge::SetShown(bool shown) {
    // The flag is stored even with nothing registered, so a later Register starts from it.
    if (std::exchange(_isShown, shown) == shown || !_controller || !_badge) {
        return;
    }
    _controller->HoldOut(_badge, !shown);
}

void RowBadge::Unregister() {
    if (_controller && _badge) {
        _controller->UnregisterBadge(_badge);
    }
    _controller = nullptr;
    _badge = nullptr;
}

}  // namespace Tessark
