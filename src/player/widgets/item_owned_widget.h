#pragma once

#include <cstdint>
#include <string_view>

#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

class InventoryUtility;
class PlayerDomainController;

/// Writes how many of an item the player owns, against its next goal or its maximum.
class ItemOwnedWidget final : public Object {
public:
    /// The indicator may be null.
    ItemOwnedWidget(Ref<Label> label, Ref<SceneObject> canBeUsedIndicator,
                    const Ref<WidgetDependencyContainer>& dependencies);

    void SetData(uint64_t itemId, std::string_view itemOwnedMaxLocKey = {});
    bool Maxed() const { return _maxed; }

private:
    Ref<PlayerDomainController> _playerDc;
    Ref<InventoryUtility> _inventoryUtility;
    Ref<LocalizationManager> _lm;
    Ref<Label> _label;
    Ref<SceneObject> _canBeUsedIndicator;
    bool _maxed = false;
};

}  // namespace Taviolo
