#pragma once

#include <unordered_map>

#include "framework/controls/label.h"
#include "gamedata/tables.h"

namespace Taviolo {

class GamedataDomainController;

/// Writes the names of items in their colours. Each view has its own, and caches its name label's colour
/// first.
class InventoryItemUtil final : public Object {
public:
    void CacheInitialColor(const Ref<Label>& label) { _initialColors[label] = label->GetColor(); }
    void ResetToInitialColor(const Ref<Label>& label) const;
    /// Null empties the label.
    void SetInventoryItemName(const Gamedata::InventoryItem* item, const Ref<Label>& label) const;

private:
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<LocalizationManager> _lm{this};

    std::unordered_map<Ref<Label>, Color> _initialColors;
};

}  // namespace Taviolo
