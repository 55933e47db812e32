/*
 * Fills one stat row from its own copy of the data and, on a press, dispatches that copy's name
 * and description. Presses do nothing before Initialize or after Shutdown.
 */
#include "units/widgets/unit_stat_list_item.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/saturating.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/text/text_util.h"
#include "units/model/unit_stats_actions.h"

namespace Taviolo {

REGISTER_TYPE(UnitStatListItem);

void UnitStatListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    // Cleared first, so that a row initialized again does not dispatch twice for one press.
    _pressHandler->OnPress.Clear();
    _pressHandler->OnPress.Add({this, &UnitStatListItem::Pressed});
}

void UnitStatListItem::Shutdown() {
    if (_pressHandler) {
        _pressHandler->OnPress.Clear();
    }
    _dispatchSystem = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

void UnitStatListItem::SetStatData(const DData& data) {
    _data = data;
    _statNameLabel->SetText(_data.StatName);
    _statIcon->SetSprite(_data.StatTexture);
    if (_data.TypeOfNumber == DData::NumberType::Integer) {
        // The fraction is dropped, not rounded: 12.9 shows as 12.
        TextUtil::SetNumber(_statValueLabel, Engine::Saturating::Truncate<int64_t>(_data.StatValue));
    } else {
        // The value is a fraction of one, so 0.125 reads as 12.50 percent.
        _statValueLabel->SetText(Format("{0:P2}", _data.StatValue));
    }
    // A row that stands alone, outside a list, counts as the first.
    const int index = std::max(ListItemDataIndex(), 0);
    _bg->SetColor(index % 2 == 0 ? _evenBgColor : _oddBgColor);
}

void UnitStatListItem::Pressed() {
    if (_dispatchSystem) {
        _dispatchSystem->Dispatch(DUnitStatListItemAction{_data.StatName, _data.StatDescription});
    }
}

}  // namespace Taviolo
