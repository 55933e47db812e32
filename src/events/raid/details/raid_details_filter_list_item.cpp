/*
 * Fills one filter row with a tier's name and selection look, and turns a tap into a dispatched
 * action that carries the tier's index. Initialize has to come first, since it supplies the
 * localization that SetData needs and hooks up the button.
 */
#include "events/raid/details/raid_details_filter_list_item.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(RaidDetailsDetailsFilterListItem);

void RaidDetailsDetailsFilterListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                                  Ref<Object> ownerIdentifier) {
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _button->Clicked.Add({this, [this, ownerIdentifier] {
                              if (_dispatchSystem) {
                                  // The index is read at the time of the tap and not captured,
                                  // because a row can be bound to another tier after Initialize.
                                  _dispatchSystem->Dispatch(DRaidDetailsDetailsFilterListItemAction{
                                      ListItemDataIndex(), ownerIdentifier});
                              }
                          }});
    // Taken before any highlight is applied, so that SetHighlighted can restore it when the row
    // stops being the selected one.
    _defaultLabelColor = _label->GetColor();
}

void RaidDetailsDetailsFilterListItem::SetData(int tierIndex, bool selected, bool isActive,
                                               const std::string& titleOverride) {
    std::string title;
    if (!titleOverride.empty()) {
        title = _lm->Localize(titleOverride);
    } else {
        // Indexes count from 0 and the names from 1, so tier index 2 is shown as number 3.
        title = _lm->Localize("RAID_TIER_N", tierIndex + 1);
    }
    SetDataWithLocalizedTitle(tierIndex, selected, isActive, std::move(title));
}

void RaidDetailsDetailsFilterListItem::SetDataWithLocalizedTitle(int tierIndex, bool selected, bool isActive,
                                                                 std::string title) {
    if (tierIndex == ListItemDataIndex() && isActive) {
        title += _lm->Localize("RAID_TIER_CURRENTLY_ACTIVE");
    }
    _label->SetText(title);
    SetSelected(selected);
}

void RaidDetailsDetailsFilterListItem::SetSelected(bool selected) {
    _checkboxBG->SetColor(selected ? _selectedColor : _unselectedColor);
    EngineUtil::SetActive(_checkmark, selected);
    // The tier ticked already takes no tap, as a chosen tab: it would show the same tier again.
    _button->SetEnabled(!selected);
}

void RaidDetailsDetailsFilterListItem::SetHighlighted(bool highlighted) {
    _label->SetColor(highlighted ? _highlightedLabelColor : _defaultLabelColor);
}

void RaidDetailsDetailsFilterListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    _button->Clicked.RemoveAllOf(this);
    // The click handler checks this for null, so it dispatches nothing once the row is shut down.
    _dispatchSystem = nullptr;
}

}  // namespace Taviolo
