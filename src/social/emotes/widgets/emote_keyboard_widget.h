#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Engine {
class Toggle;
}

namespace Tessark::UI {
class WidgetDependencyContainer;
class WrappedScrollRect;
}  // namespace Tessark::UI

namespace Taviolo {

class EmoteListItem;

/// An emote was picked to be sent.
struct DSendEmoteAction {
    uint64_t EmoteId = 0;
};

/// The keyboard of the emotes that the player may send, behind a toggle, with a switch that mutes them.
class EmoteKeyboardWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, bool isMuted);
    void LoadEmotes(std::vector<const Gamedata::InventoryItem*> emotes);
    bool IsMuted() const;
    void EmoteClicked(uint64_t emoteId);
    void ToggleKeyboard(bool isOn);
    void Shutdown();

private:
    void InitializeCell(const Ref<EmoteListItem>& cell);
    void BindCell(const Ref<EmoteListItem>& cell, int index);

    SERIALIZED(Ref<WrappedScrollRect>, _emotesScrollRect);
    SERIALIZED(Ref<Toggle>, _keyboardToggle);
    SERIALIZED_OPTIONAL(Ref<Toggle>, _muteToggle);

    Ref<WidgetDependencyContainer> _dependencies;
    std::vector<const Gamedata::InventoryItem*> _emotes;
};

}  // namespace Taviolo
