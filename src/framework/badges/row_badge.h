#pragma once

#include "framework/tessark.h"

namespace Tessark {

class ABadgingController;
class Badge;

/// The badge of a row or tile of a list that reuses its items. It counts while its item shows a row; while
/// the item is hidden (a spare tile of a grid rewrapped to fewer a line, one that no row has filled yet, one
/// under the list's sticky row) the controller holds it out of its counting at no count, since the context
/// that it keeps there, none or a row's that another item shows now, would count what no shown badge stands
/// for.
class RowBadge final {
public:
    /// Registers the badge, counted at once, as the item shows until the list says otherwise.
    void Register(const Ref<ABadgingController>& controller, const Ref<Badge>& badge);
    /// Follows the item's showing: counted again when it shows, held out when not.
    void SetShown(bool shown);
    void Unregister();

private:
    Ref<ABadgingController> _controller;
    Ref<Badge> _badge;
    bool _isShown = true;
};

}  // namespace Tessark
