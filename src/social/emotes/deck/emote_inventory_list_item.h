#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/badges/badge.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "social/emotes/model/emote_actions.h"

namespace Engine {
class CanvasGroup;
class Tween;
}  // namespace Engine

namespace Tessark {
class ABadgingController;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

class EmoteWidget;

/// One emote of the collection's emote tab: a deck slot that plays its emote, or an emote of the grid that
/// can be chosen.
class EmoteInventoryListItem final : public Component,
                                     public Handles<DEmoteInventoryPlayAction, DEmoteInventoryWiggleAction> {
public:
    enum class ButtonMode { Equipped, Selectable };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// Null hides the cell, except a deck slot while a slot is being picked for an emote, which shows as an
    /// empty card that takes it.
    void SetEmote(const Gamedata::InventoryItem* entry, bool owned, ButtonMode buttonMode, int32_t index,
                  bool pickingSlot);
    void TickUpdate();
    void Shutdown();

    uint64_t EmoteId() const { return _emoteId; }
    bool IsOwned() const { return _emoteOwned; }
    bool IsShown() const;
    ButtonMode GetButtonMode() const { return _buttonMode; }
    int32_t DataIndex() const { return _dataIndex; }
    const Ref<EmoteWidget>& Emote() const { return _emote; }

private:
    void HandleDispatchAction(DEmoteInventoryPlayAction action) override;
    void HandleDispatchAction(DEmoteInventoryWiggleAction action) override;
    void EmoteClicked();
    void SetShown(bool shown);

    SERIALIZED(Ref<EmoteWidget>, _emote);
    SERIALIZED(Ref<Button>, _emoteButton);
    SERIALIZED_OPTIONAL(Ref<Badge>, _badge);
    SERIALIZED(Color, _ownedColor, Color::White());
    SERIALIZED(Color, _notOwnedColor, Color::Black());

    Ref<CanvasGroup> _group;
    Ref<DispatchSystem> _dispatch;
    Ref<ABadgingController> _badgingController;
    uint64_t _emoteId = 0;
    bool _emoteOwned = false;
    ButtonMode _buttonMode = ButtonMode::Equipped;
    int32_t _dataIndex = -1;
    Ref<Tween> _wiggleSequence;
};

}  // namespace Taviolo
