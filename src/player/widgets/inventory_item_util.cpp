/*
 * Localizes an item's name into a label and tints it by the item's colour id, or puts back the
 * colour cached for that label.
 */
#include "player/widgets/inventory_item_util.h"

#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"

namespace Taviolo {

void InventoryItemUtil::ResetToInitialColor(const Ref<Label>& label) const {
    // A label that was never cached turns white.
    const auto cached = _initialColors.find(label);
    label->SetColor(cached != _initialColors.end() ? cached->second : Color::White());
}

void InventoryItemUtil::SetInventoryItemName(const Gamedata::InventoryItem* item,
                                             const Ref<Label>& label) const {
    if (item == nullptr) {
        label->SetText("");
        return;
    }
    label->SetText(_lm->Localize(Str(item->NameKey())));
    // An id without a record and a colour with alpha 0 both mean no tint. The reset then clears
    // the tint that an item shown before may have left.
    const Gamedata::Color* color = _gamedataDc->GetColorId(item->ColorId());
    if (color != nullptr && color->A() > 0) {
        label->SetColor(GamedataExtensions::ToEngineColor(color));
    } else {
        ResetToInitialColor(label);
    }
}

}  // namespace Taviolo
