/*
 * Looks up icon rows by effect type through a hash map, and by `LocKeyName` through a linear scan.
 */
#include "battle/model/battle_buff_icon_ui_data.h"

#include "engine/core/lists.h"

namespace Taviolo {

REGISTER_TYPE(BattleBuffIconUiData);

const BattleBuffIconUiDatum* BattleBuffIconUiData::Get(uint32_t effectType) const {
    return Lists::ValueOr(_datumLookup, effectType);
}

const BattleBuffIconUiDatum* BattleBuffIconUiData::GetFromLocKeyName(std::string_view key) const {
    return Lists::FindOrNull(_iconData, [key](const auto& datum) { return datum.LocKeyName == key; });
}

void BattleBuffIconUiData::OnFieldsLoaded() {
    _datumLookup.clear();
    for (const BattleBuffIconUiDatum& datum : _iconData) {
        // The map points into `_iconData`, so changing that vector calls for a rebuild.
        _datumLookup.try_emplace(datum.EffectIconType, &datum);
    }
}

}  // namespace Taviolo
