/*
 * Keeps the toggles of a group exclusive: one that joins while on switches off the rest.
 */
#include "engine/ui/toggle_group.h"

#include "engine/core/lists.h"

namespace Engine {

REGISTER_TYPE(ToggleGroup);

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    return Lists::FindOrDefault(_toggles,
                                [](const Weak<Toggle>& toggle) { return toggle && toggle->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    SwitchOffAllBut(nullptr, true);
}

void ToggleGroup::Join(Toggle& toggle) {
    _toggles.emplace_back(&toggle);
    if (toggle.IsOn()) {
        SwitchOffAllBut(&toggle, true);
    }
}

void ToggleGroup::Leave(const Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

void ToggleGroup::SwitchOffAllBut(const Toggle* kept, bool notify) {
    // Switching may run `ValueChanged` listeners that join or leave the group, so the loop walks a
    // copy; an entry whose toggle has gone is skipped.
    for (const Weak<Toggle>& toggle : std::vector(_toggles)) {
        if (toggle && toggle.Get() != kept) {
            toggle->Switch(false, notify);
        }
    }
}

}  // namespace Engine
