#pragma once

#include <cstdint>
#include <vector>

#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"
#include "units/model/card_list_actions.h"

namespace Taviolo {

class InventoryUtility;
class UnitListItem;
class UnitSorter;

/// The player's units that can still use a gear: an unequipped slot of their tier holds it, or something
/// whose recipe does. A tap on one asks to go there.
class UnitGearUsedByWidget final : public Component, public Handles<DUnitListItemAction> {
public:
    static constexpr int MAX_UNIT_COUNT_LABEL_TRUNCATE = 9;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    void SetGear(uint64_t gearId) { SetGear(gearId, 0); }
    /// `ignoredUnitId` is never listed; 0 ignores none.
    void SetGear(uint64_t gearId, uint64_t ignoredUnitId);
    /// Whether a unit of the list leads anywhere when tapped; where it leads nowhere, it takes no tap.
    void TakeRowTaps(bool takes);
    bool HasUnits() const { return !_units.empty(); }
    const std::vector<Message<Serverproto::Unit>>& Units() const { return _units; }

private:
    void HandleDispatchAction(DUnitListItemAction action) override;
    void BindUnit(const Ref<UnitListItem>& row, int index);

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<InventoryUtility> _inventoryUtility;
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatchSystem;
    Ref<UnitSorter> _unitSorter;
    std::vector<Message<Serverproto::Unit>> _units;
    bool _rowsTakeTaps = true;

    SERIALIZED(Ref<WrappedScrollRect>, _unitScrollRect);
    SERIALIZED_OPTIONAL(Ref<Label>, _unitCountLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _noOtherUnitsLabel);
};

}  // namespace Taviolo
