#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/tessark.h"
#include "social/emotes/model/emote_actions.h"

namespace Engine {
class CanvasGroup;
class RawImage;
class Tween;
}  // namespace Engine

namespace Tessark::UI {
class WidgetDependencyContainer;
}

namespace Taviolo {

/// The marker that pops up over the emote that the player has chosen, with the button to find it or to put
/// it into the deck. It follows its cell, and goes once the cell shows something else.
class EmoteInventorySelectedWidget final : public Component, public Handles<DEmoteInventoryItemSelectAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// Glides there and stays, while the player picks the slot.
    void SetPositionForEquip(Vector3 position);
    void Hide();
    void Shutdown();

    uint64_t SelectedId() const { return _itemId; }

private:
    void HandleDispatchAction(DEmoteInventoryItemSelectAction action) override;
    void OnLateUpdate() override;
    void FindEmote();
    void EquipEmote();

    SERIALIZED(Ref<RawImage>, _emoteImage);
    SERIALIZED(Ref<Button>, _findButton);
    SERIALIZED(Ref<Button>, _equipButton);
    SERIALIZED_OPTIONAL(Ref<CanvasGroup>, _popInTweenTarget);
    SERIALIZED(float, _startEquipTweenDuration, 0.3f);
    SERIALIZED(Color, _ownedColor, Color::White());
    SERIALIZED(Color, _notOwnedColor, Color::Black());

    Ref<DispatchSystem> _dispatch;
    Ref<RawImage> _target;
    uint64_t _itemId = 0;
    Ref<Tween> _popInSequence;
};

}  // namespace Taviolo
