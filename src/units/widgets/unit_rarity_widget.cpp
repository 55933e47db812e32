/*
 * Paints the row of rarity icons from the first one on; both SetUnit overloads end in SetRarity.
 */
#include "units/widgets/unit_rarity_widget.h"

#include "engine/scene/scene_object.h"

namespace Taviolo {

REGISTER_TYPE(UnitRarityWidget);

void UnitRarityWidget::SetRarity(uint64_t rarity) {
    for (size_t index = 0; index < _rarityIcons.size(); ++index) {
        const bool isFilled = index < rarity;
        _rarityIcons[index]->SetSprite(isFilled ? _filledSprite : _emptySprite);
        _rarityIcons[index]->SetColor(isFilled ? FILLED_COLOR : EMPTY_COLOR);
        // The effects list may be shorter than the row, so it has a bound of its own.
        if (index < _rarityIconsVfx.size()) {
            _rarityIconsVfx[index]->SetActive(isFilled);
        }
    }
}

}  // namespace Taviolo
